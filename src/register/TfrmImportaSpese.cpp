/*
 * Lets the user read a bank statement or spreadsheet, match its columns to the card's fields and
 * append the checked rows to the archive as cards. Control runs from chooseFile or loadFile to
 * previewSheet. previewSheet rebuilds the column choices and presets the type, sign and decimal
 * mark, then calls reread, which builds options, reads every row into the preview model and
 * refreshes the counts through showCounts. State shared along this path: file_, headingRow_,
 * present_, failure_ and guessing_. cmdImportaClick writes the checked cards, then stores
 * choices() so the same headings are preset next time.
 */
#include "TfrmImportaSpese.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableView>

#include "AnsiText.h"
#include "ArchiveFile.h"
#include "HintLine.h"
#include "ImportColumns.h"
#include "ImportPreviewModel.h"
#include "ImportValues.h"
#include "Keyboard.h"
#include "Layout.h"
#include "Paths.h"
#include "PictureButton.h"
#include "Platform.h"
#include "Styles.h"
#include "TfrmHelpForm.h"

namespace {

// Width of each column choice; buildColumnChoices places the choices kChoiceWidth + 8 apart and
// sizes the strip with the same stride.
constexpr int kChoiceWidth = 160;
const QString kLabelStyle = "color: #1d3557; font-size: 13px;";

QString utf8(const std::string& text) { return QString::fromStdString(text); }

// Only called with at least one card added: aggiunte 1 with prima 12 gives "posizione 12", and
// aggiunte 3 with prima 12 gives "posizioni da 12 a 14".
QString positionsText(const SchedeAggiunte& added) {
  if (added.aggiunte == 1) return QString("posizione %1").arg(added.prima);
  return QString("posizioni da %1 a %2").arg(added.prima).arg(added.prima + added.aggiunte - 1);
}

}  // namespace

TfrmImportaSpese::TfrmImportaSpese(Platform& platform, TfrmHelpForm& help, std::string archivePath, int year,
                                   QWidget* parent)
    : QDialog(parent), platform_(platform), help_(help), archivePath_(std::move(archivePath)), year_(year) {
  layout::fixedWindow(this, "TfrmImportaSpese", QString(" Importazione spese nell'anno %1").arg(year), QSize(1000, 680),
                      QColor(0xf4, 0xf1, 0xea));
  // The widgets must exist before the connections below, since every widget pointer is null until
  // buildLayout sets it.
  buildLayout();
  connect(cmdScegli, &QPushButton::clicked, this, &TfrmImportaSpese::chooseFile);
  connect(cboFoglio, &QComboBox::currentIndexChanged, this, &TfrmImportaSpese::cboFoglioChange);
  connect(txtTipologia, &QLineEdit::textChanged, this, &TfrmImportaSpese::reread);
  // A sign or mark picked by the user ends the guessing, so options() passes both explicitly from
  // then on.
  for (QComboBox* rule : {cboSegno, cboDecimali})
    connect(rule, &QComboBox::currentIndexChanged, this, [this] {
      guessing_ = false;
      reread();
    });
  // Checking or unchecking a row in the model updates the totals and whether Importa is enabled.
  connect(model, &ImportPreviewModel::checksChanged, this, &TfrmImportaSpese::showCounts);
  connect(cmdImporta, &QPushButton::clicked, this, &TfrmImportaSpese::cmdImportaClick);
  connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::close);
  connect(imgGuida, &QAbstractButton::clicked, this, [this] { help_.showTopic(guide::importWindow()); });
  auto* keys = new Keyboard(this);
  keys->bind(cmdImporta, QKeySequence(Qt::CTRL | Qt::Key_Return));
  keys->bind(cmdScegli, QKeySequence(Qt::CTRL | Qt::Key_O));
  keys->bind(imgGuida, QKeySequence(Qt::Key_F1));
  keys->closeOnEscape({cmdChiudi});
  // Lets eventFilter turn Space on the grid into a check toggle.
  grdRighe->installEventFilter(this);
  showCounts();
}

void TfrmImportaSpese::buildLayout() {
  layout::label(this, QString("Importazione spese nell'anno %1").arg(year_), QRect(15, 8, 700, 30),
                "color: #1d3557; font-size: 20px; font-weight: bold;");
  layout::label(this, "File:", QRect(15, 46, 45, 24), kLabelStyle);
  lblFile = layout::valueLabel(this, "lblFile", QRect(60, 46, 600, 24), styles::kValue);
  cmdScegli = layout::button(this, "cmdScegli", QString::fromUtf8("Scegli file…"), QRect(675, 44, 150, 28));
  auto* sheet = layout::label(this, "Foglio:", QRect(15, 80, 50, 24), kLabelStyle);
  cboFoglio = layout::comboBox(this, "cboFoglio", {}, QRect(70, 80, 240, 24));
  sheet->setBuddy(cboFoglio);
  lblIntestazioni = layout::label(this, "lblIntestazioni", "", QRect(330, 80, 400, 24), kLabelStyle);

  layout::label(this, "Colonne del file: il campo della scheda che ciascuna riempie", QRect(15, 110, 600, 20),
                styles::kTitle);
  scrColonne = new QScrollArea(this);
  scrColonne->setObjectName("scrColonne");
  scrColonne->setGeometry(15, 132, 970, 68);
  scrColonne->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrColonne->setFocusPolicy(Qt::NoFocus);
  scrColonne->setWidget(new QWidget);

  auto* type = layout::label(this, "Tipologia delle righe senza:", QRect(15, 210, 190, 24), kLabelStyle);
  // The length limit is the capacity of the card's Tipologia field, so a typed type always fits
  // the card.
  txtTipologia = layout::editBox(this, "txtTipologia", int(kFields[IndiceCampo(&TSchedaSpesa::Tipologia)].capacity),
                                 QRect(205, 210, 250, 24));
  type->setBuddy(txtTipologia);
  auto* sign = layout::label(this, "Segno delle spese:", QRect(475, 210, 125, 24), kLabelStyle);
  // Index 0 is positive and 1 is negative; previewSheet, options, reread and choices all map by
  // index, so the order of these items must not change.
  cboSegno = layout::comboBox(this, "cboSegno", {"positive", "negative"}, QRect(600, 210, 130, 24));
  sign->setBuddy(cboSegno);
  auto* decimals = layout::label(this, "Decimali:", QRect(750, 210, 70, 24), kLabelStyle);
  // Index 0 is comma and 1 is point, mapped by index in the same four methods.
  cboDecimali = layout::comboBox(this, "cboDecimali", {"virgola", "punto"}, QRect(820, 210, 165, 24));
  decimals->setBuddy(cboDecimali);

  model = new ImportPreviewModel(this);
  grdRighe = new QTableView(this);
  grdRighe->setObjectName("grdRighe");
  grdRighe->setGeometry(15, 244, 970, 320);
  grdRighe->setModel(model);
  grdRighe->verticalHeader()->hide();
  grdRighe->verticalHeader()->setDefaultSectionSize(22);
  grdRighe->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdRighe->setSelectionMode(QAbstractItemView::SingleSelection);
  // Widths for the first thirteen preview columns; any further column keeps the view's default
  // width.
  const int widths[] = {26, 48, 160, 80, 48, 230, 70, 110, 110, 130, 130, 130, 150};
  for (int column = 0; column < int(std::size(widths)); ++column) grdRighe->setColumnWidth(column, widths[column]);

  lblConteggi = layout::label(this, "lblConteggi", "", QRect(15, 570, 970, 40), kLabelStyle);
  lblConteggi->setWordWrap(true);
  imgGuida = layout::picture(this, "imgGuida", ":/pictures/guida.svg", QRect(15, 618, 32, 32));
  imgGuida->setAccessibleName("Guida");
  cmdImporta = layout::button(this, "cmdImporta", "Importa", QRect(720, 616, 130, 34));
  cmdImporta->setStyleSheet("QPushButton { font-weight: bold; }");
  cmdChiudi = layout::button(this, "cmdChiudi", "Chiudi", QRect(860, 616, 125, 34));
  panInfo = layout::label(this, "panInfo", "", QRect(0, 656, 1000, 24),
                          "background: #000080; color: white; font-size: 13px;");

  // Hints show in panInfo; buildColumnChoices adds one hint per column later, so hints_ must exist
  // before the first file is previewed.
  hints_ = new HintLine(panInfo, this);
  hints_->add(cmdScegli,
              " Sceglie il file da importare: estratto conto o foglio di calcolo (.csv, .txt, .xlsx, .ods).");
  hints_->add(cboFoglio, " Il foglio della cartella di lavoro da importare.");
  hints_->add(txtTipologia, " La tipologia di spesa delle righe che non ne indicano una.");
  hints_->add(cboSegno,
              " Il segno con cui il file riporta le spese: le righe dell'altro segno sono entrate o rimborsi.");
  hints_->add(cboDecimali, " Il separatore dei decimali degli importi del file.");
  hints_->add(grdRighe, QString::fromUtf8(" Le righe del file: spuntare quelle da importare (Spazio)."));
  hints_->add(cmdImporta, " Aggiunge all'archivio le schede delle righe spuntate.");
  hints_->add(cmdChiudi, " Chiude la finestra senza importare.");
  hints_->add(imgGuida, " Visualizza la guida in linea.");
}

bool TfrmImportaSpese::chooseFile() {
  ScelteRicordate memory = ScelteRicordate::Leggi(platform_.programFolder().toStdString());
  const QString path =
      platform_.chooseFile("Scegli il file da importare", utf8(memory.cartella),
                           "Estratti conto e fogli di calcolo (*.csv *.txt *.xlsx *.ods);;Tutti i file (*)");
  // An empty path means the user cancelled, and nothing changes.
  if (path.isEmpty()) return false;
  // The folder is saved before the file is read, so it is remembered even when the file is then
  // refused.
  memory.cartella = QFileInfo(path).absolutePath().toStdString();
  try {
    memory.Scrivi(platform_.programFolder().toStdString());
  } catch (const FileError&) {
    // Only the folder of the next choice is lost.
  }
  return loadFile(path);
}

bool TfrmImportaSpese::loadFile(const QString& path) {
  try {
    file_ =
        ApriFileDaImportare(path.toStdString(), "", ScelteRicordate::Leggi(platform_.programFolder().toStdString()));
    // Keys already in the archive, read once per loaded file and handed to every later reading of
    // its rows.
    present_ = ChiaviPresenti(archivePath_, platform_.now().anno);
  } catch (const std::exception& refused) {
    platform_.warningBox("Importazione non applicabile", QFileInfo(path).fileName() + ": " + utf8(refused.what()));
    return false;
  }
  path_ = path;
  lblFile->setText(QFileInfo(path).fileName());
  lblFile->setToolTip(path);
  {
    // Blocked so that refilling the list does not reach cboFoglioChange and open the file a second
    // time.
    const QSignalBlocker blocker(cboFoglio);
    cboFoglio->clear();
    for (const std::string& sheet : file_.foglio.fogli) cboFoglio->addItem(utf8(sheet));
    cboFoglio->setCurrentText(utf8(file_.foglio.nome));
  }
  // A single-sheet file leaves the sheet list disabled.
  cboFoglio->setEnabled(file_.foglio.fogli.size() > 1);
  previewSheet();
  // Where the user goes on: the type the rows still need, or the rows.
  if (txtTipologia->text().trimmed().isEmpty() && model->rowCount() == 0) {
    txtTipologia->setFocus();
  } else {
    grdRighe->setFocus();
    grdRighe->setCurrentIndex(model->index(0, 0));
  }
  return true;
}

// Reopens the same file at the chosen sheet, again with the remembered choices. On a refusal the
// previous sheet's rows and preview stay in place.
void TfrmImportaSpese::cboFoglioChange() {
  try {
    file_ = ApriFileDaImportare(path_.toStdString(), cboFoglio->currentText().toStdString(),
                                ScelteRicordate::Leggi(platform_.programFolder().toStdString()));
  } catch (const ErroreImportazione& refused) {
    platform_.warningBox("Importazione non applicabile", utf8(refused.what()));
    return;
  }
  previewSheet();
}

// The headings remembered for this bank, or else those the rules propose.
void TfrmImportaSpese::previewSheet() {
  const std::vector<RigaImportazione>& rows = file_.foglio.righe;
  Intestazioni headings;
  // Any failure from the previous sheet is forgotten before the headings are looked for again.
  failure_.clear();
  try {
    if (file_.ricordate) {
      headings = IntestazioniScelte(rows, file_.ricordate->first, file_.ricordate->second.colonne);
    } else {
      headings = IntestazioniProposte(rows);
    }
  } catch (const ErroreImportazione& refused) {
    failure_ = utf8(refused.what());
  }
  headingRow_ = headings.indice;
  // The heading row's own number in the file is shown only when the headings were found.
  lblIntestazioni->setText(failure_.isEmpty() ? QString("Intestazioni alla riga %1").arg(rows[headingRow_].riga)
                                              : QString());
  // The column choices are rebuilt from headings whether or not the lookup failed.
  buildColumnChoices(headings);
  {
    // The blocked signals let all three remembered values be set without a reread for each; one
    // reread follows at the end.
    const QSignalBlocker tipologia(txtTipologia);
    const QSignalBlocker segno(cboSegno);
    const QSignalBlocker decimali(cboDecimali);
    guessing_ = !file_.ricordate;
    if (file_.ricordate) {
      const ScelteImportazione& remembered = file_.ricordate->second;
      txtTipologia->setText(utf8(remembered.tipologia));
      if (remembered.segno != SegnoUscite::Indovina)
        cboSegno->setCurrentIndex(remembered.segno == SegnoUscite::Positive ? 0 : 1);
      if (remembered.decimali)
        cboDecimali->setCurrentIndex(*remembered.decimali == SeparatoreDecimale::Virgola ? 0 : 1);
      // guessing_ covers sign and mark together. For example, a remembered negative sign with no
      // remembered mark shows "negative" but keeps guessing_ true, so options() leaves both unset
      // and the import guesses both.
      guessing_ = remembered.segno == SegnoUscite::Indovina || !remembered.decimali;
    }
  }
  if (failure_.isEmpty())
    reread();
  else {
    // Unreadable headings leave an empty preview, with the reason shown by showCounts.
    model->clear();
    showCounts();
  }
}

// One choice a column, named by its heading: the card's field it fills,
// income read for the sign, or nothing.
void TfrmImportaSpese::buildColumnChoices(const Intestazioni& headings) {
  // QScrollArea destroys its previous widget when a new one is set, so the old choices are gone
  // and cboColonne is cleared to match.
  auto* strip = new QWidget;
  scrColonne->setWidget(strip);
  cboColonne.clear();
  // Tab order runs from the sheet list through each column choice and then to txtTipologia.
  QWidget* previous = cboFoglio;
  for (std::size_t c = 0; c < headings.colonne.size(); ++c) {
    const ColonnaImportata& column = headings.colonne[c];
    // For example, column 0 sits at x 4 and column 2 at 4 + 2 × 168 = 340.
    const int x = 4 + int(c) * (kChoiceWidth + 8);
    auto* heading = layout::label(
        strip, column.intestazione.empty() ? QString("(colonna %1)").arg(c + 1) : utf8(column.intestazione),
        QRect(x, 2, kChoiceWidth, 20), "color: #333; font-size: 12px;");
    heading->setToolTip(heading->text());
    auto* choice = layout::comboBox(strip, QString("cboColonna%1").arg(c + 1), {}, QRect(x, 24, kChoiceWidth, 24));
    heading->setBuddy(choice);
    // The item data is what options() and choices() collect: an empty name for "not imported", a
    // field name, or "Entrate".
    choice->addItem("non importare", QString());
    for (const FieldLayout& field : kFields) choice->addItem(fromAnsi(field.caption), QString(field.name));
    choice->addItem("entrate (solo il segno)", QString("Entrate"));
    // findData returns -1 when the column's role matches no item, and std::max turns that into
    // index 0, "non importare".
    choice->setCurrentIndex(std::max(0, choice->findData(utf8(NomeRuolo(column)))));
    choice->setToolTip(heading->text());
    connect(choice, &QComboBox::currentIndexChanged, this, &TfrmImportaSpese::reread);
    hints_->add(choice, " Il campo della scheda che la colonna \"" + heading->text() + "\" riempie.");
    setTabOrder(previous, choice);
    previous = choice;
    cboColonne << choice;
  }
  // For example, three columns give a strip 8 + 3 × 168 = 512 pixels wide, which the scroll area
  // scrolls sideways.
  strip->setFixedSize(8 + int(headings.colonne.size()) * (kChoiceWidth + 8), 50);
  setTabOrder(previous, txtTipologia);
}

OpzioniImportazione TfrmImportaSpese::options() const {
  OpzioniImportazione options;
  std::vector<std::string> names;
  // One name per column, in file order, taken from the item data of each choice.
  for (const QComboBox* choice : cboColonne) names.push_back(choice->currentData().toString().toStdString());
  // Can throw ErroreImportazione when the chosen columns cannot be used; reread catches it.
  options.intestazioni = IntestazioniScelte(file_.foglio.righe, headingRow_, names);
  options.tipologia = txtTipologia->text().toStdString();
  // While guessing, sign and mark stay unset so the import determines them from the rows.
  if (!guessing_) {
    options.segno = cboSegno->currentIndex() == 0 ? SegnoUscite::Positive : SegnoUscite::Negative;
    options.decimali = cboDecimali->currentIndex() == 0 ? SeparatoreDecimale::Virgola : SeparatoreDecimale::Punto;
  }
  options.saltaAltriAnni = true;
  options.anno = year_;
  return options;
}

// A file whose decimal mark the rules cannot tell is read with the mark on
// screen, which the user can then change.
SchedeImportate TfrmImportaSpese::readRows(OpzioniImportazione chosen) {
  try {
    return SchedeDaImportare(file_.foglio.righe, chosen, present_, platform_.now());
  } catch (const ErroreImportazione&) {
    // Only a guessed read with no mark yet is retried; any other refusal goes to reread.
    if (!guessing_ || chosen.decimali) throw;
    chosen.decimali = cboDecimali->currentIndex() == 0 ? SeparatoreDecimale::Virgola : SeparatoreDecimale::Punto;
    return SchedeDaImportare(file_.foglio.righe, chosen, present_, platform_.now());
  }
}

// Every row read again with the choices on screen.
void TfrmImportaSpese::reread() {
  // With no file loaded, failure_ and the preview keep their current state.
  if (file_.foglio.righe.empty()) return;
  failure_.clear();
  try {
    const OpzioniImportazione chosen = options();
    // A result equal to the column count means that no column fills Tipologia.
    const std::size_t typeColumn = chosen.intestazioni->colonnaDi(IndiceCampo(&TSchedaSpesa::Tipologia));
    if (typeColumn == chosen.intestazioni->colonne.size() && txtTipologia->text().trimmed().isEmpty())
      throw ErroreImportazione("indicare qui sopra la tipologia delle righe senza, oppure la colonna che la riporta");
    SchedeImportate imported = readRows(chosen);
    // The first guessed read that succeeds puts its sign and mark on screen and ends the guessing,
    // so later rereads keep them fixed.
    if (guessing_) {
      const QSignalBlocker segno(cboSegno);
      const QSignalBlocker decimali(cboDecimali);
      cboSegno->setCurrentIndex(imported.segno == SegnoUscite::Positive ? 0 : 1);
      // The mark is set only when the import reports one.
      if (imported.decimali) cboDecimali->setCurrentIndex(*imported.decimali == SeparatoreDecimale::Virgola ? 0 : 1);
      guessing_ = false;
    }
    model->show(std::move(imported));
  } catch (const ErroreImportazione& refused) {
    failure_ = utf8(refused.what());
    model->clear();
  }
  showCounts();
}

void TfrmImportaSpese::showCounts() {
  const ImportCounts counts = model->counts();
  if (!failure_.isEmpty()) {
    lblConteggi->setStyleSheet(kLabelStyle + "color: #b00000;");
    lblConteggi->setText(QString::fromUtf8("Le righe non si possono leggere così: ") + failure_);
  } else {
    lblConteggi->setStyleSheet(kLabelStyle);
    lblConteggi->setText(
        QString::fromUtf8("Da importare: %1, totale € %2 · Già presenti: %3 · Entrate e rimborsi: %4 · "
                          "Altri anni: %5 · Rifiutate: %6")
            .arg(counts.checked)
            .arg(fromAnsi(TestoCentesimi(counts.checkedCents)))
            .arg(counts.duplicates)
            .arg(counts.income)
            .arg(counts.otherYears)
            .arg(counts.refused));
  }
  // Import needs no pending failure, at least one checked row and no checked row among the
  // refused.
  cmdImporta->setEnabled(failure_.isEmpty() && counts.checked > 0 && !counts.checkedRefused);
}

// Unlike options(), always records the sign and mark on screen. The heading cells are stored as
// the key for later matches, and the sheet name only when the file has several sheets.
ScelteImportazione TfrmImportaSpese::choices() const {
  ScelteImportazione choice;
  choice.intestazioni = file_.foglio.righe[headingRow_].celle;
  for (const QComboBox* column : cboColonne) choice.colonne.push_back(column->currentData().toString().toStdString());
  if (file_.foglio.fogli.size() > 1) choice.foglio = file_.foglio.nome;
  choice.tipologia = txtTipologia->text().toStdString();
  choice.segno = cboSegno->currentIndex() == 0 ? SegnoUscite::Positive : SegnoUscite::Negative;
  choice.decimali = cboDecimali->currentIndex() == 0 ? SeparatoreDecimale::Virgola : SeparatoreDecimale::Punto;
  return choice;
}

void TfrmImportaSpese::cmdImportaClick() {
  // Repeats the button's enabled state, so the conditions of showCounts also hold when this
  // handler is reached while the button is disabled.
  if (!cmdImporta->isEnabled()) return;
  SchedeAggiunte added;
  try {
    BusyCursor busy(platform_);
    added = AggiungiSchedeNuove(archivePath_, model->checkedCards(), model->checkedDuplicates(), platform_.now().anno);
  } catch (const std::exception& failure) {
    platform_.warningBox("Importazione non riuscita", utf8(failure.what()));
    return;
  }
  // Runs only after the cards are written, so a failure to save the choices never undoes the
  // import.
  try {
    ScelteRicordate memory = ScelteRicordate::Leggi(platform_.programFolder().toStdString());
    memory.Ricorda(choices());
    memory.cartella = QFileInfo(path_).absolutePath().toStdString();
    memory.Scrivi(platform_.programFolder().toStdString());
  } catch (const FileError&) {
    // The cards are in; only the choices for the next statement are lost.
  }
  QString text = added.aggiunte == 0
                     ? QString::fromUtf8("Nessuna scheda è stata aggiunta.")
                     : QString::fromUtf8("Schede importate: %1, %2.").arg(added.aggiunte).arg(positionsText(added));
  if (added.giaPresenti > 0)
    text +=
        QString::fromUtf8(" Già presenti, registrate da un'altra postazione nel frattempo: %1.").arg(added.giaPresenti);
  // Signalled only when at least one card was added, with the position of the first one.
  if (added.aggiunte > 0) emit cardsImported(added.prima);
  platform_.informationBox("Importazione eseguita", text);
  close();
}

// Space checks or unchecks the current row, wherever the cursor is in it.
bool TfrmImportaSpese::eventFilter(QObject* watched, QEvent* event) {
  // Space on the grid is always consumed, even with no current row.
  if (watched == grdRighe && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    // Column 0 holds the check box, so the row's state is read and written there whatever column
    // is current.
    const QModelIndex check = model->index(grdRighe->currentIndex().row(), 0);
    if (check.isValid())
      model->setData(check, check.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                     Qt::CheckStateRole);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
