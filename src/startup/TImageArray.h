#pragma once

#include <QImage>
#include <QPoint>
#include <QVector>
#include <array>
#include <cstdint>
#include <vector>

// A picture kept as columns of pixels, drawn turned by any angle, scaled by
// any factor and optionally mirrored. It reads its own columns while drawing,
// never a bitmap.
class TImageArray {
 public:
  enum class PixelFormat { Bit8, Bit24 };

  // Copies an 8-bit (indexed) or 24-bit picture; false for any other kind,
  // leaving the picture as it was.
  bool LoadBitmap(const QImage& bitmap);

  // Renders into target, resized to the turned picture's bounding size, and
  // returns where the picture's centre falls in it. Pixels outside the
  // picture get its transparent colour.
  QPoint DrawRotated(QImage& target, bool mirrored, float scale, float angle) const;

  int width() const { return width_; }
  int height() const { return height_; }
  PixelFormat format() const { return format_; }
  // The colour of the bottom-left pixel.
  QRgb transparentColour() const { return transparent_; }

 private:
  void SetWidth(int n);
  void SetHeight(int n);

  std::int16_t width_ = 0;
  std::int16_t height_ = 0;
  PixelFormat format_ = PixelFormat::Bit24;
  QRgb transparent_ = 0;
  std::vector<std::vector<std::uint8_t>> columns8_;
  std::vector<std::vector<std::array<std::uint8_t, 3>>> columns24_;  // blue, green, red
  QVector<QRgb> palette_;
};
