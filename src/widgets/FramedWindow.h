#pragma once

#include <QList>
#include <QWidget>

// A full-screen window: a tiled background and fixed-size working frames
// that stay centred as the window changes size.
class FramedWindow : public QWidget {
 public:
  FramedWindow(const QString& tile, QSize minimum, int verticalShift, QWidget* parent = nullptr);

 protected:
  // Frames re-centred on every resize: left = W/2 - w/2 - 8, top = H/2 - h/2 - shift.
  void addCentredFrame(QWidget* frame);
  void resizeEvent(QResizeEvent* event) override;

 private:
  void centreFrames();
  QList<QWidget*> frames_;
  int verticalShift_;
};
