#pragma once

#include <QWidget>

class QLabel;
class QSvgWidget;

// A 32 x 32 icon and the underlined navy label beside it acting as one
// button: the label turns red while a mouse button is down on either, and
// the action runs when the button is released. Both show the hand cursor.
class IconLink : public QWidget {
  Q_OBJECT

 public:
  // iconName and labelName are the object names of the two parts.
  IconLink(const QString& iconName, const QString& labelName, const QString& icon, const QString& text,
           QWidget* parent);
  // Places the icon and the label at their own positions in the parent.
  void place(QPoint icon, QPoint label);
  QLabel* label() const { return label_; }
  QSvgWidget* icon() const { return icon_; }
  // Adds to the label's look (size, weight) without changing its colours.
  void setLabelLook(const QString& style);

 signals:
  void released();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paintLabel(const QColor& colour);

  QSvgWidget* icon_;
  QLabel* label_;
  QString look_;
};
