// Controls of the period summary at their fixed places in the two panels.
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgWidget>

#include "BoxValidators.h"
#include "DateRules.h"
#include "EditBoxes.h"
#include "ExpenseList.h"
#include "Layout.h"
#include "PeriodSummary.h"
#include "PictureButton.h"
#include "Styles.h"
#include "TfrmRiepSpese.h"
#include "YearBox.h"

namespace {

const QString kValue = styles::kValue + "padding-left: 4px;";

QGroupBox* group(QWidget* parent, const QString& title, const QRect& geometry) {
  auto* box = new QGroupBox(title, parent);
  box->setGeometry(geometry);
  box->setStyleSheet(styles::kGroup);
  return box;
}

QComboBox* dateList(QWidget* parent, const QString& name, const QStringList& items, const QRect& geometry) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(items);
  list->setCurrentIndex(-1);
  list->setGeometry(geometry);
  list->setMaxVisibleItems(12);
  editbox::paintFocusColours(list);
  return list;
}

QWidget* band(QWidget* parent, const QString& title) {
  auto* made = layout::frame(parent, "panBanda", QRect(0, 0, 995, 80),
                             "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1d3557, stop:1 #2a9d8f);"
                             " border-top-left-radius: 6px; border-top-right-radius: 6px;");
  (new QSvgWidget(":/pictures/logo_chiaro.svg", made))->setGeometry(24, 20, 150, 40);
  layout::label(made, title, QRect(200, 20, 760, 40), "color: white; font-size: 26px; font-weight: bold;");
  return made;
}

}  // namespace

void TfrmRiepSpese::buildInputPanel() {
  grpAnno = layout::frame(grpContainer, "grpAnno", QRect(0, 0, 995, 688), styles::kPanel);
  band(grpAnno, "Riepilogo spese sostenute");
  layout::label(grpAnno,
                QString::fromUtf8("In questo ambiente di lavoro è possibile visualizzare il riepilogo degli esborsi "
                                  "sostenuti nell'arco dell'anno solare"),
                QRect(40, 100, 920, 22), styles::kText);
  layout::label(grpAnno, "indicando una tipologia di spesa e selezionando un intervallo di tempo.",
                QRect(40, 122, 920, 22), styles::kText);
  layout::label(grpAnno, "1. Indicare l'anno solare di interesse e la tipologia di spesa.", QRect(40, 160, 920, 22),
                styles::kText + "font-weight: bold;");
  layout::label(grpAnno, "2. Indicare la data di inizio e di fine dell'intervallo di tempo desiderato.",
                QRect(40, 184, 920, 22), styles::kText + "font-weight: bold;");
  layout::label(grpAnno,
                "3. Premere il pulsante Visualizza riepilogo per ottenere l'elenco delle spese registrate in archivio.",
                QRect(40, 208, 920, 22), styles::kText + "font-weight: bold;");

  auto* yearGroup = group(grpAnno, " Archivio dell'anno: ", QRect(40, 250, 200, 80));
  txtAnno = layout::editBox(yearGroup, "txtAnno", 4, QRect(20, 30, 160, 34));
  makeYearBox(txtAnno);
  QFont big = txtAnno->font();
  big.setPixelSize(22);
  big.setBold(true);
  txtAnno->setFont(big);
  txtAnno->setAlignment(Qt::AlignCenter);

  auto* typeGroup = group(grpAnno, " Tipologia spesa: ", QRect(260, 250, 695, 80));
  txtTipologia = layout::editBox(typeGroup, "txtTipologia", 50, QRect(20, 34, 655, 28));
  txtTipologia->setValidator(new AnsiValidator(txtTipologia));

  QStringList days;
  for (int day = 1; day <= 31; ++day) days << QString("%1").arg(day, 2, 10, QChar('0'));
  QStringList months;
  for (const char* name : kNomiMesi) months << name;
  const auto dateGroup = [&](const QString& title, int x, const QString& day, const QString& month, const QString& year,
                             QComboBox** dayList, QComboBox** monthList, QLabel** yearLabel) {
    auto* made = group(grpAnno, title, QRect(x, 350, 450, 100));
    layout::label(made, "Giorno", QRect(20, 26, 80, 18), styles::kText + "font-size: 12px;");
    *dayList = dateList(made, day, days, QRect(20, 46, 80, 30));
    layout::label(made, "Mese", QRect(115, 26, 160, 18), styles::kText + "font-size: 12px;");
    *monthList = dateList(made, month, months, QRect(115, 46, 170, 30));
    *yearLabel = layout::label(made, year, QString(), QRect(300, 46, 120, 30), kValue);
  };
  dateGroup(" Data inizio: ", 40, "txtGiornoInizio", "txtMeseInizio", "lblAnnoInizio", &txtGiornoInizio, &txtMeseInizio,
            &lblAnnoInizio);
  dateGroup(" Data fine: ", 505, "txtGiornoFine", "txtMeseFine", "lblAnnoFine", &txtGiornoFine, &txtMeseFine,
            &lblAnnoFine);

  cmdApri = new QPushButton("Visualizza riepilogo", grpAnno);
  cmdApri->setObjectName("cmdApri");
  cmdApri->setGeometry(560, 490, 220, 40);
  cmdApri->setStyleSheet("QPushButton { font-size: 15px; font-weight: bold; }");
  cmdAnnulla = new QPushButton("Annulla", grpAnno);
  cmdAnnulla->setObjectName("cmdAnnulla");
  cmdAnnulla->setGeometry(800, 490, 155, 40);
  cmdAnnulla->setStyleSheet("QPushButton { font-size: 15px; }");
  imgGuida = layout::picture(grpAnno, "imgGuida", ":/pictures/guida.svg", QRect(40, 494, 32, 32));
  imgGuida->setToolTip(" Guida ");
  imgGuida->setAccessibleName("Guida");

  lblAnno = layout::hiddenLabel(grpAnno, "lblAnno");
  lblDataInizio = layout::hiddenLabel(grpAnno, "lblDataInizio");
  lblDataFine = layout::hiddenLabel(grpAnno, "lblDataFine");
}

void TfrmRiepSpese::buildResultPanel() {
  grpRiepiloghi = layout::frame(grpContainer, "grpRiepiloghi", QRect(0, 0, 995, 688), styles::kPanel);
  band(grpRiepiloghi, "Riepilogo spese sostenute");
  layout::label(grpRiepiloghi, "Tipologia spesa:", QRect(20, 96, 180, 26), styles::kText);
  repCodFisc = layout::label(grpRiepiloghi, "repCodFisc", QString(), QRect(200, 96, 775, 26), kValue);
  layout::label(grpRiepiloghi, "Periodo selezionato:", QRect(20, 128, 180, 26), styles::kText);
  repPeriodo = layout::label(grpRiepiloghi, "repPeriodo", QString(), QRect(200, 128, 775, 26), kValue);

  lstRecords = new ExpenseList(grpRiepiloghi, "lstRecords", QRect(20, 166, 955, 400), 11, false);

  layout::label(grpRiepiloghi, "Totale voci in elenco:", QRect(20, 580, 200, 26), styles::kText);
  lblTotVoci = layout::valueLabel(grpRiepiloghi, "lblTotVoci", QRect(220, 580, 120, 26), kValue);
  layout::label(grpRiepiloghi, "Totale spese sostenute:", QRect(20, 612, 200, 26), styles::kText);
  lblTotale = layout::valueLabel(grpRiepiloghi, "lblTotale", QRect(220, 612, 160, 26), kValue);
  cmdIndietro = new QPushButton("<< Indietro", grpRiepiloghi);
  cmdIndietro->setObjectName("cmdIndietro");
  cmdIndietro->setGeometry(640, 600, 155, 40);
  cmdStampa = new QPushButton("Stampa", grpRiepiloghi);
  cmdStampa->setObjectName("cmdStampa");
  cmdStampa->setGeometry(820, 600, 155, 40);
  for (QPushButton* button : {cmdIndietro, cmdStampa}) button->setStyleSheet("QPushButton { font-size: 15px; }");
}
