/*
 * Makes a sunken panel frame, owned by parent, at geometry.
 */
#include "Bevel.h"

#include <QFrame>

QFrame* bevel(QWidget* parent, const QRect& geometry) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setGeometry(geometry);
  return frame;
}
