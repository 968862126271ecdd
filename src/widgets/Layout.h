#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class PictureButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Windows are laid out at fixed positions inside their working frames.
namespace layout {

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry, const QString& style = QString());
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
              const QString& style = QString());
// A hidden label that holds a working value as its text.
QLabel* hiddenLabel(QWidget* parent, const QString& name);
// A label whose value text is always shown whole (see FittingLabel).
QLabel* valueLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& style);
PictureButton* picture(QWidget* parent, const QString& name, const QString& resource, const QRect& geometry);
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
QComboBox* comboBox(QWidget* parent, const QString& name, const QStringList& items, const QRect& geometry);
QFrame* frame(QWidget* parent, const QString& name, const QRect& geometry, const QString& style);
// An edit box of the given maximum length, pale green and yellow while focused.
QLineEdit* editBox(QWidget* parent, const QString& name, int maxLength, const QRect& geometry);

// A fixed-size window with only a close box, on a plain background.
void fixedWindow(QWidget* window, const QString& name, const QString& title, QSize size, const QColor& background);

// Places a fixed-size window in the middle of its screen, at the same place
// at every showing.
void centreOnScreen(QWidget* window);

}  // namespace layout
