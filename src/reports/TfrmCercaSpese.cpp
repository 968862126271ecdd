/*
 * Runs the archive search window, which has two states in one dialog. In the criteria state,
 * cmdTrovaClick reads every criterion box, searches the archive at archivePath_ and switches to
 * the result state. There, the find box steps through the listed rows, and a double-click can hand
 * a card to whoever listens to cardPicked. showCriteria returns to the first state; it runs on
 * construction, on Indietro and on close, so the list starts empty at each showing. lastFind_
 * keeps the previous find text between presses and is cleared at every showing the program
 * requests.
 */
#include "TfrmCercaSpese.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "AnsiText.h"
#include "ArchiveFile.h"
#include "CardOfRow.h"
#include "ExpenseList.h"
#include "Layout.h"
#include "ListRows.h"
#include "Platform.h"
#include "PrintedListFrame.h"
#include "SaveCard.h"
#include "TextParts.h"
#include "Texts.h"

TfrmCercaSpese::TfrmCercaSpese(Platform& platform, std::string archivePath, QWidget* parent)
    : QDialog(parent), platform_(platform), archivePath_(std::move(archivePath)) {
  layout::fixedWindow(this, "TfrmCercaSpese", " Ricerca spese in archivio", QSize(783, 505), QColor(0xf4, 0xf1, 0xea));
  buildCriteriaPanel();
  buildResultPanel();
  buildButtons();
  bindKeys();
  // Both labels stay hidden and serve as working values. lblMemory is read on double-click, and a
  // card is picked only when its text is "spese".
  lblConta = layout::hiddenLabel(this, "lblConta");
  lblConta->setText("0");
  lblMemory = layout::hiddenLabel(this, "lblMemory");
  // The filter below turns Return or Enter in the find box into a find-next press.
  txtTrova->installEventFilter(this);
  connect(cmdTrova, &QPushButton::clicked, this, &TfrmCercaSpese::cmdTrovaClick);
  connect(cmdTrova02, &QPushButton::clicked, this, &TfrmCercaSpese::cmdTrova02Click);
  connect(lstRecords, &ExpenseList::rowDoubleClicked, this, &TfrmCercaSpese::lstRecordsDblClick);
  connect(cmdStampa, &QPushButton::clicked, this, &TfrmCercaSpese::cmdStampaClick);
  connect(cmdIndietro, &QPushButton::clicked, this, &TfrmCercaSpese::cmdIndietroClick);
  connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::close);
  // The dialog opens on the criteria panel, with only the criteria Trova enabled.
  showCriteria();
}

std::array<QLineEdit*, kCriteriRicerca> TfrmCercaSpese::criteriaBoxes() const { return criteria_; }

void TfrmCercaSpese::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as a restore after minimizing. Only a show
  // the program asks for recentres the window and resets the find memory and box.
  if (event->spontaneous()) return;
  layout::centreOnScreen(this);
  lastFind_.clear();
  // Row 0 gives find-next a place to start; an empty list gets no selection.
  if (lstRecords->count() > 0) lstRecords->setCurrentRow(0);
  txtTrova->clear();
}

void TfrmCercaSpese::closeEvent(QCloseEvent* event) {
  lstRecords->clear();
  // Every criterion is emptied as well, so the next showing starts blank.
  for (QLineEdit* box : criteriaBoxes()) box->clear();
  showCriteria();
  QDialog::closeEvent(event);
}

bool TfrmCercaSpese::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtTrova && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      cmdTrova02Click();
      // Returning true consumes the key, so the line edit does not also handle it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmCercaSpese::showCriteria() {
  lstRecords->clear();
  lblConta->setText("0");
  cmdIndietro->setEnabled(false);
  cmdStampa->setEnabled(false);
  cmdTrova->setEnabled(true);
  grpElenco->hide();
  grpCriteri->show();
}

void TfrmCercaSpese::cmdTrovaClick() {
  CriteriRicerca criteria;
  const auto boxes = criteriaBoxes();
  // Box i matches criterion i because buildCriteriaPanel filled criteria_ in kCampiRicerca's
  // order.
  for (std::size_t i = 0; i < kCriteriRicerca; ++i) criteria[i] = toAnsi(boxes[i]->text());
  // The count is taken before the search, from the texts just read.
  lblConta->setText(QString::number(CriteriCompilati(criteria)));
  EsitoRicerca found;
  {
    // The inner block ends the busy cursor as soon as the search returns, before any message box
    // opens.
    BusyCursor busy(platform_);
    found = CercaSchede(archivePath_, criteria);
  }
  // One explanation serves two cases. If the archive never opened, it is shown and the window
  // stays on the criteria panel. If the read stopped part way, the rows found are listed first and
  // the text follows, when it is not empty.
  const QString stopped = QString::fromStdString(SpiegaLettura(found.lettura, testi::kElencoIncompleto));
  if (!found.lettura.opened) {
    platform_.message(stopped);
    return;
  }
  lstRecords->showRows(std::move(found.rows), QSize(1500, 14));  // 14-pixel rows, 1500 pixels to scroll
  if (!stopped.isEmpty()) platform_.message(stopped);
  grpElenco->show();
  grpCriteri->hide();
  cmdTrova->setEnabled(false);
  cmdIndietro->setEnabled(true);
  cmdStampa->setEnabled(true);
  txtTrova->clear();
  txtTrova->setFocus();
}

void TfrmCercaSpese::cmdTrova02Click() {
  // An empty list has nothing to step through, so the press is refused with a message.
  if (lstRecords->count() == 0) {
    platform_.message("Ricerca non applicabile: la lista non contiene nessuna voce.");
    return;
  }
  // With no current row, the search starts from row 0.
  if (lstRecords->currentRow() < 0) lstRecords->setCurrentRow(0);
  const std::string text = toAnsi(txtTrova->text());
  const auto next =
      TrovaSuccessiva(lstRecords->rows(), static_cast<std::size_t>(lstRecords->currentRow()), text, toAnsi(lastFind_));
  // With no match, the selection stays where it was.
  if (next) lstRecords->setCurrentRow(static_cast<int>(*next));
  // The text is kept as MinuscoleAZ returns it and turned back to ANSI on the next press.
  lastFind_ = fromAnsi(MinuscoleAZ(text));
}

// The card of the row clicked, found by its row; when no card reads so any
// more, the window stays open and says so.
void TfrmCercaSpese::lstRecordsDblClick() {
  const int row = lstRecords->currentRow();
  // Without a selected row, or when lblMemory does not read "spese", the window simply closes.
  if (row >= 0 && lblMemory->text().trimmed() == "spese") {
    try {
      // The card is looked up by cardOfRow and checked against the row's own text. An empty result
      // means it no longer matches.
      const auto found = SchedaDellaRiga(archivePath_, lstRecords->cardOfRow(row),
                                         std::string(lstRecords->rows()[std::size_t(row)]), RigaRiepilogo);
      if (!found) return platform_.message(QString::fromUtf8(testi::kRigaSenzaScheda));
      emit cardPicked(found->scheda, found->posizione);
    } catch (const ArchiveError&) {
      // An archive error also returns before close(), so the window stays open.
      return platform_.message(QString::fromUtf8(testi::kAccessoArchivio));
    }
  }
  close();
}

// Prints the texts of the rows as currently listed.
void TfrmCercaSpese::cmdStampaClick() { StampaElenco(platform_, StampaRicerca(lstRecords->rows().texts())); }

void TfrmCercaSpese::cmdIndietroClick() {
  showCriteria();
  // Focus goes back to the product criterion box, whose text closeEvent is the only shown code to
  // clear.
  txtProdotto->setFocus();
}
