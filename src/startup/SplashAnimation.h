#pragma once

#include <QImage>
#include <array>
#include <random>

#include "TImageArray.h"

struct TSpriteState {
  int X, Y, Z;
  int DX, DY, DZ;
  float Angle;
  float Spin;
  float Scale;
  bool Mirrored;
};

// Five copies of a sprite drifting over a background: they bounce off the
// edges, turn, and grow or shrink as they move in depth. Each frame is
// composed in an off-screen buffer, restoring only the squares around the
// sprites from the background.
class SplashAnimation {
 public:
  static constexpr int NumSprites = 5;

  // False when the sprite is neither 8-bit nor 24-bit; it then stays empty.
  bool setUp(const QImage& background, const QImage& sprite, unsigned seed);
  // Erases, moves and draws every sprite.
  void tick();

  const QImage& buffer() const { return Buffer; }
  std::array<TSpriteState, NumSprites> sprites{};
  // Half the diagonal of the sprite drawn at this scale.
  int radius(float scale) const;

 private:
  int random(int m) { return std::uniform_int_distribution<int>(0, m - 1)(generator_); }
  double randomReal() { return std::uniform_real_distribution<double>(0.0, 1.0)(generator_); }
  float newSpin() { return static_cast<float>(randomReal() * 0.4 - 0.2); }
  void drawTransparent(const QImage& frame, int left, int top);

  TImageArray imageArray_;
  int BW = 0, BH = 0, ZMax = 0, SW = 0, SH = 0;
  QImage SpriteFrame;
  QImage Buffer;
  QImage Background;
  std::mt19937 generator_;
};
