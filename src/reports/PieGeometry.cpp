/*
 * Models a tilted 3-D pie as an elliptical face, radius across and height down around centre, and
 * a wall that joins it to a bottom face shifted by the vector wall. pieSlices splits 360° among
 * the values; fitPie sizes the ellipse and the wall for the view and the margin left for marks.
 * faceOf, wallOf and silhouette build the paths to paint or to test, and outline and normal give
 * each mark its anchor and direction. Angles are in degrees, counter-clockwise from the right as
 * seen on screen.
 */
#include "PieGeometry.h"

#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cmath>

QList<PieSlice> pieSlices(const QList<double>& values) {
  double total = 0;
  for (const double value : values) total += std::max(value, 0.0);
  QList<PieSlice> slices;
  double start = 0;
  for (const double value : values) {
    // A negative value counts as zero, and with an empty or all-zero total every span is 0; values
    // 1 and 3 give spans of 90 and 270.
    const double span = total > 0 ? 360 * std::max(value, 0.0) / total : 0;
    slices.append({start, span});
    start += span;
  }
  return slices;
}

QRectF PieGeometry::face() const { return {centre.x() - radius, centre.y() - height, 2 * radius, 2 * height}; }

QPointF PieGeometry::rim(double degrees) const {
  const double angle = qDegreesToRadians(degrees);
  // The sine is negated because screen y grows downwards, so 90° is the top of the face.
  return centre + QPointF(radius * std::cos(angle), -height * std::sin(angle));
}

double PieGeometry::wallMiddle() const {
  // The wall shows where the rim's outward normal leans towards it.
  return qRadiansToDegrees(std::atan2(-wall.y() / height, wall.x() / radius));
}

// The wall shows over the half-turn within 90° on either side of wallMiddle.
bool PieGeometry::wallShows(double degrees) const { return std::cos(qDegreesToRadians(degrees - wallMiddle())) > 0; }

QPointF PieGeometry::outline(double degrees) const { return wallShows(degrees) ? rim(degrees) + wall : rim(degrees); }

QPointF PieGeometry::normal(double degrees) const {
  const double angle = qDegreesToRadians(degrees);
  // The ellipse's outward normal is its gradient (cos/radius, −sin/height), scaled here to unit
  // length.
  const QPointF outward(std::cos(angle) / radius, -std::sin(angle) / height);
  return outward / std::hypot(outward.x(), outward.y());
}

QPainterPath PieGeometry::faceOf(const PieSlice& slice) const {
  QPainterPath path;
  // A whole pie is drawn as the ellipse alone, without a line from the centre.
  if (slice.span >= 360) {
    path.addEllipse(face());
    return path;
  }
  path.moveTo(centre);
  path.arcTo(face(), slice.start, slice.span);
  path.closeSubpath();
  return path;
}

QPainterPath PieGeometry::wallOf(const PieSlice& slice) const {
  QPainterPath path;
  const double middle = wallMiddle();
  // The slice lies within one turn, the stretch where the wall shows may
  // reach into the turn before or after it.
  for (const double turn : {-360.0, 0.0, 360.0}) {
    // With the middle at −90 and a slice from 200 to 300, only the turn of +360 overlaps, from 180
    // to 360, so the wall runs from 200 to 300.
    const double from = std::max(slice.start, middle - 90 + turn);
    const double to = std::min(slice.start + slice.span, middle + 90 + turn);
    if (to <= from) continue;
    path.moveTo(rim(from));
    path.arcTo(face(), from, to - from);
    path.lineTo(rim(to) + wall);
    // Back along the bottom face's arc in reverse, to close the stretch of wall.
    path.arcTo(face().translated(wall), to, from - to);
    path.closeSubpath();
  }
  return path;
}

QPainterPath PieGeometry::silhouette() const {
  QPainterPath top;
  top.addEllipse(face());
  QPainterPath bottom;
  bottom.addEllipse(face().translated(wall));
  const double middle = wallMiddle();
  QPainterPath band;
  // The band joins both ellipses between the rim points a quarter turn either side of wallMiddle.
  band.addPolygon(QPolygonF({rim(middle - 90), rim(middle + 90), rim(middle + 90) + wall, rim(middle - 90) + wall}));
  band.closeSubpath();
  return top.united(bottom).united(band);
}

PieGeometry fitPie(const QRectF& within, const ChartView& view, const QSizeF& margin) {
  PieGeometry pie;
  double squash = 1;
  if (view.orthogonal) {
    pie.wall = view.recession(within.size());
  } else {
    // Seen from above at that angle the face shortens to its sine and the
    // wall to its cosine.
    const double above = qDegreesToRadians(360 - view.elevation);
    squash = std::sin(above);
    pie.wall = QPointF(0, view.depth(within.size()) * std::cos(above));
  }
  // Half the width left once the margins on both sides and the wall's sideways reach are taken
  // off.
  const double across = (within.width() - 2 * margin.width() - std::abs(pie.wall.x())) / 2;
  // Divided by twice the squash because the face is only radius times squash tall; at the default
  // 315° elevation the squash is about 0.71.
  const double down = (within.height() - 2 * margin.height() - std::abs(pie.wall.y())) / (2 * squash);
  // At least one pixel, so a cramped area still gets a pie.
  pie.radius = std::max(1.0, std::min(across, down));
  pie.height = pie.radius * squash;
  // The centre moves back by half the wall, so face and wall together sit in the middle of the
  // rectangle.
  pie.centre = within.center() - pie.wall / 2;
  return pie;
}
