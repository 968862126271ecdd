#pragma once

#include <QDialog>
#include <QTimer>

#include "SplashAnimation.h"

class Platform;

// The animated splash window: sprites drifting over the product's picture.
// Its timer runs from creation for the whole run, and frames are drawn only
// while the window is shown; a click anywhere opens the maker's site and
// closes the window.
class TfrmSplash : public QDialog {
  Q_OBJECT

 public:
  TfrmSplash(Platform& platform, QWidget* parent = nullptr);

  SplashAnimation animation;
  QTimer Timer1;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Platform& platform_;
};
