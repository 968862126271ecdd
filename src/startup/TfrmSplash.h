#pragma once

#include <QDialog>
#include <QTimer>

#include "SplashAnimation.h"

class Platform;

// The animated splash window: sprites drifting over the product's picture.
// Its timer runs from creation for the whole run, and frames are drawn only
// while the window is shown; out of sight the timer only idles, once a
// second. A click anywhere opens the maker's site and closes the window.
class TfrmSplash : public QDialog {
  Q_OBJECT

 public:
  TfrmSplash(Platform& platform, QWidget* parent = nullptr);

  SplashAnimation animation;
  QTimer Timer1;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Every 50 ms while the window can be seen: twenty wake-ups a second cost
  // an idle program a fifth of a per cent of a core.
  void pace();

  Platform& platform_;
};
