/*
 * Declares the change-password window, whose boxes and buttons are public members set once by the
 * constructor; closed() is emitted on every close, whether by Exit, a successful change or the
 * window's own close button.
 */
#pragma once

#include <QWidget>

class Platform;
class QLabel;
class QLineEdit;
class QPushButton;

// Replaces the stored password: the old one once, the new one twice.
class TfrmCambiaPassword : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmCambiaPassword(Platform& platform, QWidget* parent = nullptr);

  QLineEdit* txtPasswordOld = nullptr;
  QLineEdit* txtPasswordNew = nullptr;
  QLineEdit* txtConferma = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdEsci = nullptr;
  QLabel* lblMemory = nullptr;

 signals:
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cmdOKClick();

  Platform& platform_;
};
