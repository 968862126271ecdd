#pragma once

#include <QAbstractButton>
#include <QSvgRenderer>

// A button drawn entirely by its picture, lighter while the mouse is on it.
class PictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  PictureButton(const QString& picture, QWidget* parent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QSvgRenderer renderer_;
  bool hovered_ = false;
};
