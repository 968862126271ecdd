#pragma once

#include <QDialog>

class Platform;
class QLabel;
class QPushButton;

// The information window: who makes the program, a mail link and the web site.
class TfrmInfo : public QDialog {
 public:
  TfrmInfo(Platform& platform, QWidget* parent = nullptr);

  QWidget* grpInfo;
  QLabel* imgEmail;
  QLabel* lblEmail;
  QLabel* imgWeb;
  QLabel* lblWeb;
  QPushButton* cmdOK;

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
