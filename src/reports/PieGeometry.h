#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "ChartView.h"

// A slice of the pie, in degrees counter-clockwise from three o'clock in the
// pie's own plane.
struct PieSlice {
  double start;
  double span;
  double middle() const { return start + span / 2; }
};

// Each value's share of the full turn, in the order given, the first from
// three o'clock. A value below zero has no share.
QList<PieSlice> pieSlices(const QList<double>& values);

// The pie as drawn: a disc of one true radius whose face is an ellipse as
// high as the elevation lets it be seen (a circle in the orthogonal view),
// and whose thickness shows as a side wall joining every rim point it hides
// to the same point moved by `wall`.
struct PieGeometry {
  QPointF centre;  // of the face
  double radius = 0;
  double height = 0;  // the face's vertical half-axis
  QPointF wall;

  QRectF face() const;
  QPointF rim(double degrees) const;
  bool wallShows(double degrees) const;
  // The rim point on the pie's outline: on the wall's far edge where the wall shows.
  QPointF outline(double degrees) const;
  // The outline's outward direction there, of length 1.
  QPointF normal(double degrees) const;
  QPainterPath faceOf(const PieSlice& slice) const;
  // The part of the side wall below or behind the slice; empty where none shows.
  QPainterPath wallOf(const PieSlice& slice) const;
  // All the pie covers, face and wall.
  QPainterPath silhouette() const;

 private:
  // The middle of the stretch of rim where the wall shows, which spans 180°.
  double wallMiddle() const;
};

// The largest pie the rectangle holds as the view sees it, keeping `margin`
// free on the left and right (its width) and above and below (its height).
PieGeometry fitPie(const QRectF& within, const ChartView& view, const QSizeF& margin);
