#pragma once

#include <QLabel>

// A value label whose text is always shown whole: a text wider than the
// label is drawn in a smaller font until it fits (the largest positions and
// totals an archive can hold).
class FittingLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;
  // The font the text is drawn in now.
  QFont fittedFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
