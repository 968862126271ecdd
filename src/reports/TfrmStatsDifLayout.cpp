/*
 * Places the statistics window's controls at fixed coordinates inside grpContainer. The top holds
 * the title, the instruction, the hand and the button panel. Below them come the start picture
 * panel and the chart widget, which overlap, then a row of five icon links at y 640. The file also
 * binds keyboard shortcuts and creates the hidden labels that hold the working values as text.
 */
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>

#include "DateRules.h"
#include "IconLink.h"
#include "Keyboard.h"
#include "Layout.h"
#include "MonthlyChart.h"
#include "TfrmStatsDif.h"

namespace {

// The panel is a frame with the given background and a 2-pixel inset grey border.
QFrame* loweredPanel(QWidget* parent, const QString& name, const QRect& geometry, const QString& colour) {
  return layout::frame(parent, name, geometry, QString("background: %1; border: 2px inset #b8b8b8;").arg(colour));
}

}  // namespace

void TfrmStatsDif::buildLayout() {
  grpContainer = layout::frame(this, "grpContainer", QRect(10, 8, 995, 688), "background: white; border: none;");
  titFatturaDif = new QSvgWidget(":/pictures/stat_titolo.svg", grpContainer);
  titFatturaDif->setObjectName("titFatturaDif");
  titFatturaDif->setGeometry(12, 20, 574, 24);
  lblIstruzioni =
      layout::label(grpContainer, "lblIstruzioni", "Premere questo pulsante per visualizzare il grafico statistico.",
                    QRect(12, 48, 680, 28), "font-family: Verdana; font-size: 19px; font-weight: bold; color: black;");
  icoMano = new QSvgWidget(":/pictures/mano.svg", grpContainer);
  icoMano->setObjectName("icoMano");
  icoMano->setGeometry(708, 15, 89, 70);
  panVisualizza = loweredPanel(grpContainer, "panVisualizza", QRect(808, 15, 174, 58), "#e6e6e6");
  cmdVisualizza = new QPushButton("Visualizza grafico", panVisualizza);
  cmdVisualizza->setObjectName("cmdVisualizza");
  cmdVisualizza->setGeometry(10, 10, 156, 38);
  cmdVisualizza->setStyleSheet("font-family: Verdana; font-size: 11px;");
  cmdVisualizza->setCursor(Qt::PointingHandCursor);
  cmdVisualizza->setFocusPolicy(Qt::ClickFocus);
  panStart = loweredPanel(grpContainer, "panStart", QRect(12, 88, 972, 584), "white");
  auto* icoStart = new QSvgWidget(":/pictures/stat_avvio.svg", panStart);
  icoStart->setObjectName("icoStart");
  icoStart->setGeometry(44, 87, 869, 393);

  // The chart lies over lblIstruzioni and panStart, so the window relies on showStart and
  // cmdVisualizzaClick to keep only one of them visible.
  chart_ = std::make_unique<MonthlyChart>(grpContainer);
  chart_->widget()->setGeometry(12, 48, 972, 570);
  // This title lasts only until open replaces it with one that includes the year.
  chart_->setTitle("Statistiche esborsi mensili");

  guida = new IconLink("icoGuida", "lblGuida", ":/pictures/guida.svg", "Guida", grpContainer);
  // Each icon's label is placed 41 pixels to the right of the icon and 10 pixels lower.
  guida->place({12, 640}, {53, 650});
  barre = new IconLink("icoBarre", "lblBarre", ":/pictures/ico_barre.svg", "Grafico a barre", grpContainer);
  barre->place({200, 640}, {241, 650});
  torta = new IconLink("icoTorta", "lblTorta", ":/pictures/ico_torta.svg", "Grafico a torta", grpContainer);
  torta->place({432, 640}, {473, 650});
  stampa = new IconLink("icoStampa", "lblStampa", ":/pictures/ico_stampa.svg", "Stampa grafico", grpContainer);
  stampa->place({664, 640}, {705, 650});
  esci = new IconLink("icoEsci", "lblEsci", ":/pictures/porta.svg", "Esci", grpContainer);
  esci->place({918, 640}, {959, 650});

  auto* keys = new Keyboard(this);
  keys->bind(cmdVisualizza, QKeySequence(Qt::CTRL | Qt::Key_Return));
  keys->bind(guida, QKeySequence(Qt::Key_F1));
  keys->bind(barre, QKeySequence(Qt::CTRL | Qt::Key_B));
  keys->bind(torta, QKeySequence(Qt::CTRL | Qt::Key_T));
  keys->bind(stampa, QKeySequence(Qt::CTRL | Qt::Key_P));
  keys->closeOnEscape({esci->icon(), esci->label()});

  lblFile = layout::hiddenLabel(grpContainer, "lblFile");
  memAnno = layout::hiddenLabel(grpContainer, "memAnno");
  // memAnno starts as "aaaa", which toInt reads as 0 if the chart is requested before open has set
  // a year.
  memAnno->setText("aaaa");
  grpNascosto = new QGroupBox(grpContainer);
  grpNascosto->setObjectName("grpNascosto");
  grpNascosto->hide();
  // There is one hidden label per month, named "mem" plus the month name and starting at "0". They
  // follow kNomiMesi order, so memMesi[m] matches month m in cmdVisualizzaClick.
  for (const char* month : kNomiMesi) {
    QLabel* label = layout::hiddenLabel(grpNascosto, QString("mem") + month);
    label->setText("0");
    memMesi.append(label);
  }
}
