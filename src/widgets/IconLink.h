#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QLabel;
class QSvgWidget;
class QWidget;

// A 32 x 32 icon and the underlined label beside it acting as one button:
// the action runs when a mouse button is released on either, and both show
// the hand cursor. The label is navy and turns red while a mouse button is
// down on it (Press), or it is black and turns red when the mouse comes over
// it, staying red until the window calls calm() (Hover).
class IconLink : public QObject {
  Q_OBJECT

 public:
  // iconName and labelName are the object names of the two parts.
  enum class Feedback { Press, Hover };

  IconLink(const QString& iconName, const QString& labelName, const QString& icon, const QString& text, QWidget* parent,
           Feedback feedback = Feedback::Press);
  // Places the icon and the label at their own positions in the parent.
  void place(QPoint icon, QPoint label);
  QLabel* label() const { return label_; }
  QSvgWidget* icon() const { return icon_; }
  // Adds to the label's look (size, weight) without changing its colours.
  void setLabelLook(const QString& style);
  // The label back in its resting colour.
  void calm();
  // The action, as a release of the mouse on it.
  void click() { emit released(); }

 signals:
  void released();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paintLabel(const QColor& colour);

  QSvgWidget* icon_ = nullptr;
  QLabel* label_ = nullptr;
  QString look_;
  Feedback feedback_;
};
