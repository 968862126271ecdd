// Controls of the register window at their fixed places in the two panels.
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgWidget>
#include <utility>

#include "AnsiText.h"
#include "BoxValidators.h"
#include "EditBoxes.h"
#include "ExpenseList.h"
#include "HintLine.h"
#include "IconLink.h"
#include "Keyboard.h"
#include "Layout.h"
#include "NumericBox.h"
#include "PictureButton.h"
#include "Styles.h"
#include "TfrmForniture.h"
#include "YearBox.h"

namespace {

// An 18-pixel-high caption label at x, y with width w. cardBox places one directly above each box.
QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w) {
  return layout::label(parent, text, QRect(x, y, w, 18), styles::kCaption);
}

}  // namespace

// Lays out the year panel in a 995×688 frame. From top to bottom it holds a gradient band with
// logo and titles, a picture beside the year group, the Excel link, and a bottom band with the
// guide picture, the info line and the exit picture.
void TfrmForniture::buildYearPanel() {
  grpAnno = layout::frame(this, "grpAnno", QRect(0, 0, 995, 688), styles::kPanel);
  auto* band = layout::frame(grpAnno, "panBandaAlta", QRect(0, 0, 995, 96),
                             "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1d3557, stop:1 #2a9d8f);"
                             " border-top-left-radius: 6px; border-top-right-radius: 6px;");
  auto* logo = new QSvgWidget(":/pictures/logo_chiaro.svg", band);
  logo->setGeometry(24, 10, 150, 40);
  layout::label(band, "Registrazione spese.", QRect(200, 14, 760, 34),
                "color: white; font-size: 26px; font-weight: bold;");
  layout::label(band,
                QString::fromUtf8("In questo ambiente è possibile registrare le spese sostenute nel corso dell'anno "
                                  "solare."),
                QRect(200, 56, 780, 24), "color: #f4f1ea; font-size: 15px;");

  auto* picture = new QSvgWidget(":/pictures/registro.svg", grpAnno);
  picture->setGeometry(110, 190, 220, 220);

  auto* yearFrame = new QGroupBox(" Indicare un anno solare utilizzando 4 cifre e premere Apri: ", grpAnno);
  yearFrame->setObjectName("grpSceltaAnno");
  yearFrame->setGeometry(390, 200, 500, 130);
  yearFrame->setStyleSheet(
      "QGroupBox { color: #1d3557; font-size: 13px; font-weight: bold; border: 1px solid #8a9bb0;"
      " border-radius: 4px; margin-top: 10px; background: #ffffff; }"
      " QGroupBox::title { subcontrol-origin: margin; left: 10px; }");
  // The box takes at most four characters, the length of a year.
  txtAnno = layout::editBox(yearFrame, "txtAnno", 4, QRect(40, 44, 130, 56));
  QFont yearFont = txtAnno->font();
  yearFont.setPixelSize(34);
  yearFont.setBold(true);
  txtAnno->setFont(yearFont);
  txtAnno->setAlignment(Qt::AlignCenter);
  makeYearBox(txtAnno);
  cmdApri = new QPushButton("Apri", yearFrame);
  cmdApri->setObjectName("cmdApri");
  cmdApri->setGeometry(210, 52, 130, 40);
  // Starts disabled; txtAnnoChange enables it once the box holds a year that AnnoDigitato accepts.
  cmdApri->setEnabled(false);
  cmdApri->setStyleSheet("QPushButton { font-size: 16px; font-weight: bold; }");

  grpExcel = layout::frame(grpAnno, "grpExcel", QRect(390, 360, 500, 56),
                           "background: #ffffff; border: 1px solid #8a9bb0; border-radius: 4px;");
  esportaExcel =
      new IconLink("imgEsportaExcel", "lblEsportaExcel", ":/pictures/esporta.svg", "Esporta in Excel", grpExcel);
  esportaExcel->setLabelLook("font-size: 15px; font-weight: bold;");
  esportaExcel->place({14, 12}, {56, 18});

  auto* bottom = layout::frame(grpAnno, "panBandaBassa", QRect(0, 624, 995, 64),
                               "background: #d5dee8; border-top: 1px solid #8a9bb0;"
                               " border-bottom-left-radius: 6px; border-bottom-right-radius: 6px;");
  imgGuida = layout::picture(bottom, "imgGuida", ":/pictures/guida.svg", QRect(20, 16, 32, 32));
  lblInfo = layout::label(bottom, "lblInfo", "", QRect(64, 20, 820, 24),
                          "color: #800000; font-size: 14px; background: transparent; border: none;");
  imgEsci = layout::picture(bottom, "imgEsci", ":/pictures/porta.svg", QRect(943, 16, 32, 32));

  imgGuida->setAccessibleName("Guida");
  imgEsci->setAccessibleName("Esci");

  // Year-panel hints go to lblInfo. The export hint is attached to both the icon and the label of
  // the link, so hovering either one shows it.
  yearHints_ = new HintLine(lblInfo, this);
  yearHints_->add(cmdApri, QString::fromUtf8(" Accedi all'archivio annuale per la registrazione delle spese."));
  yearHints_->add(imgGuida, " Visualizza la guida in linea.");
  yearHints_->add(imgEsci, " Esci dalla schermata di lavoro corrente.");
  const QString exportHint = "Esporta l'archivio annuale delle spese in un file di Microsoft Excel.";
  yearHints_->add(esportaExcel->icon(), exportHint);
  yearHints_->add(esportaExcel->label(), exportHint);
  // The background widgets, and the band's labels below, are registered with an empty hint text.
  for (QWidget* background :
       {static_cast<QWidget*>(grpAnno), static_cast<QWidget*>(band), static_cast<QWidget*>(bottom),
        static_cast<QWidget*>(picture), static_cast<QWidget*>(logo), static_cast<QWidget*>(yearFrame),
        static_cast<QWidget*>(grpExcel)})
    yearHints_->add(background, QString());
  for (QLabel* text : band->findChildren<QLabel*>()) yearHints_->add(text, QString());
}

// Builds the working area over the same 995×688 rectangle as the year panel. The constructor hides
// it, and cmdApriClick swaps the two panels.
void TfrmForniture::buildWorkingArea() {
  grpContainer = layout::frame(this, "grpContainer", QRect(0, 0, 995, 688), styles::kPanel);
  // A hidden, zero-sized label; its text alone holds the open archive's path, which archivePath
  // and the other windows read.
  lblFile = layout::label(grpContainer, "lblFile", "", QRect(0, 0, 0, 0));
  lblFile->hide();

  auto* logo = new QSvgWidget(":/pictures/logo.svg", grpContainer);
  logo->setGeometry(14, 10, 150, 40);
  // The title carries no year until cmdApriClick sets it from kYearCaption and the year.
  panClasse = layout::label(grpContainer, "panClasse", "Spese sostenute nell'anno", QRect(190, 12, 690, 34),
                            "color: #1d3557; font-size: 22px; font-weight: bold; border: none;");
  cmdGuida = layout::picture(grpContainer, "cmdGuida", ":/pictures/guida.svg", QRect(905, 14, 32, 32));
  cmdEsci = layout::picture(grpContainer, "cmdEsci", ":/pictures/porta.svg", QRect(947, 14, 32, 32));
  auto* instruction = layout::label(
      grpContainer,
      "Per aggiungere una spesa all'elenco, fare clic su Nuovo, compilare le caselle dei dettagli e premere Salva.",
      QRect(15, 56, 960, 20), "color: #333; font-size: 13px; border: none;");

  auto* listTitle =
      layout::label(grpContainer, "Elenco spese sostenute", QRect(15, 84, 400, 20), styles::kTitle + "border: none;");
  cmdElimina = layout::picture(grpContainer, "cmdElimina", ":/pictures/cestino.svg", QRect(756, 82, 24, 24));
  cmdAnnullaModifica =
      layout::picture(grpContainer, "cmdAnnullaModifica", ":/pictures/annulla.svg", QRect(722, 82, 24, 24));
  cmdModifiche = layout::picture(grpContainer, "cmdModifiche", ":/pictures/modifiche.svg", QRect(688, 82, 24, 24));

  lstStudenti = new ExpenseList(grpContainer, "lstStudenti", QRect(15, 110, 765, 217), 12, true);
  // Click focus keeps the list out of the Tab chain, so Tab moves only between the card boxes.
  lstStudenti->setFocusPolicy(Qt::ClickFocus);

  layout::label(grpContainer, "TOTALE:", QRect(490, 332, 100, 22),
                "color: #1d3557; font-size: 14px; font-weight: bold; border: none; qproperty-alignment: AlignRight;");
  repTotale =
      layout::valueLabel(grpContainer, "repTotale", QRect(600, 332, 180, 22), styles::kValue + "padding-right: 4px;");
  // Right-aligned so that amounts line up under the TOTALE caption.
  repTotale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Six command pictures stacked 41 pixels apart, at y = 84, 125, 166, 207, 248 and 289.
  btnNuovo = layout::picture(grpContainer, "btnNuovo", ":/pictures/btn_nuovo.svg", QRect(805, 84, 175, 38));
  btnSalva = layout::picture(grpContainer, "btnSalva", ":/pictures/btn_salva.svg", QRect(805, 125, 175, 38));
  btnVuota = layout::picture(grpContainer, "btnVuota", ":/pictures/btn_trova.svg", QRect(805, 166, 175, 38));
  btnStampa = layout::picture(grpContainer, "btnStampa", ":/pictures/btn_stampa.svg", QRect(805, 207, 175, 38));
  btnEsporta = layout::picture(grpContainer, "btnEsporta", ":/pictures/btn_statistiche.svg", QRect(805, 248, 175, 38));
  btnImporta = layout::picture(grpContainer, "btnImporta", ":/pictures/btn_importa.svg", QRect(805, 289, 175, 38));

  // The navigation frame holds two arrows on each side of the 47-pixel position label, which is
  // the label save, delete and the arrows read.
  auto* navigation = layout::frame(grpContainer, "grpNavigazione", QRect(805, 332, 175, 44), styles::kBlock);
  imgPrimo = layout::picture(navigation, "imgPrimo", ":/pictures/freccia_prima.svg", QRect(3, 7, 30, 30));
  imgIndietro = layout::picture(navigation, "imgIndietro", ":/pictures/freccia_indietro.svg", QRect(33, 7, 30, 30));
  lblPosizione = layout::valueLabel(navigation, "lblPosizione", QRect(64, 10, 47, 24), styles::kValue);
  lblPosizione->setAlignment(Qt::AlignCenter);
  imgAvanti = layout::picture(navigation, "imgAvanti", ":/pictures/freccia_avanti.svg", QRect(112, 7, 30, 30));
  imgUltimo = layout::picture(navigation, "imgUltimo", ":/pictures/freccia_ultima.svg", QRect(142, 7, 30, 30));

  auto* detailsTitle =
      layout::label(grpContainer, "DETTAGLI SPESA", QRect(15, 362, 300, 20), styles::kTitle + "border: none;");
  buildCardBlocks(grpContainer);

  // A 28-pixel strip along the bottom edge where the working-area hints appear.
  panInfo = layout::label(grpContainer, "panInfo", "", QRect(0, 660, 995, 28),
                          "background: #000080; color: white; font-size: 13px; border: none;"
                          " border-bottom-left-radius: 6px; border-bottom-right-radius: 6px;");

  // The picture buttons take no focus: their names are what screen readers
  // and the end-to-end test know them by.
  const std::pair<QWidget*, const char*> names[] = {{cmdGuida, "Guida"},
                                                    {cmdEsci, "Esci"},
                                                    {cmdElimina, "Elimina"},
                                                    {cmdAnnullaModifica, "Annulla ultima modifica"},
                                                    {cmdModifiche, "Modifiche recenti"},
                                                    {btnNuovo, "Nuovo"},
                                                    {btnSalva, "Salva"},
                                                    {btnVuota, "Trova"},
                                                    {btnStampa, "Stampa"},
                                                    {btnEsporta, "Statistiche"},
                                                    {btnImporta, "Importa"},
                                                    {imgPrimo, "Prima scheda"},
                                                    {imgIndietro, "Scheda precedente"},
                                                    {imgAvanti, "Scheda successiva"},
                                                    {imgUltimo, "Ultima scheda"}};
  for (const auto& [widget, name] : names) widget->setAccessibleName(QString::fromUtf8(name));

  // Working-area hints go to panInfo, one text per control, including the list and the = button.
  workingHints_ = new HintLine(panInfo, this);
  workingHints_->add(lstStudenti, " Seleziona una spesa in elenco con un clic per visualizzare la relativa scheda.");
  workingHints_->add(imgPrimo, " Visualizza la prima scheda in archivio.");
  workingHints_->add(imgIndietro, " Visualizza la scheda precedente in archivio.");
  workingHints_->add(imgAvanti, " Visualizza la scheda successiva in archivio.");
  workingHints_->add(imgUltimo, " Visualizza l'ultima scheda in archivio");
  workingHints_->add(cmdElimina, " Elimina la spesa selezionata.");
  workingHints_->add(cmdAnnullaModifica,
                     " Annulla l'ultima modifica dell'archivio: una scheda nuova, modificata o "
                     "eliminata, oppure un'importazione.");
  workingHints_->add(cmdModifiche, " Elenca le modifiche recenti dell'archivio, per annullarne una.");
  workingHints_->add(cmdCalcola,
                     QString::fromUtf8(" Calcola l'importo totale moltiplicando la quantità per il prezzo unitario."));
  workingHints_->add(btnNuovo, " Prepara la schermata ad inserire una nuova spesa in elenco.");
  workingHints_->add(btnSalva,
                     " Salva in archivio i dati relativi alla spesa corrente oppure aggiorna la spesa esistente.");
  workingHints_->add(btnVuota, " Trova scheda spese in archivio.");
  workingHints_->add(btnStampa, " Stampa il conto delle spese annuali.");
  workingHints_->add(btnEsporta, " Visualizza grafici statistici delle spese mensili.");
  workingHints_->add(btnImporta,
                     " Importa le spese da un estratto conto o da un foglio di calcolo (.csv, .txt, .xlsx, .ods).");
  workingHints_->add(cmdGuida, " Visualizza la guida in linea.");
  workingHints_->add(cmdEsci, " Esci da questa schermata di lavoro.");
  for (QWidget* background :
       {static_cast<QWidget*>(this), static_cast<QWidget*>(grpContainer), static_cast<QWidget*>(instruction),
        static_cast<QWidget*>(listTitle), static_cast<QWidget*>(panClasse), static_cast<QWidget*>(detailsTitle),
        static_cast<QWidget*>(navigation)})
    workingHints_->add(background, QString());
  // The card blocks are found by their object names starting with grpScheda, as buildCardBlocks
  // names them, and are registered with an empty hint.
  for (QFrame* block : grpContainer->findChildren<QFrame*>(QRegularExpression("^grpScheda")))
    workingHints_->add(block, QString());
}

// A day's entry without the mouse. The bin's key is no text-editing key:
// Ctrl+Delete and Ctrl+Backspace delete a word, Shift+Delete cuts, and
// Ctrl+D and Ctrl+E edit the line in the emacs-like key themes of the desktop.
void TfrmForniture::bindKeys() {
  auto* keys = new Keyboard(this);
  // F1 is bound to the guide picture of each panel, and Ctrl+Q to the exit picture of each panel.
  keys->bind(imgGuida, QKeySequence(Qt::Key_F1));
  keys->bind(esportaExcel, QKeySequence(Qt::CTRL | Qt::Key_E));
  keys->bind(btnNuovo, QKeySequence(Qt::CTRL | Qt::Key_N));
  keys->bind(btnSalva, QKeySequence(Qt::CTRL | Qt::Key_S));
  keys->bind(btnVuota, QKeySequence(Qt::CTRL | Qt::Key_F));
  keys->bind(btnStampa, QKeySequence(Qt::CTRL | Qt::Key_P));
  keys->bind(btnEsporta, QKeySequence(Qt::CTRL | Qt::Key_G));
  keys->bind(btnImporta, QKeySequence(Qt::CTRL | Qt::Key_I));
  keys->bind(cmdElimina, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
  // Ctrl+Z would undo the typing in a box: the archive's undo has keys no box uses.
  keys->bind(cmdAnnullaModifica, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
  keys->bind(cmdModifiche, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
  keys->bind(imgPrimo, QKeySequence(Qt::CTRL | Qt::Key_Home));
  // PageUp and PageDown move to the previous and next card; Ctrl+Home and Ctrl+End move to the
  // first and last.
  keys->bind(imgIndietro, QKeySequence(Qt::Key_PageUp));
  keys->bind(imgAvanti, QKeySequence(Qt::Key_PageDown));
  keys->bind(imgUltimo, QKeySequence(Qt::CTRL | Qt::Key_End));
  keys->bind(cmdGuida, QKeySequence(Qt::Key_F1));
  // F9 computes, as in the spreadsheets; Ctrl+Q leaves, as on the start screen.
  keys->bind(cmdCalcola, QKeySequence(Qt::Key_F9));
  keys->bind(cmdEsci, QKeySequence(Qt::CTRL | Qt::Key_Q));
  keys->bind(imgEsci, QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// A card box named, sized and captioned from the field table, its caption above it.
QLineEdit* TfrmForniture::cardBox(QWidget* parent, std::string TSchedaSpesa::*member, const QRect& geometry,
                                  int captionWidth) {
  // IndiceCampo gives the member's index in kFields. The box is named "txt" plus the field name,
  // sized by the field's capacity, and stored at that index in cardBoxes_, which is what gives
  // cardBoxes its order. The caption sits 18 pixels above the box and is made its buddy.
  const std::size_t index = IndiceCampo(member);
  const FieldLayout& field = kFields[index];
  QLineEdit* box = layout::editBox(parent, QString("txt") + field.name, static_cast<int>(field.capacity), geometry);
  caption(parent, fromAnsi(field.caption) + ":", geometry.x(), geometry.y() - 18, captionWidth)->setBuddy(box);
  cardBoxes_[index] = box;
  return box;
}

// Builds two framed blocks. The first holds product, date, time, place, quantity × price = amount,
// unit and type; the second holds payer, beneficiary and payment. All twelve boxes must pass
// through cardBox before the loops below run, or cardBoxes would hold a null entry.
void TfrmForniture::buildCardBlocks(QWidget* parent) {
  auto* first = layout::frame(parent, "grpScheda1", QRect(15, 384, 965, 160), styles::kBlock);
  txtProdotto = cardBox(first, &TSchedaSpesa::Prodotto, QRect(10, 24, 945, 24), 300);
  txtData = cardBox(first, &TSchedaSpesa::Data, QRect(10, 74, 100, 24), 100);
  txtOra = cardBox(first, &TSchedaSpesa::Ora, QRect(120, 74, 60, 24), 60);
  txtLuogo = cardBox(first, &TSchedaSpesa::Luogo, QRect(190, 74, 765, 24), 400);
  txtQuantita = cardBox(first, &TSchedaSpesa::Quantita, QRect(10, 124, 90, 24), 100);
  layout::label(first, "X", QRect(104, 124, 16, 24),
                styles::kTitle + "border: none; qproperty-alignment: AlignCenter;");
  txtPrezzo = cardBox(first, &TSchedaSpesa::Prezzo, QRect(124, 124, 110, 24), 120);
  cmdCalcola = new QPushButton("=", first);
  cmdCalcola->setObjectName("cmdCalcola");
  cmdCalcola->setGeometry(238, 124, 24, 24);
  // The = button takes no focus, so a click leaves the focus in the numeric box, and
  // leaveFocusedBox then applies that box's rule.
  cmdCalcola->setFocusPolicy(Qt::NoFocus);
  txtImporto = cardBox(first, &TSchedaSpesa::Importo, QRect(266, 124, 110, 24), 120);
  txtUM = cardBox(first, &TSchedaSpesa::UM, QRect(390, 124, 90, 24), 120);
  txtTipologia = cardBox(first, &TSchedaSpesa::Tipologia, QRect(494, 124, 461, 24), 200);

  auto* second = layout::frame(parent, "grpScheda2", QRect(15, 552, 965, 60), styles::kBlock);
  txtPagatore = cardBox(second, &TSchedaSpesa::Pagatore, QRect(10, 24, 310, 24), 300);
  txtBeneficiario = cardBox(second, &TSchedaSpesa::Beneficiario, QRect(328, 24, 310, 24), 300);
  txtPagamento = cardBox(second, &TSchedaSpesa::Pagamento, QRect(646, 24, 309, 24), 300);

  // Every text box gets an AnsiValidator. The three numeric boxes are left out here and set up by
  // makeNumeric instead.
  for (QLineEdit* box : cardBoxes())
    if (box != txtQuantita && box != txtPrezzo && box != txtImporto) box->setValidator(new AnsiValidator(box));
  makeNumeric(txtQuantita, "1");
  makeNumeric(txtPrezzo, "0,00");
  makeNumeric(txtImporto, "0,00");
  const QList<QLineEdit*> boxes = cardBoxes();
  // chainEnter receives the boxes in field order, and Tab follows the same sequence, each box
  // leading to the next.
  editbox::chainEnter({boxes.begin(), boxes.end()});
  for (int i = 0; i + 1 < boxes.size(); ++i) setTabOrder(boxes[i], boxes[i + 1]);
}
