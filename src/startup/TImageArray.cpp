/*
 * Holds a sprite as columns of pixels, either 8-bit palette indices or 24-bit values stored as
 * BGR, loaded from an image. DrawRotated builds a scaled, rotated and optionally mirrored copy.
 * The bottom-left pixel is the transparent colour, and every sample that falls outside the source
 * takes that pixel, so the corners of a rotated frame are transparent.
 */
#include "TImageArray.h"

#include <cmath>
#include <cstdlib>

namespace {

// Nearest integer, halves to the even neighbour.
int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// New columns get the current height. The width is kept as a 16-bit value.
void TImageArray::SetWidth(int n) {
  if (n == width_) return;
  columns8_.resize(static_cast<std::size_t>(n), std::vector<std::uint8_t>(static_cast<std::size_t>(height_)));
  columns24_.resize(static_cast<std::size_t>(n),
                    std::vector<std::array<std::uint8_t, 3>>(static_cast<std::size_t>(height_)));
  width_ = static_cast<std::int16_t>(n);
}

// Every column of both layouts is resized, including the layout not in use.
void TImageArray::SetHeight(int n) {
  if (n == height_) return;
  for (auto& column : columns8_) column.resize(static_cast<std::size_t>(n));
  for (auto& column : columns24_) column.resize(static_cast<std::size_t>(n));
  height_ = static_cast<std::int16_t>(n);
}

bool TImageArray::LoadBitmap(const QImage& bitmap) {
  // Other formats return false and leave the stored image as it was.
  if (bitmap.format() != QImage::Format_Indexed8 && bitmap.format() != QImage::Format_RGB888) return false;
  format_ = bitmap.format() == QImage::Format_Indexed8 ? PixelFormat::Bit8 : PixelFormat::Bit24;
  SetWidth(bitmap.width());
  SetHeight(bitmap.height());
  // The transparent colour is read from the bottom-left pixel.
  transparent_ = bitmap.pixel(0, bitmap.height() - 1);
  for (int row = 0; row < height_; ++row) {
    const uchar* line = bitmap.constScanLine(row);
    for (int column = 0; column < width_; ++column) {
      if (format_ == PixelFormat::Bit8) {
        columns8_[column][row] = line[column];
      } else {
        const uchar* rgb = line + 3 * column;
        // The RGB888 line is stored reversed as B, G, R; put reverses it again on output.
        columns24_[column][row] = {rgb[2], rgb[1], rgb[0]};
      }
    }
  }
  if (format_ == PixelFormat::Bit8) palette_ = bitmap.colorTable();
  return true;
}

QPoint TImageArray::DrawRotated(QImage& target, bool mirrored, float scale, float angle) const {
  const float sn = std::sin(angle);
  const float cs = std::cos(angle);
  const float inv = 1.0f / scale;
  const int w = width_;
  const int h = height_;
  // The output box is the bounding box of the rotated, scaled sprite. Example: w 40, h 20, scale 1
  // and angle π/2 give 20x40.
  const int newWidth = std::abs(roundEven(double(h) * sn * scale)) + std::abs(roundEven(double(w) * cs * scale));
  const int newHeight = std::abs(roundEven(double(w) * sn * scale)) + std::abs(roundEven(double(h) * cs * scale));
  target = QImage(newWidth, newHeight, format_ == PixelFormat::Bit8 ? QImage::Format_Indexed8 : QImage::Format_RGB888);
  if (format_ == PixelFormat::Bit8) target.setColorTable(palette_);
  // An empty sprite yields a blank frame of the computed size.
  if (w == 0 || h == 0) return {newWidth / 2, newHeight / 2};

  const auto put = [&](int i, int g, int c, int r) {
    const bool inside = c >= 0 && c <= w - 1 && r >= 0 && r <= h - 1;
    if (format_ == PixelFormat::Bit8) {
      // Samples outside the source take the bottom-left pixel, which is the transparent colour.
      target.scanLine(g)[i] = inside ? columns8_[c][r] : columns8_[0][h - 1];
    } else {
      const auto& bgr = inside ? columns24_[c][r] : columns24_[0][h - 1];
      uchar* rgb = target.scanLine(g) + 3 * i;
      rgb[0] = bgr[2];
      rgb[1] = bgr[1];
      rgb[2] = bgr[0];
    }
  };
  for (int g = 0; g < newHeight; ++g) {
    for (int i = newWidth - 1; i >= 0; --i) {
      int c;
      int r;
      if (angle != 0) {
        // u and v are doubled offsets from the frame's centre, so an even size centres between
        // pixels without fractions. The inverse rotation scaled by 1/scale then maps them back to
        // a source column and row.
        const int u = 2 * i - (newWidth - 1);
        const int v = 2 * g - (newHeight - 1);
        c = (w + roundEven(double(inv) * (double(cs) * u - double(sn) * v)) - 1) / 2;
        r = (h + roundEven(double(inv) * (double(sn) * u + double(cs) * v)) - 1) / 2;
      } else {
        // Without rotation this is plain nearest-neighbour scaling, clamped to the last column and
        // row.
        c = std::min(static_cast<int>(double(inv) * i), w - 1);
        r = std::min(static_cast<int>(double(inv) * g), h - 1);
      }
      // Mirroring flips the source column, so the image is reversed before it is rotated.
      if (mirrored) c = w - c - 1;
      put(i, g, c, r);
    }
  }
  // The returned point is the frame's centre, which callers use to align the sprite.
  return {newWidth / 2, newHeight / 2};
}
