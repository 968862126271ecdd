#include "MessageBox.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>

int titleBarWidth(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The icon and the three buttons are each about as wide as the bar is
  // high, some two lines of the title font.
  return metrics.horizontalAdvance(caption) + 4 * 2 * metrics.height();
}

std::unique_ptr<QMessageBox> buildMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                             QMessageBox::StandardButtons buttons) {
  auto box = std::make_unique<QMessageBox>(icon, caption, text, buttons);
  box->setWindowModality(Qt::ApplicationModal);
  // The box fixes its own size when shown, from its layout: the row of
  // buttons, as wide as the box, carries the width the caption needs.
  const QMargins margins = box->layout()->contentsMargins();
  box->findChild<QDialogButtonBox*>()->setMinimumWidth(titleBarWidth(caption) - margins.left() - margins.right());
  return box;
}
