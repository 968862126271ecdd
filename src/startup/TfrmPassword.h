#pragma once

#include <QWidget>

class Platform;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window, the program's main window: a correct password opens the
// start screen.
class TfrmPassword : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmPassword(Platform& platform, QWidget* parent = nullptr);

  QLabel* lblInfo = nullptr;
  QLineEdit* txtPassword = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* btnCambiaPassword = nullptr;
  QPushButton* cmdEsci = nullptr;
  QLabel* lblMemory = nullptr;

  // Back from the change-password window: an empty box holding the focus.
  void showEmpty();

 signals:
  void accepted();
  void changeRequested();
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cmdOKClick();

  Platform& platform_;
};
