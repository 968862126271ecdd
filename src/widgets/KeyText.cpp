/*
 * Refuses keys held with Ctrl, Alt or Meta and keys with no text, then the control ranges: below
 * 0x20, 0x7f, and 0x80 to 0x9f.
 */
#include "KeyText.h"

#include <QKeyEvent>

bool typesCharacter(const QKeyEvent* key) {
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key->text();
  if (text.isEmpty()) return false;
  const char16_t first = text.at(0).unicode();
  return first >= 0x20 && first != 0x7f && !(first >= 0x80 && first < 0xa0);
}
