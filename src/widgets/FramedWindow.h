#pragma once

#include <QList>
#include <QWidget>

// A full-screen window: a tiled background and fixed-size working frames
// that stay centred as the window changes size. Closing it only hides it,
// and says so: the program decides what comes next.
class FramedWindow : public QWidget {
  Q_OBJECT

 public:
  FramedWindow(const QString& tile, QSize minimum, QPoint shift, QWidget* parent = nullptr);

 signals:
  void closed();

 protected:
  // Frames re-centred on every resize: left = W/2 - w/2 - shift.x, top = H/2 - h/2 - shift.y,
  // from the window's outer size.
  void addCentredFrame(QWidget* frame);
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void centreFrames();
  QList<QWidget*> frames_;
  QPoint shift_;
};
