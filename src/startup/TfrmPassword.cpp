/*
 * Builds the login window: one masked password box with OK beside it, and Exit and Change-password
 * buttons below. OK is enabled only while the box holds non-blank text, and Enter in the box
 * clicks OK under the same condition. Checking converts the text to Windows-1252 and asks
 * PasswordCorretta against the password file in the program folder. A match emits accepted(), a
 * mismatch clears the box for another try, and an exception only shows a message. Change-password
 * is simply forwarded as changeRequested(), and showEmpty resets the box when the caller brings
 * the window back.
 */
#include "TfrmPassword.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgWidget>

#include "AnsiText.h"
#include "Bevel.h"
#include "Crypt.h"
#include "Keyboard.h"
#include "Layout.h"
#include "PasswordBox.h"
#include "PasswordStore.h"
#include "Platform.h"

TfrmPassword::TfrmPassword(Platform& platform, QWidget* parent) : QWidget(parent), platform_(platform) {
  setWindowFlags(Qt::Window);
  layout::fixedWindow(this, "TfrmPassword", QString::fromUtf8(" Contalia © - Accesso"), QSize(402, 392),
                      QColor(192, 192, 192));

  auto* frame =
      layout::frame(this, "grpPassword", QRect(10, 10, 382, 324), "background: #d4d4d4; border: 1px solid #8a8a8a;");
  (new QSvgWidget(":/pictures/lucchetto_titolo.svg", frame))->setGeometry(11, 14, 360, 56);
  (new QSvgWidget(":/pictures/nota_accesso.svg", frame))->setGeometry(11, 82, 360, 112);
  lblInfo = layout::label(frame, "lblInfo", "Immettere la password e premere OK.", QRect(11, 212, 360, 20),
                          "font-family: Verdana; font-size: 13px; border: none; background: transparent;");
  txtPassword = new QLineEdit(bevel(frame, QRect(11, 244, 245, 41)));
  txtPassword->setObjectName("txtPassword");
  txtPassword->setGeometry(6, 6, 233, 29);
  makePasswordBox(txtPassword, 19);
  cmdOK = new QPushButton("OK", bevel(frame, QRect(266, 242, 92, 45)));
  cmdOK->setObjectName("cmdOK");
  cmdOK->setGeometry(6, 6, 80, 33);
  cmdOK->setStyleSheet("font-family: Verdana; font-size: 16px; font-weight: bold;");
  cmdOK->setEnabled(false);
  // None of the three buttons is auto-default; Enter in the box is handled by eventFilter alone.
  cmdOK->setAutoDefault(false);

  cmdEsci = new QPushButton("Esci", bevel(this, QRect(10, 344, 157, 37)));
  cmdEsci->setObjectName("cmdEsci");
  cmdEsci->setGeometry(6, 6, 145, 25);
  btnCambiaPassword = new QPushButton("Cambia password", bevel(this, QRect(235, 344, 157, 37)));
  btnCambiaPassword->setObjectName("btnCambiaPassword");
  btnCambiaPassword->setGeometry(6, 6, 145, 25);
  for (QPushButton* button : {cmdEsci, btnCambiaPassword}) button->setAutoDefault(false);
  lblMemory = layout::label(this, "lblMemory", QString(), QRect());
  lblMemory->hide();

  new Keyboard(this);  // Enter on a focused button presses it
  txtPassword->installEventFilter(this);
  connect(txtPassword, &QLineEdit::textChanged, this,
          [this] { cmdOK->setEnabled(!txtPassword->text().trimmed().isEmpty()); });
  connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
  connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::changeRequested);
  connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
  txtPassword->setFocus();
}

void TfrmPassword::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only programmatic shows recentre the window. Unlike the change-password window, showing does
  // not clear the box; showEmpty does that.
  if (!event->spontaneous()) layout::centreOnScreen(this);
}

// The box is cleared before the window is shown, raised and activated, so the window comes to the
// front even from behind others. The focus is set last, once the window is active.
void TfrmPassword::showEmpty() {
  txtPassword->clear();
  lblMemory->clear();
  show();
  raise();
  activateWindow();
  txtPassword->setFocus();
}

bool TfrmPassword::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtPassword && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // With blank text, for example "  ", Enter is not handled here and goes on to the base filter.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !txtPassword->text().trimmed().isEmpty()) {
      // click() emits clicked, so the check runs through cmdOKClick exactly as for a mouse press.
      cmdOK->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmPassword::cmdOKClick() {
  bool correct = false;
  try {
    correct = PasswordCorretta(PercorsoPassword(platform_.programFolder().toStdString()), toAnsi(txtPassword->text()));
  } catch (const std::exception&) {
    platform_.message(
        QString::fromUtf8("Attenzione: si è verificato un errore durante la procedura di lettura della "
                          "password. Si consiglia di reinstallare il software."));
    return;
  }
  if (correct) {
    // A correct password leaves the box filled; what happens to the window is up to whoever
    // handles accepted().
    emit accepted();
    return;
  }
  platform_.message("Attenzione: password errata.");
  txtPassword->clear();
  txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}
