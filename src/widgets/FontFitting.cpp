#include "FontFitting.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

QFont fontFitting(QFont font, const QString& text, int room) {
  font.setPixelSize(QFontInfo(font).pixelSize());
  for (int size = font.pixelSize(); size > 6 && QFontMetrics(font).horizontalAdvance(text) > room; --size)
    font.setPixelSize(size - 1);
  return font;
}

namespace {

// The width the box draws its text in, as QLineEdit itself works it out:
// the style's contents rectangle less the text margins and the two pixels
// the box keeps clear on each side, and one for the cursor.
int textRoom(const QLineEdit* box) {
  QStyleOptionFrame option;
  option.initFrom(box);
  option.rect = box->rect();
  option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
  const QMargins margins = box->textMargins();
  return contents.width() - margins.left() - margins.right() - 2 * 2 - 1;
}

}  // namespace

void keepTextWhole(QLineEdit* box) {
  QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
    box->setFont(QFont());  // back to the font the box inherits
    const QFont inherited = box->font();
    const QFont fitted = fontFitting(inherited, text, textRoom(box));
    if (fitted != inherited) box->setFont(fitted);
  });
}
