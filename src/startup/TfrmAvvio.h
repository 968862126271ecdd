#pragma once

#include "FramedWindow.h"

class Platform;
class PictureButton;
class QLabel;
class QMovie;

// The start screen: the hub that leads to the register and the summary, the
// guide, the information and splash windows, and the maker's site.
class TfrmAvvio : public FramedWindow {
  Q_OBJECT

 public:
  explicit TfrmAvvio(Platform& platform, QWidget* parent = nullptr);

  QWidget* grpContainer = nullptr;
  PictureButton* imgInfo = nullptr;
  PictureButton* imgGuida = nullptr;
  PictureButton* btnCrea = nullptr;
  PictureButton* titCrea = nullptr;
  PictureButton* btnAccedi = nullptr;
  PictureButton* titAccedi = nullptr;
  QLabel* lblWeb = nullptr;
  PictureButton* imgCopyright = nullptr;
  QLabel* imgAnimata = nullptr;
  PictureButton* imgEsci = nullptr;

 signals:
  void registerRequested();
  void summaryRequested();
  void infoRequested();
  void splashRequested();
  void guideRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void lblWebClick();

  Platform& platform_;
  QMovie* strip_ = nullptr;
};
