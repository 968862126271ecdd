/*
 * Builds an icon and a label as two children of the parent and watches both through one event
 * filter, so that a press, a release or the pointer entering either part acts on the same label
 * colour and the same released signal. paintLabel rebuilds the whole label style sheet on every
 * change of colour, with the look from setLabelLook kept at its end; calm puts back the resting
 * colour of the chosen feedback.
 */
#include "IconLink.h"

#include <QEvent>
#include <QLabel>
#include <QSvgWidget>
#include <QWidget>

namespace {
const QColor kNavy(0, 0, 128);
const QColor kPressed(255, 0, 0);
}  // namespace

// The icon and the label are children of the parent, where the layout puts them.
IconLink::IconLink(const QString& iconName, const QString& labelName, const QString& icon, const QString& text,
                   QWidget* parent, Feedback feedback)
    : QObject(parent), icon_(new QSvgWidget(icon, parent)), label_(new QLabel(text, parent)), feedback_(feedback) {
  // The link object takes its own object name from the label's, with "Link" added.
  setObjectName(labelName + "Link");
  icon_->setObjectName(iconName);
  label_->setObjectName(labelName);
  icon_->resize(32, 32);
  // The same filter on both parts is what makes the icon and the label behave as one button.
  for (QWidget* part : {static_cast<QWidget*>(icon_), static_cast<QWidget*>(label_)}) {
    part->setCursor(Qt::PointingHandCursor);
    part->installEventFilter(this);
  }
  // The label is styled before adjustSize, so its size is measured in the styled font.
  calm();
  label_->adjustSize();
}

void IconLink::calm() { paintLabel(feedback_ == Feedback::Press ? kNavy : QColor(Qt::black)); }

void IconLink::place(QPoint icon, QPoint label) {
  icon_->move(icon);
  label_->move(label);
}

bool IconLink::eventFilter(QObject* watched, QEvent* event) {
  // Objects other than the two parts go to the base filter untouched.
  if (watched != icon_ && watched != label_) return QObject::eventFilter(watched, event);
  const bool press = feedback_ == Feedback::Press;
  if (event->type() == QEvent::MouseButtonPress) {
    if (press) paintLabel(kPressed);
    // Press and release are consumed, so neither part handles them itself.
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    if (press) calm();
    emit released();
    return true;
  }
  // In Hover mode the Enter event still goes on to the part after the label turns red.
  if (event->type() == QEvent::Enter && !press) paintLabel(kPressed);
  return false;
}

void IconLink::setLabelLook(const QString& style) {
  look_ = style;
  calm();
  label_->adjustSize();
}

void IconLink::paintLabel(const QColor& colour) {
  // look_ is placed after the fixed declarations, so its own declarations come last in the sheet.
  label_->setStyleSheet(QString("color: %1; font-family: Verdana; font-size: 11px; text-decoration: underline;"
                                " background: transparent; border: none; %2")
                            .arg(colour.name(), look_));
}
