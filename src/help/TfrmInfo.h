#pragma once

#include <QDialog>

class Platform;
class QLabel;
class QPushButton;

// The information window: who makes the program, a mail link and the web site.
class TfrmInfo : public QDialog {
  Q_OBJECT

 public:
  TfrmInfo(Platform& platform, QWidget* parent = nullptr);

  QWidget* grpInfo = nullptr;
  QLabel* imgEmail = nullptr;
  QLabel* lblEmail = nullptr;
  QLabel* imgWeb = nullptr;
  QLabel* lblWeb = nullptr;
  QPushButton* cmdOK = nullptr;

  // "mailto:" + address + "?subject=" + subject + "&body=" + body, as they stand.
  static QString mailLink();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void imgEmailMouseUp();
  void imgWebMouseUp();
  void colourLinks(const QColor& email, const QColor& web);

  Platform& platform_;
};
