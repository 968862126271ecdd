/*
 * Builds a fixed-size dialog with three masked password boxes in sunken bevels, plus OK and Exit
 * buttons. OK is enabled only while all three boxes hold non-blank text. Enter walks the focus
 * from the old box to the new one, then to the confirmation, then to OK. OK converts the three
 * texts to Windows-1252 and hands them, with the password file's path, to CambiaPassword. The
 * outcome decides what is cleared and where the focus goes, and a success closes the window. Each
 * programmatic showing recentres the window and empties the boxes, and every close emits closed().
 */
#include "TfrmCambiaPassword.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgWidget>

#include "AnsiText.h"
#include "Bevel.h"
#include "Keyboard.h"
#include "Layout.h"
#include "PasswordBox.h"
#include "PasswordStore.h"
#include "Platform.h"

TfrmCambiaPassword::TfrmCambiaPassword(Platform& platform, QWidget* parent) : QWidget(parent), platform_(platform) {
  setWindowFlags(Qt::Window);
  layout::fixedWindow(this, "TfrmCambiaPassword", " Cambia password", QSize(402, 392), QColor(192, 192, 192));

  auto* frame =
      layout::frame(this, "grpPassword", QRect(10, 10, 382, 324), "background: #d4d4d4; border: 1px solid #8a8a8a;");
  (new QSvgWidget(":/pictures/lucchetto_titolo.svg", frame))->setGeometry(11, 8, 360, 56);
  auto* note = new QSvgWidget(":/pictures/nota_cambio.svg", frame);
  note->setObjectName("Image1");
  note->setGeometry(11, 70, 360, 72);
  // Builds one row at height y, made of a caption and a masked box in a bevel, and returns the
  // box; the rows sit 52 pixels apart (160, 212, 264).
  const auto row = [&](int y, const QString& caption, const QString& name) {
    QFrame* box = bevel(frame, QRect(11, y, 360, 41));
    layout::label(box, caption, QRect(8, 10, 140, 20), "font-family: Verdana; font-size: 12px; border: none;");
    auto* edit = new QLineEdit(box);
    edit->setObjectName(name);
    edit->setGeometry(152, 9, 198, 23);
    makePasswordBox(edit, 13);
    edit->installEventFilter(this);
    // The check reads all three box pointers, which are assigned only after each row call returns;
    // it runs only on later edits, when every pointer is set.
    connect(edit, &QLineEdit::textChanged, this, [this] {
      // Trimmed text is tested, so a box holding only spaces still counts as empty and keeps OK
      // disabled.
      cmdOK->setEnabled(!txtPasswordOld->text().trimmed().isEmpty() && !txtPasswordNew->text().trimmed().isEmpty() &&
                        !txtConferma->text().trimmed().isEmpty());
    });
    return edit;
  };
  cmdOK = new QPushButton("OK", bevel(this, QRect(235, 344, 157, 37)));
  cmdOK->setObjectName("cmdOK");
  cmdOK->setGeometry(6, 6, 145, 25);
  cmdOK->setEnabled(false);
  txtPasswordOld = row(160, "Vecchia password:", "txtPasswordOld");
  txtPasswordNew = row(212, "Nuova password:", "txtPasswordNew");
  txtConferma = row(264, "Conferma nuova pw:", "txtConferma");
  cmdEsci = new QPushButton("Esci", bevel(this, QRect(10, 344, 157, 37)));
  cmdEsci->setObjectName("cmdEsci");
  cmdEsci->setGeometry(6, 6, 145, 25);
  // Hidden and given no geometry; it is only cleared at each showing.
  lblMemory = layout::label(this, "lblMemory", QString(), QRect());
  lblMemory->hide();

  new Keyboard(this);  // Enter on a focused button presses it
  connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
  connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmCambiaPassword::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A restore from the window system keeps whatever was typed; only a show() call recentres and
  // resets the boxes.
  if (event->spontaneous()) return;
  layout::centreOnScreen(this);
  txtPasswordOld->clear();
  txtPasswordNew->clear();
  txtConferma->clear();
  lblMemory->clear();
  txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

bool TfrmCambiaPassword::eventFilter(QObject* watched, QEvent* event) {
  // Key presses that are not Enter return false, so the boxes handle them normally.
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (watched == txtPasswordOld) txtPasswordNew->setFocus();
  if (watched == txtPasswordNew) txtConferma->setFocus();
  // From the confirmation, Enter reaches OK only when it is enabled; otherwise it goes back to the
  // first box. Enter is always consumed, so it never reaches a box.
  if (watched == txtConferma) cmdOK->isEnabled() ? cmdOK->setFocus() : txtPasswordOld->setFocus();
  return true;
}

void TfrmCambiaPassword::cmdOKClick() {
  EsitoCambio outcome;
  try {
    outcome = CambiaPassword(PercorsoPassword(platform_.programFolder().toStdString()), toAnsi(txtPasswordOld->text()),
                             toAnsi(txtPasswordNew->text()), toAnsi(txtConferma->text()));
  } catch (const std::exception&) {
    platform_.message(
        QString::fromUtf8("Attenzione: si è verificato un errore durante la procedura di modifica "
                          "della password. Si consiglia di reinstallare il software."));
    return;
  }
  // Wrong old password: only that box is cleared. Mismatched confirmation: both new boxes are
  // cleared, because either one may be the mistyped one.
  switch (outcome) {
    case EsitoCambio::VecchiaErrata:
      platform_.message("Attenzione: vecchia password errata.");
      txtPasswordOld->clear();
      txtPasswordOld->setFocus();
      return;
    case EsitoCambio::ConfermaDiversa:
      platform_.message(
          QString::fromUtf8("Attenzione: la nuova password non è stata confermata correttamente. "
                            "E' necessario reinserire entrambi i valori."));
      txtPasswordNew->clear();
      txtConferma->clear();
      txtPasswordNew->setFocus();
      return;
    case EsitoCambio::Fatto:
      platform_.message("Modifica della password avvenuta con successo.");
      // close() runs closeEvent, which emits closed().
      close();
      return;
  }
}
