/*
 * Tests TImageArray, which loads 8- or 24-bit pictures and draws them scaled, turned and
 * optionally mirrored into a new image. It also tests SplashAnimation, which sets up sprites from
 * a seed and moves and draws them on each tick. The gradient helper gives the small test pictures
 * distinct pixel colours, so comparisons show where each source pixel landed.
 */
#include <QtTest>
#include <cmath>

#include "SplashAnimation.h"
#include "TImageArray.h"

namespace {

// A 24-bit picture whose columns are told apart by their red and rows by
// their green; the bottom-left pixel, the transparent colour, is pure blue.
QImage gradient(int width, int height) {
  QImage image(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(10 + 20 * x, 10 + 20 * y, 100));
  // The loader reads its transparent colour from this bottom-left pixel.
  image.setPixel(0, height - 1, qRgb(0, 0, 255));
  return image;
}

}  // namespace

class TestSplash : public QObject {
  Q_OBJECT

 private slots:
  void loadsOnly8And24BitPictures() {
    TImageArray array;
    QCOMPARE(array.format(), TImageArray::PixelFormat::Bit24);
    // A 32-bit picture with alpha is refused and leaves the array empty.
    QVERIFY(!array.LoadBitmap(QImage(4, 4, QImage::Format_ARGB32)));
    QCOMPARE(array.width(), 0);
    QVERIFY(array.LoadBitmap(gradient(4, 3)));
    QCOMPARE(array.width(), 4);
    QCOMPARE(array.height(), 3);
    QCOMPARE(array.transparentColour(), qRgb(0, 0, 255));
    // For an indexed picture, the transparent colour is the palette entry of its bottom-left
    // pixel; since every pixel is index 1, that is the second entry.
    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
    indexed.fill(1);
    QVERIFY(array.LoadBitmap(indexed));
    QCOMPARE(array.format(), TImageArray::PixelFormat::Bit8);
    QCOMPARE(array.transparentColour(), qRgb(4, 5, 6));
  }

  void sizesOfTheTurnedPicture_data() {
    QTest::addColumn<float>("scale");
    QTest::addColumn<float>("angle");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("centre");
    // The returned centre is the integer half of each side: 108/2 = 54, 27/2 = 13, 15/2 = 7.
    QTest::newRow("as it is") << 1.0f << 0.0f << QSize(108, 60) << QPoint(54, 30);
    QTest::newRow("double") << 2.0f << 0.0f << QSize(216, 120) << QPoint(108, 60);
    // A quarter turn swaps width and height.
    QTest::newRow("quarter turn") << 1.0f << float(M_PI / 2) << QSize(60, 108) << QPoint(30, 54);
    QTest::newRow("half turn") << 1.0f << float(M_PI) << QSize(108, 60) << QPoint(54, 30);
    // 60 sin 30 = 30, 108 cos 30 = 93.53; 108 sin 30 = 54, 60 cos 30 = 51.96
    QTest::newRow("thirty degrees") << 1.0f << float(M_PI / 6) << QSize(124, 106) << QPoint(62, 53);
    QTest::newRow("quarter size, a half rounds to even") << 0.25f << 0.0f << QSize(27, 15) << QPoint(13, 7);
  }
  void sizesOfTheTurnedPicture() {
    QFETCH(float, scale);
    QFETCH(float, angle);
    QFETCH(QSize, size);
    QFETCH(QPoint, centre);
    TImageArray array;
    QVERIFY(array.LoadBitmap(gradient(108, 60)));
    QImage target;
    // DrawRotated sizes the target itself and returns the centre of the drawn picture.
    QCOMPARE(array.DrawRotated(target, false, scale, angle), centre);
    QCOMPARE(target.size(), size);
    QCOMPARE(target.format(), QImage::Format_RGB888);
  }

  void angleZeroScalesWithoutFill_data() {
    QTest::addColumn<float>("scale");
    QTest::newRow("smaller") << 0.7f;
    QTest::newRow("same") << 1.0f;
    QTest::newRow("larger") << 2.6f;
  }
  void angleZeroScalesWithoutFill() {
    QFETCH(float, scale);
    TImageArray array;
    const QImage source = gradient(5, 4);
    QVERIFY(array.LoadBitmap(source));
    QImage target;
    array.DrawRotated(target, false, scale, 0.0f);
    for (int y = 0; y < target.height(); ++y)
      for (int x = 0; x < target.width(); ++x)
        QCOMPARE(target.pixel(x, y), source.pixel(int(x / scale), int(y / scale)));
  }

  void mirrorsLeftToRight() {
    TImageArray array;
    const QImage source = gradient(5, 4);
    QVERIFY(array.LoadBitmap(source));
    QImage plain;
    QImage mirrored;
    array.DrawRotated(plain, false, 1.0f, 0.0f);
    array.DrawRotated(mirrored, true, 1.0f, 0.0f);
    QCOMPARE(mirrored, plain.mirrored(true, false));
  }

  // Half a turn at scale 1 shows the picture upside down and mirrored.
  void halfTurnShowsThePictureUpsideDown() {
    TImageArray array;
    const QImage source = gradient(6, 4);
    QVERIFY(array.LoadBitmap(source));
    QImage target;
    array.DrawRotated(target, false, 1.0f, float(M_PI));
    QCOMPARE(target.size(), source.size());
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) QCOMPARE(target.pixel(x, y), source.pixel(5 - x, 3 - y));
  }

  void setUpAndOneTick() {
    QImage background(597, 362, QImage::Format_RGB888);
    background.fill(Qt::darkBlue);
    QImage sprite = gradient(108, 60);
    SplashAnimation animation;
    // A fixed seed, 42, makes the starting positions repeatable.
    QVERIFY(animation.setUp(background, sprite, 42));
    const auto before = animation.sprites;
    for (int k = 0; k < SplashAnimation::NumSprites; ++k) {
      const TSpriteState& s = before[k];
      const int n = k + 1;
      // Sprite k, with n = k + 1, starts at least one sprite size from each edge, moves n per step
      // on every axis in either direction, and starts at scale n/4. Even-indexed sprites are
      // mirrored.
      QVERIFY(s.X >= 108 && s.X < 597 - 108);
      QVERIFY(s.Y >= 60 && s.Y < 362 - 60);
      QVERIFY(s.Z >= 50 && s.Z < 362);
      QCOMPARE(std::abs(s.DX), n);
      QCOMPARE(std::abs(s.DY), n);
      QCOMPARE(std::abs(s.DZ), n);
      QVERIFY(s.Angle >= 0 && s.Angle < 6.2832f);
      QVERIFY(s.Spin >= -0.2f && s.Spin < 0.2f);
      QCOMPARE(s.Scale, n / 4.0f);
      QCOMPARE(s.Mirrored, k % 2 == 0);
    }
    // The 108×60 sprite's diagonal is about 123.5; half of that times 1.25 is 77.2, giving 77.
    QCOMPARE(animation.radius(1.25f), 77);  // half of the diagonal 123.5, scaled
    animation.tick();
    for (int k = 0; k < SplashAnimation::NumSprites; ++k) {
      const TSpriteState& b = before[k];
      const TSpriteState& s = animation.sprites[k];
      // After a tick, the scale follows the previous depth: 100 divided by the old Z.
      QCOMPARE(s.Scale, 100.0f / b.Z);
      const int r = animation.radius(s.Scale);
      // X advances by DX unless it passed an edge by more than r − 8 px, where the sprite bounces;
      // only sprites that did not bounce are checked exactly.
      const bool bouncedX = b.X + b.DX > 597 - r + 8 || b.X + b.DX < r - 8;
      if (!bouncedX) QCOMPARE(s.X, b.X + b.DX);
      QCOMPARE(s.Z, b.Z + b.DZ);
      // When the spin is unchanged, the angle advances by the spin and is wrapped into the range 0
      // to 2π.
      if (s.Spin == b.Spin) QVERIFY(std::abs(s.Angle - std::fmod(b.Angle + b.Spin + 6.2831853f, 6.2831853f)) < 1e-4);
    }
    // Every sprite has been drawn on the buffer around its centre.
    for (const TSpriteState& s : animation.sprites)
      QVERIFY(animation.buffer().pixel(s.X, s.Y) != QColor(Qt::darkBlue).rgb());
  }
};

// No application object is created, since only images are used.
QTEST_APPLESS_MAIN(TestSplash)
#include "tst_splash.moc"
