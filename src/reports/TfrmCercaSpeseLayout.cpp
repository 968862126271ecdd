/*
 * Builds the search dialog's widgets at fixed pixel positions. Two frames with the same geometry
 * are placed at (8,8), and showCriteria and cmdTrovaClick show one at a time. A button row sits
 * below them, and keyboard shortcuts are bound last. The criterion boxes are generated from
 * kCampiRicerca and the field table into criteria_, in that order. The named pointers such as
 * txtProdotto are then looked up among those boxes by member, so both refer to the same widgets.
 * bindKeys binds the buttons the other builders create, so it must run after them.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "AnsiText.h"
#include "BoxValidators.h"
#include "EditBoxes.h"
#include "ExpenseList.h"
#include "Keyboard.h"
#include "Layout.h"
#include "Styles.h"
#include "TfrmCercaSpese.h"

namespace {

// The title band that tops both panels.
const QString kBand = "background: #1d3557; color: white; font-size: 16px; font-weight: bold; padding-left: 12px;";

// Each button gets an object name, a caption, a geometry and a 14-pixel font; callers set
// autoDefault themselves.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry) {
  auto* made = new QPushButton(caption, parent);
  made->setObjectName(name);
  made->setGeometry(geometry);
  made->setStyleSheet("QPushButton { font-size: 14px; }");
  return made;
}

}  // namespace

void TfrmCercaSpese::buildCriteriaPanel() {
  // The result panel takes this same rectangle, so the two panels overlap exactly.
  grpCriteri = layout::frame(this, "grpCriteri", QRect(8, 8, 767, 432), styles::kPanel);
  layout::label(grpCriteri, "Ricerca spese in archivio", QRect(1, 1, 765, 34), kBand);
  const QStringList instructions = {
      QString::fromUtf8("Immettere nei campi prescelti una o più parole consecutive presenti nelle schede"),
      QString::fromUtf8("delle spese da cercare e premere il pulsante Trova."),
      QString::fromUtf8("Lasciare in bianco gli altri campi."),
      QString::fromUtf8("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.")};
  // Instruction line i sits at y = 42 + 18·i. The four lines cover 42 to 114, just above the first
  // box at 126.
  for (int i = 0; i < instructions.size(); ++i)
    layout::label(grpCriteri, instructions[i], QRect(20, 42 + 18 * i, 730, 18), styles::kCaption + "border: none;");

  // One box for each searchable field, named and captioned from the field table.
  QList<QWidget*> cycle;
  for (std::size_t i = 0; i < kCriteriRicerca; ++i) {
    // IndiceCampo maps search field i's member to its entry in kFields. That entry's heading
    // captions the box, and its name completes the object name "txt" + name.
    const FieldLayout& field = kFields[IndiceCampo(kCampiRicerca[i])];
    // Rows are 33 pixels apart from y = 126. For example, box i = 8 starts at 390 and ends at 416,
    // inside the frame's 432-pixel height.
    const int y = 126 + 33 * static_cast<int>(i);
    QLabel* caption = layout::label(grpCriteri, fromAnsi(field.heading) + ":", QRect(20, y + 4, 220, 20),
                                    styles::kCaption + "border: none;");
    QLineEdit* box = layout::editBox(grpCriteri, QString("txt") + field.name, 32767, QRect(245, y, 500, 26));
    caption->setBuddy(box);  // the caption names the box for screen readers
    box->setValidator(new AnsiValidator(box));
    criteria_[i] = box;
    // Tab order follows creation order: each new box comes after the previous one.
    if (!cycle.isEmpty()) QWidget::setTabOrder(cycle.last(), box);
    cycle << box;
  }
  // chainEnter gets the same list as the tab order, so both follow one sequence.
  editbox::chainEnter(cycle);
  // A member's position in kCampiRicerca is also its index in criteria_. Every member looked up
  // here must be present in kCampiRicerca.
  const auto boxOf = [this](std::string TSchedaSpesa::*member) {
    return criteria_[static_cast<std::size_t>(std::find(kCampiRicerca.begin(), kCampiRicerca.end(), member) -
                                              kCampiRicerca.begin())];
  };
  txtProdotto = boxOf(&TSchedaSpesa::Prodotto);
  txtData = boxOf(&TSchedaSpesa::Data);
  txtLuogo = boxOf(&TSchedaSpesa::Luogo);
  txtPrezzo = boxOf(&TSchedaSpesa::Prezzo);
  txtUM = boxOf(&TSchedaSpesa::UM);
  txtTipologia = boxOf(&TSchedaSpesa::Tipologia);
  txtPagatore = boxOf(&TSchedaSpesa::Pagatore);
  txtBeneficiario = boxOf(&TSchedaSpesa::Beneficiario);
  txtPagamento = boxOf(&TSchedaSpesa::Pagamento);
}

void TfrmCercaSpese::buildResultPanel() {
  grpElenco = layout::frame(this, "grpElenco", QRect(8, 8, 767, 432), styles::kPanel);
  layout::label(grpElenco, "Ricerca spese in archivio", QRect(1, 1, 765, 34), kBand);
  layout::label(grpElenco,
                QString::fromUtf8("Inserire una o più parole consecutive presenti nella scheda da cercare e premere il "
                                  "pulsante Trova."),
                QRect(12, 42, 745, 18), styles::kCaption + "border: none;");
  layout::label(grpElenco,
                "Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo clic su "
                "Trova.",
                QRect(12, 60, 745, 18), styles::kCaption + "border: none;");
  // The find box is made directly rather than through layout::editBox, with white as its focus
  // colour.
  txtTrova = new QLineEdit(grpElenco);
  txtTrova->setObjectName("txtTrova");
  txtTrova->setGeometry(12, 86, 600, 28);
  txtTrova->setValidator(new AnsiValidator(txtTrova));
  editbox::paintFocusColours(txtTrova, Qt::white);
  cmdTrova02 = button(grpElenco, "cmdTrova02", "Trova", QRect(625, 84, 130, 32));
  // This keeps the button from becoming the dialog's default. Return in the find box is left to
  // eventFilter, which already triggers this button's handler.
  cmdTrova02->setAutoDefault(false);
  lstRecords = new ExpenseList(grpElenco, "lstRecords", QRect(12, 124, 743, 272), 11, false, Qt::white);
  layout::label(grpElenco, "Per richiamare i dati di una scheda, selezionarla con un doppio clic.",
                QRect(12, 402, 745, 18), styles::kCaption + "border: none; font-weight: bold;");
}

void TfrmCercaSpese::buildButtons() {
  cmdIndietro = button(this, "cmdIndietro", "<< Indietro", QRect(8, 455, 140, 36));
  cmdStampa = button(this, "cmdStampa", "Stampa", QRect(158, 455, 140, 36));
  cmdTrova = button(this, "cmdTrova", "Trova", QRect(485, 455, 140, 36));
  cmdAnnulla = button(this, "cmdAnnulla", "Annulla", QRect(635, 455, 140, 36));
  // None of the four becomes default, so Return in a criterion box never presses one of them.
  for (QPushButton* made : {cmdIndietro, cmdStampa, cmdTrova, cmdAnnulla}) made->setAutoDefault(false);
}

void TfrmCercaSpese::bindKeys() {
  auto* keys = new Keyboard(this);
  // Ctrl+F runs the criteria search, F3 finds the next row, Alt+Left goes back and Ctrl+P prints.
  // Escape closes through Annulla.
  keys->bind(cmdTrova, QKeySequence(Qt::CTRL | Qt::Key_F));
  keys->bind(cmdTrova02, QKeySequence(Qt::Key_F3));
  keys->bind(cmdIndietro, QKeySequence(Qt::ALT | Qt::Key_Left));
  keys->bind(cmdStampa, QKeySequence(Qt::CTRL | Qt::Key_P));
  keys->closeOnEscape({cmdAnnulla});
}
