#pragma once

#include <QTranslator>

// The texts of Qt's print dialog that its Italian catalogue leaves in
// English. Installed after that catalogue, so it is asked first, and it
// answers only for these: every other text comes from Qt's own.
class PrintDialogTexts : public QTranslator {
  Q_OBJECT

 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};
