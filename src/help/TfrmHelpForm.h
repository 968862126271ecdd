#pragma once

#include <QDialog>

#include "GuideTopics.h"

class Platform;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The one help window: callers fill it with their topic and show it modally.
class TfrmHelpForm : public QDialog {
  Q_OBJECT

 public:
  TfrmHelpForm(Platform& platform, QWidget* parent = nullptr);

  // Sets the title and the whole body, then shows the window modally.
  void showTopic(const GuideTopic& topic);

  QLabel* panTitle = nullptr;
  QPlainTextEdit* memTopic = nullptr;
  QLabel* imgPDF = nullptr;
  QLabel* lblPDF = nullptr;
  QPushButton* cmdOK = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void openGuidePdf();
  void setLinkColour(const QColor& colour);

  Platform& platform_;
};
