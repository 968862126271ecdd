/*
 * Runs the period summary window, with two panels inside grpContainer and only one shown at a
 * time. The input panel, grpAnno, holds the year, a text filter and the start and end day and
 * month lists. The result panel, grpRiepiloghi, holds the list, the item count and the total.
 * Every input change goes through applyEnablingRule, which enables Apri only when the year passes
 * AnnoDigitato, all four date lists have a text and the filter is not blank. cmdApriClick builds
 * two dates, checks the interval, copies the inputs into the result labels and calls buildList.
 * buildList reads the year's archive in the program folder. Printing reuses the result panel's
 * texts, plus the year box.
 */
#include "TfrmRiepSpese.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

#include "AnsiText.h"
#include "ArchiveFile.h"
#include "DateRules.h"
#include "ExpenseList.h"
#include "Keyboard.h"
#include "Layout.h"
#include "PeriodSummary.h"
#include "PictureButton.h"
#include "Platform.h"
#include "PrintedListFrame.h"
#include "Texts.h"
#include "TfrmHelpForm.h"
#include "YearBox.h"

TfrmRiepSpese::TfrmRiepSpese(Platform& platform, TfrmHelpForm& help, QWidget* parent)
    : FramedWindow(":/pictures/sfondo.svg", QSize(1030, 742), QPoint(8, 20), parent), platform_(platform), help_(help) {
  setObjectName("TfrmRiepSpese");
  setWindowTitle(" Riepilogo spese sostenute");
  // Both panels are built into this transparent container, which is then centred as one piece.
  grpContainer = layout::frame(this, "grpContainer", QRect(0, 0, 995, 688), "background: transparent;");
  buildInputPanel();
  buildResultPanel();
  addCentredFrame(grpContainer);
  connectHandlers();
  // FormCreate runs after connectHandlers, so setting the year already fires txtAnnoChange and
  // fills lblAnnoInizio and lblAnnoFine.
  FormCreate();
}

void TfrmRiepSpese::FormCreate() {
  const Momento now = platform_.now();
  txtAnno->setText(QString::number(now.anno));
  // An index is the day or month minus one. For example, the 15th of March gives day index 14 and
  // month index 2. Only the end date is preset.
  txtGiornoFine->setCurrentIndex(now.giorno - 1);
  txtMeseFine->setCurrentIndex(now.mese - 1);
  // Called directly as well, because a list whose index did not change emits no signal.
  applyEnablingRule();
}

void TfrmRiepSpese::connectHandlers() {
  txtAnno->installEventFilter(this);
  txtTipologia->installEventFilter(this);
  for (QComboBox* list : {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine}) {
    list->installEventFilter(this);
    // Any change of text in a date list re-checks whether Apri may be pressed.
    connect(list, &QComboBox::currentTextChanged, this, &TfrmRiepSpese::applyEnablingRule);
  }
  connect(txtAnno, &QLineEdit::textChanged, this, &TfrmRiepSpese::txtAnnoChange);
  connect(txtTipologia, &QLineEdit::textChanged, this, &TfrmRiepSpese::applyEnablingRule);
  connect(cmdApri, &QPushButton::clicked, this, &TfrmRiepSpese::cmdApriClick);
  connect(cmdAnnulla, &QPushButton::clicked, this, &QWidget::close);
  connect(cmdIndietro, &QPushButton::clicked, this, &TfrmRiepSpese::cmdIndietroClick);
  connect(cmdStampa, &QPushButton::clicked, this, &TfrmRiepSpese::cmdStampaClick);
  connect(imgGuida, &QAbstractButton::clicked, this, &TfrmRiepSpese::imgGuidaClick);
  auto* keys = new Keyboard(this);
  keys->bind(cmdApri, QKeySequence(Qt::CTRL | Qt::Key_Return));
  keys->bind(imgGuida, QKeySequence(Qt::Key_F1));
  keys->bind(cmdIndietro, QKeySequence(Qt::ALT | Qt::Key_Left));
  keys->bind(cmdStampa, QKeySequence(Qt::CTRL | Qt::Key_P));
  keys->closeOnEscape({cmdAnnulla});
}

void TfrmRiepSpese::showEvent(QShowEvent* event) {
  FramedWindow::showEvent(event);
  // A show the program asks for always starts on the input panel; the last results stay in the
  // hidden list.
  if (event->spontaneous()) return;
  grpAnno->show();
  grpRiepiloghi->hide();
}

bool TfrmRiepSpese::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Every key in the year box is decided by txtAnnoKeyPress, which consumes it when it returns
    // true.
    if (watched == txtAnno) return txtAnnoKeyPress(key);
    if (watched == txtTipologia && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      // Return in the filter box moves on to the start day list rather than pressing a button.
      txtGiornoInizio->setFocus(Qt::TabFocusReason);
      return true;
    }
    // The only combo boxes given this filter are the four date lists.
    if (auto* list = qobject_cast<QComboBox*>(watched)) return dateListKeyPress(list, key);
  }
  return FramedWindow::eventFilter(watched, event);
}

bool TfrmRiepSpese::txtAnnoKeyPress(QKeyEvent* key) {
  // Pass lets the line edit take the key. Enter moves to the filter box. Refused swallows the key
  // and explains the four-digit rule.
  switch (classifyYearKey(key)) {
    case YearKey::Pass:
      return false;
    case YearKey::Enter:
      txtTipologia->setFocus(Qt::TabFocusReason);
      return true;
    case YearKey::Refused:
      platform_.message("Attenzione: carattere non valido. \r\n\r\nIndicare l'anno solare utilizzando quattro cifre.");
      return true;
  }
  // Reached only for a value outside the three cases, and that key is swallowed too.
  return true;
}

// Typed characters select as in a list box (the list's own search);
// Backspace empties the list.
bool TfrmRiepSpese::dateListKeyPress(QComboBox* list, QKeyEvent* key) {
  // Any other key is left to the list's own type-ahead.
  if (key->key() != Qt::Key_Backspace) return false;
  // Index -1 leaves the list with no text, so applyEnablingRule disables Apri.
  list->setCurrentIndex(-1);
  return true;
}

void TfrmRiepSpese::txtAnnoChange() {
  // The two year labels hold the year that the start and end dates are composed with.
  lblAnnoInizio->setText(txtAnno->text().trimmed());
  lblAnnoFine->setText(txtAnno->text().trimmed());
  applyEnablingRule();
}

bool TfrmRiepSpese::inputsComplete() const {
  // The filter box is left out here, so cmdApriClick can re-check these inputs on their own.
  return AnnoDigitato(txtAnno->text().toStdString()) && !txtGiornoInizio->currentText().trimmed().isEmpty() &&
         !txtMeseInizio->currentText().trimmed().isEmpty() && !txtGiornoFine->currentText().trimmed().isEmpty() &&
         !txtMeseFine->currentText().trimmed().isEmpty();
}

void TfrmRiepSpese::applyEnablingRule() {
  cmdApri->setEnabled(inputsComplete() && !txtTipologia->text().trimmed().isEmpty());
}

void TfrmRiepSpese::cmdApriClick() {
  try {
    // Each date is composed from its day and month lists and the copied year, then shown in its
    // label. Those labels are what VerificaIntervallo and buildList read.
    lblDataInizio->setText(QString::fromStdString(DataDaElenchi(
        toAnsi(txtGiornoInizio->currentText()), toAnsi(txtMeseInizio->currentText()), toAnsi(lblAnnoInizio->text()))));
    lblDataFine->setText(QString::fromStdString(DataDaElenchi(
        toAnsi(txtGiornoFine->currentText()), toAnsi(txtMeseFine->currentText()), toAnsi(lblAnnoFine->text()))));
    // A refusal carries its text and which date it concerns. Focus goes to that date's day list,
    // and the window stays on the input panel.
    if (const auto refusal = VerificaIntervallo(lblDataInizio->text().toStdString(), lblDataFine->text().toStdString(),
                                                platform_.now().anno)) {
      platform_.message(QString::fromStdString(refusal->text));
      if (refusal->campo == RifiutoIntervallo::Inizio) txtGiornoInizio->setFocus();
      if (refusal->campo == RifiutoIntervallo::Fine) txtGiornoFine->setFocus();
      return;
    }
    // The totals are zeroed before the checks that can still return.
    lblTotVoci->setText("0");
    lblTotale->setText("0");
    BusyCursor busy(platform_);
    // If the inputs are incomplete, the window stays on the input panel with both totals at "0".
    if (!inputsComplete()) return;
    lblAnno->setText(txtAnno->text().trimmed());
    // repCodFisc shows the filter text the summary was built for.
    repCodFisc->setText(txtTipologia->text().trimmed());
    repPeriodo->setText("Dal " + lblDataInizio->text().trimmed() + " al " + lblDataFine->text().trimmed());
    grpRiepiloghi->show();
    grpAnno->hide();
    buildList();
  } catch (const std::exception&) {
    platform_.message("Attenzione: il file di archivio non risulta accessibile.");
  }
}

void TfrmRiepSpese::buildList() {
  // The archive is named from the program folder and the year label, not taken from any path the
  // caller passed.
  const std::string archive = NomeArchivio(platform_.programFolder().toStdString(), lblAnno->text().toStdString());
  Riepilogo summary = CostruisciRiepilogo(archive, toAnsi(txtTipologia->text()), lblDataInizio->text().toStdString(),
                                          lblDataFine->text().toStdString(), platform_.now().anno);
  lstRecords->showRows(std::move(summary.rows), QSize(1500, 14));  // 14-pixel rows, 1500 pixels to scroll
  // An archive that cannot be read shows no total: "0" would read as nothing spent.
  lblTotVoci->setText(summary.lettura.opened ? QString::fromStdString(summary.count) : QString());
  lblTotale->setText(summary.lettura.opened ? fromAnsi(summary.total) : QString());
  // An incomplete read still lists the rows found and then explains why the list is partial.
  if (!summary.lettura.complete)
    platform_.message(QString::fromStdString(SpiegaLettura(summary.lettura, testi::kElencoIncompleto)));
}

void TfrmRiepSpese::cmdIndietroClick() {
  // Going back only swaps panels; the list and totals remain until the next Apri.
  grpRiepiloghi->hide();
  grpAnno->show();
}

void TfrmRiepSpese::cmdStampaClick() {
  // Only the year comes from the input box; the filter, period, rows and totals are the result
  // panel's texts.
  StampaElenco(platform_, StampaRiepilogo(toAnsi(txtAnno->text().trimmed()), toAnsi(repCodFisc->text().trimmed()),
                                          toAnsi(repPeriodo->text().trimmed()), lstRecords->rows().texts(),
                                          toAnsi(lblTotVoci->text().trimmed()), toAnsi(lblTotale->text().trimmed())));
}

void TfrmRiepSpese::imgGuidaClick() { help_.showTopic(guide::periodSummary()); }
