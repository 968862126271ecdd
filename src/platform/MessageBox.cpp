#include "MessageBox.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QLayout>

int titleBarWidth(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The icon and the three buttons are each about as wide as the bar is
  // high, some two lines of the title font.
  return metrics.horizontalAdvance(caption) + 4 * 2 * metrics.height();
}

namespace {

QString pictureOf(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Information:
      return ":/pictures/messaggio_informazione.svg";
    case QMessageBox::Warning:
      return ":/pictures/messaggio_avviso.svg";
    case QMessageBox::Critical:
      return ":/pictures/messaggio_errore.svg";
    case QMessageBox::Question:
      return ":/pictures/messaggio_domanda.svg";
    default:
      return QString();
  }
}

}  // namespace

std::unique_ptr<QMessageBox> buildMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                             QMessageBox::StandardButtons buttons) {
  auto box = std::make_unique<QMessageBox>(icon, caption, text, buttons);
  // The style's icons are pictures of so many pixels, blurred on a scaled
  // desktop, and missing where the desktop has no icon theme; drawn from
  // their outlines they stay sharp, at the size message icons have at 100 %.
  const QString picture = pictureOf(icon);
  if (!picture.isEmpty()) box->setIconPixmap(QIcon(picture).pixmap(QSize(32, 32)));
  box->setWindowModality(Qt::ApplicationModal);
  // The box fixes its own size when shown, from its layout: the row of
  // buttons, as wide as the box, carries the width the caption needs.
  const QMargins margins = box->layout()->contentsMargins();
  box->findChild<QDialogButtonBox*>()->setMinimumWidth(titleBarWidth(caption) - margins.left() - margins.right());
  return box;
}
