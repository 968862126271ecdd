#pragma once

#include <QValidator>

// Text boxes hold only what the archive's code page can store, whether the
// text is typed or pasted.
class AnsiValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// Numeric boxes hold digits and at most one comma, however the text arrives.
class NumericValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// The year box holds digits only, so a year always names a file in the
// program's folder.
class DigitsValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};
