#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QLabel;
class QWidget;

// A one-line hint that shows the text of the control under the mouse.
// Controls given an empty text clear it; controls not added leave the last
// hint standing. The text is kept as the control's status tip, where the
// keyboard routine names the control's key.
class HintLine : public QObject {
  Q_OBJECT

 public:
  HintLine(QLabel* target, QObject* parent);
  void add(QWidget* control, const QString& hint);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* target_ = nullptr;
  QSet<QObject*> controls_;
};
