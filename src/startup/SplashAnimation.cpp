/*
 * setUp must run before tick. It converts the background, loads the sprite, seeds the generator
 * and places the five sprites. tick then erases, moves and redraws them in Buffer, which callers
 * read through buffer(). The same seed and images give the same motion.
 */
#include "SplashAnimation.h"

#include <QPainter>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;
}

// Sprite k moves n = k+1 pixels per tick on each axis in a random direction. Its scale starts at
// n/4, from 0.25 to 1.25, and sprites with an even k are mirrored.
bool SplashAnimation::setUp(const QImage& background, const QImage& sprite, unsigned seed) {
  Background = background.convertToFormat(QImage::Format_RGB888);
  const bool loaded = imageArray_.LoadBitmap(sprite);
  BW = Background.width();
  BH = Background.height();
  ZMax = BH;
  SW = imageArray_.width();
  SH = imageArray_.height();
  generator_.seed(seed);
  for (int k = 0; k < NumSprites; ++k) {
    const int n = k + 1;
    TSpriteState& s = sprites[k];
    // random(m) gives a value from 0 to m-1, so X starts within [SW, BW-SW) and Y within [SH,
    // BH-SH).
    s.X = SW + random(BW - 2 * SW);
    s.Y = SH + random(BH - 2 * SH);
    // Depth starts within [50, ZMax), the same range tick keeps it in.
    s.Z = random(ZMax - 50) + 50;
    s.DX = (2 * random(2) - 1) * n;
    s.DY = (2 * random(2) - 1) * n;
    s.DZ = (2 * random(2) - 1) * n;
    s.Angle = static_cast<float>(randomReal() * kTwoPi);
    s.Spin = newSpin();
    s.Scale = n / 4.0f;
    s.Mirrored = k % 2 == 0;
  }
  Buffer = Background.copy();
  return loaded;
}

// Example: a 30x40 sprite has a 50-pixel diagonal, so at scale 1 the radius is 25.
int SplashAnimation::radius(float scale) const {
  return static_cast<int>(std::sqrt(double(SW) * SW + double(SH) * SH) * scale / 2);
}

// Pixels outside the buffer are skipped, and so are pixels equal to the sprite's transparent
// colour.
void SplashAnimation::drawTransparent(const QImage& frame, int left, int top) {
  const QRgb transparent = imageArray_.transparentColour();
  for (int y = 0; y < frame.height(); ++y) {
    const int by = top + y;
    if (by < 0 || by >= BH) continue;
    for (int x = 0; x < frame.width(); ++x) {
      const int bx = left + x;
      if (bx < 0 || bx >= BW) continue;
      const QRgb colour = frame.pixel(x, y);
      if (colour != transparent) Buffer.setPixel(bx, by, colour);
    }
  }
}

void SplashAnimation::tick() {
  {
    QPainter painter(&Buffer);
    for (const TSpriteState& s : sprites) {
      const int r = radius(s.Scale);
      if (r != 0)
        painter.drawImage(QRect(s.X - r, s.Y - r, 2 * r, 2 * r), Background, QRect(s.X - r, s.Y - r, 2 * r, 2 * r));
    }
  }
  for (TSpriteState& s : sprites) {
    // Scale comes from depth: Z 100 gives 1, Z 200 gives 0.5.
    s.Scale = 100.0f / s.Z;
    const int r = radius(s.Scale);
    // A sprite may pass its edge by up to 8 pixels before it turns back.
    const auto bounce = [&](int& position, int& delta, int extent) {
      position += delta;
      // Example: with BW 640 and r 20, the upper limit is 628. A position of 630 is set back to
      // 628, its delta is reversed and the sprite gets a new spin.
      const int limit = position > extent - r + 8 ? extent - r + 8 : (position < r - 8 ? r - 8 : position);
      if (limit == position) return;
      delta = -delta;
      position = limit;
      s.Spin = newSpin();
    };
    bounce(s.X, s.DX, BW);
    bounce(s.Y, s.DY, BH);
    s.Z += s.DZ;
    // Depth is not clamped; only DZ reverses, so Z can end a step outside [50, ZMax] before it
    // comes back.
    if (s.Z > ZMax || s.Z < 50) {
      s.DZ = -s.DZ;
      s.Spin = newSpin();
    }
    s.Angle += s.Spin;
    // The angle is kept within 0 to 2π by one wrap per tick, which is enough because spin is below
    // 0.2.
    if (s.Angle > kTwoPi) s.Angle -= kTwoPi;
    if (s.Angle < 0) s.Angle += kTwoPi;
    if (r != 0) {
      // DrawRotated returns the frame's centre, so the sprite is drawn centred on its X, Y.
      const QPoint centre = imageArray_.DrawRotated(SpriteFrame, s.Mirrored, s.Scale, s.Angle);
      drawTransparent(SpriteFrame, s.X - centre.x(), s.Y - centre.y());
    }
  }
}
