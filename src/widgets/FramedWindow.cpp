#include "FramedWindow.h"

#include <QPixmap>

FramedWindow::FramedWindow(const QString& tile, QSize minimum, int verticalShift, QWidget* parent)
    : QWidget(parent), verticalShift_(verticalShift) {
  setMinimumSize(minimum);
  QPalette palette = this->palette();
  palette.setBrush(QPalette::Window, QBrush(QPixmap(tile)));
  setPalette(palette);
  setAutoFillBackground(true);
}

void FramedWindow::addCentredFrame(QWidget* frame) {
  frames_.append(frame);
  centreFrames();
}

void FramedWindow::resizeEvent(QResizeEvent* event) {
  centreFrames();
  QWidget::resizeEvent(event);
}

void FramedWindow::centreFrames() {
  const QSize outer = frameGeometry().size().expandedTo(size());
  for (QWidget* frame : frames_)
    frame->move(outer.width() / 2 - frame->width() / 2 - 8, outer.height() / 2 - frame->height() / 2 - verticalShift_);
}
