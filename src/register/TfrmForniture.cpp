/*
 * Runs the register window. The year panel picks a year, and the path of that year's archive is
 * kept in the hidden lblFile. The working area then shows that year's list, its total and one card
 * spread over twelve boxes. Each handler reads the screen and calls an archive function, passing
 * the card last read (storedCard_) as the one it expects to find. Most handlers then rebuild the
 * list with AggiornaElenco. ArchiveError is caught per action and reported with the access
 * message; CardChanged turns the screen into an unsaved card.
 */
#include "TfrmForniture.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "AnsiText.h"
#include "ArchiveFile.h"
#include "CardOfRow.h"
#include "CardRules.h"
#include "EntryRules.h"
#include "ExpenseList.h"
#include "IconLink.h"
#include "InPlaceChange.h"
#include "ListRebuild.h"
#include "ListRows.h"
#include "PictureButton.h"
#include "Platform.h"
#include "PrintedListFrame.h"
#include "SaveCard.h"
#include "TfrmCercaSpese.h"
#include "TfrmHelpForm.h"
#include "TfrmImportaSpese.h"
#include "TfrmModificheRecenti.h"
#include "YearBox.h"

namespace {
// Prefix of panClasse's title. cmdApriClick appends the trimmed year, so "2024" gives "Spese
// sostenute nell'anno 2024".
const char* const kYearCaption = "Spese sostenute nell'anno ";
}

// Builds both panels and centres them, then starts on the year panel with the working area hidden.
// Keys and handlers are wired last, once every control they reach exists.
TfrmForniture::TfrmForniture(Platform& platform, TfrmHelpForm& help, QWidget* parent)
    : FramedWindow(":/pictures/sfondo.svg", QSize(1030, 742), QPoint(8, 18), parent), platform_(platform), help_(help) {
  setObjectName("TfrmForniture");
  setWindowTitle("Contalia");
  buildYearPanel();
  buildWorkingArea();
  addCentredFrame(grpAnno);
  addCentredFrame(grpContainer);
  grpContainer->hide();
  bindKeys();
  connectHandlers();
}

// The year box is filtered for its keys, and the three numeric boxes for their focus-out rules
// (see eventFilter). Both the current-row change and a plain row click load the card, so clicking
// the row that is already current still reloads it. Both exit pictures, one per panel, close the
// window.
void TfrmForniture::connectHandlers() {
  txtAnno->installEventFilter(this);
  for (QLineEdit* box : {txtQuantita, txtPrezzo, txtImporto}) box->installEventFilter(this);
  connect(txtAnno, &QLineEdit::textChanged, this, &TfrmForniture::txtAnnoChange);
  connect(cmdApri, &QPushButton::clicked, this, &TfrmForniture::cmdApriClick);
  connect(btnNuovo, &QAbstractButton::clicked, this, &TfrmForniture::btnNuovoClick);
  connect(btnSalva, &QAbstractButton::clicked, this, &TfrmForniture::btnSalvaClick);
  connect(cmdElimina, &QAbstractButton::clicked, this, &TfrmForniture::cmdEliminaClick);
  connect(cmdCalcola, &QPushButton::clicked, this, &TfrmForniture::cmdCalcolaClick);
  connect(imgPrimo, &QAbstractButton::clicked, this, [this] { arrowClick(Freccia::Prima); });
  connect(imgIndietro, &QAbstractButton::clicked, this, [this] { arrowClick(Freccia::Precedente); });
  connect(imgAvanti, &QAbstractButton::clicked, this, [this] { arrowClick(Freccia::Successiva); });
  connect(imgUltimo, &QAbstractButton::clicked, this, [this] { arrowClick(Freccia::Ultima); });
  connect(lstStudenti, &ExpenseList::currentRowChanged, this, &TfrmForniture::lstStudentiClick);
  connect(lstStudenti, &ExpenseList::rowClicked, this, &TfrmForniture::lstStudentiClick);
  connect(btnVuota, &QAbstractButton::clicked, this, &TfrmForniture::btnVuotaClick);
  connect(esportaExcel, &IconLink::released, this, &TfrmForniture::imgEsportaExcelMouseUp);
  connect(btnStampa, &QAbstractButton::clicked, this, &TfrmForniture::btnStampaClick);
  connect(btnEsporta, &QAbstractButton::clicked, this, &TfrmForniture::btnEsportaClick);
  connect(btnImporta, &QAbstractButton::clicked, this, &TfrmForniture::btnImportaClick);
  connect(cmdAnnullaModifica, &QAbstractButton::clicked, this, &TfrmForniture::cmdAnnullaModificaClick);
  connect(cmdModifiche, &QAbstractButton::clicked, this, &TfrmForniture::cmdModificheClick);
  connect(cmdGuida, &QAbstractButton::clicked, this, &TfrmForniture::cmdGuidaClick);
  connect(imgGuida, &QAbstractButton::clicked, this, &TfrmForniture::cmdGuidaClick);
  connect(cmdEsci, &QAbstractButton::clicked, this, &QWidget::close);
  connect(imgEsci, &QAbstractButton::clicked, this, &QWidget::close);
}

// A copy of the array that cardBox fills, so its order is the index order of kFields.
QList<QLineEdit*> TfrmForniture::cardBoxes() const { return {cardBoxes_.begin(), cardBoxes_.end()}; }

// Finds the member's index in kFields and returns the box at that index. A member that is not in
// the table falls back to the product box.
QLineEdit* TfrmForniture::boxFor(std::string TSchedaSpesa::*field) const {
  const QList<QLineEdit*> boxes = cardBoxes();
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (kFields[i].member == field) return boxes[static_cast<int>(i)];
  return txtProdotto;
}

// Each box's text, converted with toAnsi, goes into the member at the same kFields index.
TSchedaSpesa TfrmForniture::cardOnScreen() const {
  TSchedaSpesa card;
  const QList<QLineEdit*> boxes = cardBoxes();
  for (std::size_t i = 0; i < kFieldCount; ++i) card.*kFields[i].member = toAnsi(boxes[static_cast<int>(i)]->text());
  return card;
}

// Each box shows its text from the start, however long: a box not focused keeps its cursor where setText left it.
void TfrmForniture::showCard(const TSchedaSpesa& card) {
  const QList<QLineEdit*> boxes = cardBoxes();
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    QLineEdit* box = boxes[static_cast<int>(i)];
    box->setText(fromAnsi(card.*kFields[i].member));
    box->setCursorPosition(0);
  }
}

// The default card is built from the platform's current time.
void TfrmForniture::putCardDefaults() { showCard(SchedaPredefinita(platform_.now())); }

// storedCard_ is set last. It is the card a later save or delete expects to find at position.
void TfrmForniture::showStoredCard(const TSchedaSpesa& card, std::size_t position) {
  showCard(card);
  lblPosizione->setText(QString::number(position));
  storedCard_ = card;
}

// The expected card for save and delete: the stored card, or none once storedCard_ has been reset.
// The second part of the pair is always empty here.
SchedaAttesa TfrmForniture::cardShown() const { return {storedCard_, std::nullopt}; }

// The open archive's path lives only in lblFile's text. cmdApriClick sets it, and it stays empty
// until a year is opened.
std::string TfrmForniture::archivePath() const { return lblFile->text().trimmed().toStdString(); }

void TfrmForniture::showAccessMessage() { platform_.message(QString::fromUtf8(testi::kAccessoArchivio)); }

// The rows shown before are handed to the rebuild so their storage is reused. What comes back into
// spareRows_ depends on whether the archive opened: if it did, it is the rows showRows replaced;
// if not, it is the rebuilt rows themselves, which are never displayed.
bool TfrmForniture::AggiornaElenco() {
  if (archivePath().empty()) {  // no year opened yet in this run: no file is touched
    lstStudenti->clear();
    repTotale->setText("0,00");
    return true;
  }
  // repTotale's current text goes in, and list.total comes back to be shown. spareRows_ is emptied
  // by the move and refilled on both branches below.
  ElencoRicostruito list = RicostruisciElenco(archivePath(), toAnsi(repTotale->text()), std::move(spareRows_));
  // 16-pixel rows and a 1000-pixel horizontal scroll range.
  spareRows_ =
      list.lettura.opened ? lstStudenti->showRows(std::move(list.rows), QSize(1000, 16)) : std::move(list.rows);
  repTotale->setText(fromAnsi(list.total));
  // An archive that cannot be opened is reported by the action that rebuilt the list.
  if (list.lettura.opened && !list.lettura.complete)
    platform_.message(QString::fromStdString(SpiegaLettura(list.lettura, testi::kElencoIncompleto)));
  return list.lettura.opened;
}

// Rows are matched by the card number each one names. When no row names card, no row is selected
// here.
void TfrmForniture::refreshListOn(std::size_t card) {
  AggiornaElenco();
  for (int row = 0; row < static_cast<int>(lstStudenti->rows().size()); ++row)
    if (lstStudenti->cardOfRow(row) == card) return lstStudenti->setCurrentRow(row);
}

// Only a show event sent by the program resets the screen, not one the window system sends.
// Setting the year box's text fires txtAnnoChange, which decides whether Apri is enabled.
void TfrmForniture::showEvent(QShowEvent* event) {
  FramedWindow::showEvent(event);
  if (event->spontaneous()) return;
  putCardDefaults();
  repTotale->clear();
  txtAnno->setText(QString::number(platform_.now().anno));
  AggiornaElenco();
  lblPosizione->clear();
}

// A key press in the year box is decided by txtAnnoKeyPress, and a true result swallows the key.
// When the focus leaves a numeric box, that box's exit rule runs, and the event is still passed on
// to FramedWindow.
bool TfrmForniture::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtAnno && event->type() == QEvent::KeyPress) return txtAnnoKeyPress(static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::FocusOut) {
    // Leaving the box, not the window: a message box taking the focus away is no exit.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    if (watched == txtQuantita) txtQuantitaExit();
    if (watched == txtPrezzo) txtPrezzoExit();
    if (watched == txtImporto) txtImportoExit();
  }
  return FramedWindow::eventFilter(watched, event);
}

// Pass leaves the key to the box. Enter with a year that AnnoDigitato accepts opens that year.
// Anything else shows the rejected character and eats the key; for Enter the character shown is a
// carriage return.
bool TfrmForniture::txtAnnoKeyPress(QKeyEvent* key) {
  const YearKey kind = classifyYearKey(key);
  if (kind == YearKey::Pass) return false;
  if (kind == YearKey::Enter && AnnoDigitato(txtAnno->text().toStdString())) {
    cmdApriClick();
    return true;
  }
  platform_.message("Carattere non valido: " + (kind == YearKey::Enter ? QString("\r") : key->text()) +
                    "\r\n\r\nIndicare l'anno solare utilizzando quattro cifre.");
  return true;
}

// Apri stays enabled only while the box holds text that AnnoDigitato accepts.
void TfrmForniture::txtAnnoChange() { cmdApri->setEnabled(AnnoDigitato(txtAnno->text().toStdString())); }

void TfrmForniture::cmdApriClick() {
  // The year is trimmed, so spaces around it affect neither the archive name nor the title.
  const QString year = txtAnno->text().trimmed();
  // The archive name is built from the program folder and the year. Every later action reads it
  // back from lblFile.
  lblFile->setText(QString::fromStdString(NomeArchivio(platform_.programFolder().toStdString(), year.toStdString())));
  panClasse->setText(kYearCaption + year);
  grpContainer->show();
  grpAnno->hide();
  lblPosizione->clear();
  putCardDefaults();
  // Never another year's cards under this year's title, on screen or on paper.
  lstStudenti->clear();
  repTotale->clear();
  txtProdotto->setFocus();
  // A failed open gets the access message here, because AggiornaElenco itself only reports an
  // incomplete read.
  if (!AggiornaElenco()) showAccessMessage();
}

void TfrmForniture::btnNuovoClick() {
  putCardDefaults();
  // The total is cleared first, so the rebuild gets an empty total text instead of the old one.
  repTotale->clear();
  AggiornaElenco();
  lblPosizione->clear();
  txtProdotto->setFocus();
}

// The picture buttons take no focus: a numeric box still holding it is left
// here, so its rule applies before the amount is computed or the card saved.
void TfrmForniture::leaveFocusedBox() {
  if (txtQuantita->hasFocus()) txtQuantitaExit();
  if (txtPrezzo->hasFocus()) txtPrezzoExit();
  if (txtImporto->hasFocus()) txtImportoExit();
}

// Quantity and price are written back as CalcolaImporto normalised them before the amount is
// checked. A refused amount leaves the amount box untouched and goes to showRefusal. An amount
// that is not ok is still shown, followed by a message and focus on that box.
void TfrmForniture::cmdCalcolaClick() {
  leaveFocusedBox();
  const ImportoCalcolato amount = CalcolaImporto(toAnsi(txtQuantita->text()), toAnsi(txtPrezzo->text()));
  txtQuantita->setText(fromAnsi(amount.quantita));
  txtPrezzo->setText(fromAnsi(amount.prezzo));
  if (const auto refused = RifiutoImporto(amount.importo)) return showRefusal(*refused);
  txtImporto->setText(fromAnsi(amount.importo));
  if (amount.ok) return;
  platform_.message(QString::fromUtf8(testi::kValoriNonValidi));
  txtImporto->setFocus();
}

// Each exit rule rewrites its box with the normalised text the rule returns. Price and amount
// share UscitaImporto.
void TfrmForniture::txtQuantitaExit() { txtQuantita->setText(fromAnsi(UscitaQuantita(toAnsi(txtQuantita->text())))); }

void TfrmForniture::txtPrezzoExit() { txtPrezzo->setText(fromAnsi(UscitaImporto(toAnsi(txtPrezzo->text())))); }

void TfrmForniture::txtImportoExit() { txtImporto->setText(fromAnsi(UscitaImporto(toAnsi(txtImporto->text())))); }

// Saves the screen's card together with the label's position, the current year and the expected
// card. The three numeric boxes are rewritten with the values the save settled before any refusal
// is shown, so a refused card still displays them. On success, the saved card becomes the stored
// card at its new position, a message tells whether it was added or updated, and the list is
// rebuilt.
void TfrmForniture::btnSalvaClick() {
  leaveFocusedBox();
  EsitoSalvataggio saved;
  try {
    saved = SalvaScheda(archivePath(), cardOnScreen(), toAnsi(lblPosizione->text()), platform_.now().anno, cardShown());
  } catch (const CardChanged&) {
    cardChangedElsewhere();
    return;
  } catch (const ChangeMayBeWritten&) {
    // The list is read again: the next reading of the year settles what the failed write left.
    platform_.message(QString::fromUtf8(testi::kSchedaForseScritta));
    AggiornaElenco();
    return;
  } catch (const ArchiveError&) {
    showAccessMessage();
    return;
  }
  for (auto field : {&TSchedaSpesa::Quantita, &TSchedaSpesa::Prezzo, &TSchedaSpesa::Importo})
    boxFor(field)->setText(fromAnsi(saved.scheda.*field));
  if (saved.rifiuto) return showRefusal(*saved.rifiuto);
  if (saved.valoriNonValidi) platform_.message(QString::fromUtf8(testi::kValoriNonValidi));
  showStoredCard(saved.scheda, saved.posizione);
  if (saved.nuova)
    platform_.informationBox(QString::fromUtf8("Salvataggio scheda effettuato con successo"),
                             QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
  else
    platform_.informationBox(
        QString::fromUtf8("Aggiornamento scheda effettuato con successo"),
        QString::fromUtf8("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
  AggiornaElenco();
}

// A refusal that asks for a warning box gets one under a fixed title; any other gets a plain
// message. Either way the focus lands on the refused field's box, or on the product box for a
// field outside the table.
void TfrmForniture::showRefusal(const RifiutoSalvataggio& refusal) {
  const QString text = QString::fromUtf8(refusal.text);
  if (refusal.warningBox)
    platform_.warningBox(QString::fromUtf8(testi::kSalvataggioNonApplicabile), text);
  else
    platform_.message(text);
  boxFor(refusal.field)->setFocus();
}

// The text typed stays on screen, now as a new card: the position it came
// from no longer holds the card it was loaded from.
void TfrmForniture::cardChangedElsewhere() {
  platform_.message(QString::fromUtf8(testi::kSchedaCambiata));
  lblPosizione->clear();
  // With no stored card, cardShown hands later saves and deletes no expected card.
  storedCard_.reset();
  AggiornaElenco();
}

// Works only on a card the label gives a position for. The user is asked to confirm before the
// card is deleted.
void TfrmForniture::cmdEliminaClick() {
  const QString position = lblPosizione->text().trimmed();
  if (position.isEmpty()) {
    platform_.message(
        QString::fromUtf8("Attenzione: operazione non valida.\r\n\r\nLa cancellazione può essere "
                          "applicata soltanto ad una spesa già registrata in archivio."));
    return;
  }
  if (!platform_.question("Conferma cancellazione", "Si vuole proprio eliminare la spesa selezionata?", false)) return;
  try {
    // A position that NumeroScheda cannot read is passed as 0.
    EliminaScheda(archivePath(), NumeroScheda(position.toStdString()).value_or(0), cardShown());
  } catch (const CardChanged&) {
    cardChangedElsewhere();
    return;
  } catch (const ArchiveError&) {
    showAccessMessage();
    return;
  }
  putCardDefaults();
  repTotale->clear();
  AggiornaElenco();
  lblPosizione->clear();
  txtProdotto->setFocus();
}

// ApplicaFreccia moves from the label's position. A Carica step shows the card it loaded. An empty
// archive gets a notice, and only Successiva clears the label as well. Any other step leaves the
// screen as it was.
void TfrmForniture::arrowClick(Freccia arrow) {
  SchedaDellaFreccia moved;
  try {
    moved = ApplicaFreccia(archivePath(), arrow, toAnsi(lblPosizione->text()));
  } catch (const ArchiveError&) {
    showAccessMessage();
    return;
  }
  const PassoNavigazione& step = moved.passo;
  if (step.azione == PassoNavigazione::Carica) {
    showStoredCard(moved.scheda, step.scheda);
  } else if (step.azione == PassoNavigazione::ArchivioVuoto) {
    if (arrow == Freccia::Successiva) lblPosizione->clear();
    platform_.informationBox("Visualizzazione dati non applicabile", "L'archivio non contiene nessuna scheda.");
  }
}

// The card is loaded only while its row still reads the same, so a list out
// of step with the file loads nothing.
void TfrmForniture::lstStudentiClick() {
  const int row = lstStudenti->currentRow();
  if (row < 0) return;
  try {
    // The row's own text and RigaElenco go along with the card number, so SchedaDellaRiga can
    // compare the row with the card it reads.
    const std::size_t listed = lstStudenti->cardOfRow(row);
    const auto found =
        SchedaDellaRiga(archivePath(), listed, std::string(lstStudenti->rows()[std::size_t(row)]), RigaElenco);
    // No card matches the row, so the list is out of step: it is rebuilt and nothing is loaded.
    if (!found) {
      platform_.message(QString::fromUtf8(testi::kRigaSenzaScheda));
      AggiornaElenco();
      return;
    }
    showStoredCard(found->scheda, found->posizione);
    // The card moved: another station changed the year, so the list and its total are rebuilt.
    if (found->posizione != listed) refreshListOn(found->posizione);
  } catch (const ArchiveError&) {
    showAccessMessage();
  }
}

// Checks the year box rather than lblFile, because this link sits on the year panel and may be
// used before any year is opened.
void TfrmForniture::imgEsportaExcelMouseUp() {
  if (!AnnoDigitato(txtAnno->text().toStdString())) {
    platform_.warningBox("Esportazione archivio non applicabile",
                         QString::fromUtf8("Per esportare l'archivio annuale delle spese in Excel è necessario "
                                           "indicare l'anno solare utilizzando 4 cifre."));
    txtAnno->setFocus();
    return;
  }
  emit exportRequested(QString::fromStdString(
      NomeArchivio(platform_.programFolder().toStdString(), txtAnno->text().trimmed().toStdString())));
}

// Unlike the export link, this emits whatever the year box holds without checking it.
void TfrmForniture::btnEsportaClick() {
  const QString year = txtAnno->text().trimmed();
  emit statisticsRequested(
      QString::fromStdString(NomeArchivio(platform_.programFolder().toStdString(), year.toStdString())), year);
}

// A new search window for each search, marked as the register's, gone when it closes.
void TfrmForniture::btnVuotaClick() {
  // search is a local, so it lives only until showModal returns. A picked card is shown as a
  // stored card at its position.
  TfrmCercaSpese search(platform_, archivePath(), this);
  search.lblMemory->setText("spese");
  connect(&search, &TfrmCercaSpese::cardPicked, this, &TfrmForniture::showStoredCard);
  platform_.showModal(search);
}

// Prints the title, the row texts and the total exactly as they are on screen, without reading the
// archive again.
void TfrmForniture::btnStampaClick() {
  StampaElenco(platform_, StampaConto(toAnsi(panClasse->text().trimmed()), lstStudenti->rows().texts(),
                                      toAnsi(repTotale->text().trimmed())));
}

// A new import window for each file, gone when it closes; the list then
// shows the first card imported.
void TfrmForniture::btnImportaClick() {
  // The year is the base name of the archive file read as a number; a base name that is not a
  // number gives 0 (QString::toInt).
  const int year = QFileInfo(QString::fromStdString(archivePath())).completeBaseName().toInt();
  TfrmImportaSpese import(platform_, help_, archivePath(), year, this);
  // After an import, the list is rebuilt on the first imported card, and lstStudentiClick then
  // loads that card into the boxes.
  connect(&import, &TfrmImportaSpese::cardsImported, this, [this](std::size_t first) {
    refreshListOn(first);
    lstStudentiClick();
  });
  if (import.chooseFile()) platform_.showModal(import);
  // The keys go back to the register, whatever window the desktop focused last.
  activateWindow();
}

// The newest change of the journal, named in the question, taken back.
void TfrmForniture::cmdAnnullaModificaClick() {
  // When the journal cannot be read, the access message is shown and nothing is taken back.
  LetturaGiornale journal;
  try {
    journal = LeggiModifiche(archivePath());
  } catch (const ArchiveError&) {
    return showAccessMessage();
  }
  if (journal.voci.empty())
    return platform_.informationBox("Annullamento non applicabile",
                                    "Nessuna modifica da annullare: l'archivio non ne ha registrate.");
  // The confirmation question shows this entry as DescriviModifica describes it.
  const VoceGiornale& latest = journal.voci.back();
  if (!platform_.question("Annulla ultima modifica",
                          "Annullare l'ultima modifica dell'archivio?\n\n" + fromAnsi(DescriviModifica(latest)), true))
    return;
  try {
    // The entry that was taken back goes to showChangeTakenBack. A refused undo shows its reason,
    // and the list is rebuilt.
    showChangeTakenBack(AnnullaModifica(archivePath(), latest.numero));
  } catch (const ModificaNonAnnullabile& refused) {
    platform_.warningBox("Annullamento non applicabile", QString::fromUtf8(refused.what()));
    AggiornaElenco();
  } catch (const ArchiveError&) {
    showAccessMessage();
  }
}

// Each undo made in the recent-changes window updates this screen through showChangeTakenBack, the
// same path the undo button uses.
void TfrmForniture::cmdModificheClick() {
  TfrmModificheRecenti recent(platform_, archivePath(), this);
  connect(&recent, &TfrmModificheRecenti::changeTakenBack, this, &TfrmForniture::showChangeTakenBack);
  platform_.showModal(recent);
}

// The list as the archive now is, on the card the undo put back, or on a new card.
void TfrmForniture::showChangeTakenBack(const VoceGiornale& undo) {
  // An undo that removed cards leaves no card to show, so the screen moves to a new default card.
  if (undo.effetto == Effetto::Rimosse) {
    AggiornaElenco();
    putCardDefaults();
    lblPosizione->clear();
    return;
  }
  // Otherwise the list is rebuilt on the card at the undo's position, and that card is loaded.
  refreshListOn(undo.posizione);
  lstStudentiClick();
}

void TfrmForniture::cmdGuidaClick() { help_.showTopic(guide::registerWindow()); }
