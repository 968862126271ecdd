#include "ChartMarks.h"

#include <algorithm>

namespace {

// Boxes of the given heights, wanted at the given tops (in rising order),
// moved apart by at least kMarkGap and kept between top and bottom: each run
// of boxes that would meet sits as a stack where its boxes want it on
// average.
QList<double> spreadApart(const QList<double>& wanted, const QList<double>& heights, double top, double bottom) {
  struct Stack {
    int first;
    int count;
    double height;
    double wantedSum;  // of each box's wanted top less its place in the stack
    double top;
  };
  QList<Stack> stacks;
  for (int i = 0; i < wanted.size(); ++i) {
    stacks.append({i, 1, heights[i], wanted[i], 0});
    for (;;) {
      Stack& last = stacks.last();
      last.top = std::clamp(last.wantedSum / last.count, top, std::max(top, bottom - last.height));
      if (stacks.size() < 2) break;
      const Stack& before = stacks[stacks.size() - 2];
      if (before.top + before.height + kMarkGap <= last.top) break;
      const double shift = before.height + kMarkGap;
      Stack merged = before;
      merged.count += last.count;
      merged.height += kMarkGap + last.height;
      merged.wantedSum += last.wantedSum - last.count * shift;
      stacks.removeLast();
      stacks.last() = merged;
    }
  }
  QList<double> tops;
  for (const Stack& stack : stacks) {
    double y = stack.top;
    for (int i = stack.first; i < stack.first + stack.count; ++i) {
      tops.append(y);
      y += heights[i] + kMarkGap;
    }
  }
  return tops;
}

// How far the shape reaches left and right within the rows; empty where it does not reach them.
QRectF reachWithin(const QPainterPath& shape, const QRectF& rows) {
  QPainterPath strip;
  strip.addRect(rows);
  return shape.intersected(strip).boundingRect();
}

}  // namespace

QList<ChartMark> pieMarks(const PieGeometry& pie, const QList<PieSlice>& slices, const QList<QSizeF>& sizes,
                          const QRectF& within) {
  QList<ChartMark> marks;
  QList<bool> onRight;
  for (int i = 0; i < slices.size(); ++i) {
    if (slices[i].span <= 0) continue;
    const double middle = slices[i].middle();
    const QPointF anchor = pie.outline(middle);
    const QPointF joint = anchor + kConnector * pie.normal(middle);
    const bool right = pie.normal(middle).x() >= 0;
    const QSizeF& size = sizes[i];
    const QRectF box(QPointF(right ? joint.x() : joint.x() - size.width(), joint.y() - size.height() / 2), size);
    marks.append({i, box, QLineF(anchor, joint)});
    onRight.append(right);
  }
  const QPainterPath covered = pie.silhouette();
  for (const bool right : {true, false}) {
    QList<int> side;
    for (int m = 0; m < marks.size(); ++m)
      if (onRight[m] == right) side.append(m);
    std::sort(side.begin(), side.end(), [&](int a, int b) { return marks[a].box.top() < marks[b].box.top(); });
    QList<double> wanted;
    QList<double> heights;
    for (const int m : side) {
      wanted.append(marks[m].box.top());
      heights.append(marks[m].box.height());
    }
    const QList<double> tops = spreadApart(wanted, heights, within.top(), within.bottom());
    for (int k = 0; k < side.size(); ++k) {
      ChartMark& mark = marks[side[k]];
      if (tops[k] == mark.box.top()) continue;
      // Moved off its place, the box keeps as clear of the pie as its
      // connector would have kept it, and no nearer the middle.
      const QPointF joint = mark.connector.p2();
      mark.box.moveTop(tops[k]);
      const QRectF reach =
          reachWithin(covered, QRectF(within.left(), mark.box.top(), within.width(), mark.box.height()));
      if (right)
        mark.box.moveLeft(reach.isEmpty() ? joint.x() : std::max(joint.x(), reach.right() + kConnector));
      else
        mark.box.moveRight(reach.isEmpty() ? joint.x() : std::min(joint.x(), reach.left() - kConnector));
      mark.connector.setP2(QPointF(right ? mark.box.left() : mark.box.right(),
                                   std::clamp(joint.y(), mark.box.top(), mark.box.bottom())));
    }
  }
  return marks;
}

QList<ChartMark> barMarks(const QList<BarShape>& bars, const QList<QSizeF>& sizes, const QRectF& within) {
  QList<ChartMark> marks;
  for (int i = 0; i < bars.size(); ++i) {
    const QPointF anchor = bars[i].topMiddle();
    QRectF box(QPointF(anchor.x() - sizes[i].width() / 2, anchor.y() - kConnector - sizes[i].height()), sizes[i]);
    if (box.left() < within.left()) box.moveLeft(within.left());
    if (box.right() > within.right()) box.moveRight(within.right());
    // Half the gap each side, so a box set exactly a gap apart no longer meets.
    const auto meets = [&](const ChartMark& other) {
      return box.adjusted(-kMarkGap / 2, -kMarkGap / 2, kMarkGap / 2, kMarkGap / 2).intersects(other.box);
    };
    for (auto other = std::find_if(marks.begin(), marks.end(), meets); other != marks.end();
         other = std::find_if(marks.begin(), marks.end(), meets))
      box.moveBottom(other->box.top() - kMarkGap);
    marks.append({i, box, QLineF(anchor, QPointF(anchor.x(), box.bottom()))});
  }
  return marks;
}
