#include "TfrmSplash.h"

#include <QDateTime>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

#include "Layout.h"
#include "MakerContacts.h"
#include "Platform.h"

namespace {

// The artwork as the bitmaps the animation works on; drawn without
// antialiasing so the sprite's transparent colour leaves no fringe.
QImage bitmapOf(const QString& picture, QSize size) {
  QImage image(size, QImage::Format_RGB888);
  image.fill(Qt::black);
  QPainter painter(&image);
  QSvgRenderer(picture).render(&painter);
  return image;
}

}  // namespace

TfrmSplash::TfrmSplash(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
  layout::fixedWindow(this, "TfrmSplash", QString("Contalia - %1").arg(maker::kName), QSize(600, 368), Qt::black);
  setCursor(Qt::PointingHandCursor);
  setToolTip("  Visita il sito Internet dell'autore ");

  if (!animation.setUp(bitmapOf(":/pictures/splash_sfondo.svg", QSize(597, 362)),
                       bitmapOf(":/pictures/sprite.svg", QSize(108, 60)),
                       static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch())))
    platform_.message("only 8 bit and 24 bit bitmaps are allowed");
  // The timer runs for the whole program; frames are composed only while
  // someone can see them, so a program that waits costs nothing.
  connect(&Timer1, &QTimer::timeout, this, [this] {
    if (!isVisible()) return;
    animation.tick();
    update();
  });
  pace();
}

void TfrmSplash::pace() {
  Timer1.setTimerType(isVisible() ? Qt::CoarseTimer : Qt::VeryCoarseTimer);
  Timer1.start(isVisible() ? 50 : 1000);
}

void TfrmSplash::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  pace();
}

void TfrmSplash::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  pace();
}

void TfrmSplash::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, animation.buffer()); }

void TfrmSplash::mouseReleaseEvent(QMouseEvent*) {
  {
    BusyCursor busy(platform_);
    platform_.openUrl(QUrl(maker::kWebAddress));
  }
  close();
}
