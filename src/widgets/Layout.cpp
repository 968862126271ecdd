/*
 * Builders that create a widget under its parent, give it its object name, fixed geometry and
 * optional style, and return it ready for placing; the window helpers give a window its fixed
 * size, title bar with only a close box and background colour, and put it in the middle of its
 * screen.
 */
#include "Layout.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "EditBoxes.h"
#include "FittingLabel.h"
#include "PictureButton.h"

namespace layout {

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry, const QString& style) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  if (!style.isEmpty()) label->setStyleSheet(style);
  return label;
}

// The named form builds on the unnamed one and only adds the object name.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QString& style) {
  QLabel* made = label(parent, text, geometry, style);
  made->setObjectName(name);
  return made;
}

// An empty rectangle and no text: the label is never meant to be seen, only read.
QLabel* hiddenLabel(QWidget* parent, const QString& name) {
  QLabel* made = label(parent, name, QString(), QRect());
  made->hide();
  return made;
}

// A FittingLabel handed back as a plain QLabel, so callers set its text like any other label.
QLabel* valueLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& style) {
  auto* made = new FittingLabel(parent);
  made->setObjectName(name);
  made->setGeometry(geometry);
  made->setStyleSheet(style);
  return made;
}

PictureButton* picture(QWidget* parent, const QString& name, const QString& resource, const QRect& geometry) {
  auto* button = new PictureButton(resource, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  return button;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  auto* made = new QPushButton(text, parent);
  made->setObjectName(name);
  made->setGeometry(geometry);
  return made;
}

QComboBox* comboBox(QWidget* parent, const QString& name, const QStringList& items, const QRect& geometry) {
  auto* made = new QComboBox(parent);
  made->setObjectName(name);
  made->addItems(items);
  made->setGeometry(geometry);
  return made;
}

QFrame* frame(QWidget* parent, const QString& name, const QRect& geometry, const QString& style) {
  auto* made = new QFrame(parent);
  made->setObjectName(name);
  made->setGeometry(geometry);
  // The selector names this frame alone, so its style does not cascade to the widgets placed
  // inside it.
  made->setStyleSheet(QString("QFrame#%1 { %2 }").arg(name, style));
  return made;
}

QLineEdit* editBox(QWidget* parent, const QString& name, int maxLength, const QRect& geometry) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaxLength(maxLength);
  box->setGeometry(geometry);
  editbox::paintFocusColours(box);
  return box;
}

void fixedWindow(QWidget* window, const QString& name, const QString& title, QSize size, const QColor& background) {
  window->setObjectName(name);
  window->setWindowTitle(title);
  // The mask keeps the window's type and drops its other flags, leaving only the title and the
  // close box among the hints.
  window->setWindowFlags((window->windowFlags() & Qt::WindowType_Mask) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  window->setFixedSize(size);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, background);
  window->setPalette(palette);
  // Without auto-fill the palette's Window colour would not be painted under the children.
  window->setAutoFillBackground(true);
}

// The window's own area, not its frame, is placed: before the first showing
// the window manager's frame is unknown, so a move() placed the area there,
// and on later showings the frame, one title bar higher (the export window
// came back 20 pixels low).
void centreOnScreen(QWidget* window) {
  // A window with no screen yet is left where it is.
  if (const QScreen* screen = window->screen())
    window->setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), screen->availableGeometry()));
}

}  // namespace layout
