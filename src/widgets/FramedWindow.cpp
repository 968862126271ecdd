/*
 * Keeps fixed-size frames centred in a tiled window: each frame added is centred at once and again
 * on every resize, from the window's outer size less the shift.
 */
#include "FramedWindow.h"

#include <QCloseEvent>
#include <QPixmap>

FramedWindow::FramedWindow(const QString& tile, QSize minimum, QPoint shift, QWidget* parent)
    : QWidget(parent), shift_(shift) {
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

void FramedWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

void FramedWindow::centreFrames() {
  // With an outer size of 1024 x 768, a 600 x 400 frame and a shift of (0, 20), the frame goes to
  // 512 - 300 - 0 = 212 across and 384 - 200 - 20 = 164 down.
  const QSize outer = frameGeometry().size().expandedTo(size());
  for (QWidget* frame : frames_)
    frame->move(outer.width() / 2 - frame->width() / 2 - shift_.x(),
                outer.height() / 2 - frame->height() / 2 - shift_.y());
}
