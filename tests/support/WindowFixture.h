#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "ArchiveFixtures.h"
#include "ExpenseList.h"
#include "PictureButton.h"
#include "RecordingPlatform.h"
#include "TfrmForniture.h"
#include "TfrmHelpForm.h"
#include "TfrmRiepSpese.h"

// A temporary program folder, a recording platform whose clock reads
// 5 March 2024, 09:07:04, and the help window every window needs.
// Pages in a PDF file Qt wrote: its page objects, not its page tree.
int pdfPageCount(const QByteArray& pdf);

class FixtureBase {
 public:
  FixtureBase();

  void activate(QWidget* window);
  void click(QAbstractButton* button);
  // Gives the box the focus and types into it, replacing its text.
  void typeInto(QLineEdit* box, const QString& text);
  // Types any text, accented and foreign letters included.
  static void typeText(QWidget* widget, const QString& text);
  // Sends the key with its modifiers to the widget, as X11 delivers it.
  static void pressKey(QWidget* target, const QKeySequence& key);
  // The pointer moved over the widget, to the given point, no button held.
  static void movePointer(QWidget* widget, const QPointF& at);
  // The rows as the list shows them.
  static QStringList rowsOf(const ExpenseList* list);
  // The last message shown, or an empty one.
  RecordingPlatform::Shown lastShown() const;

  ProgramFolder folder;
  RecordingPlatform platform;
  std::unique_ptr<TfrmHelpForm> help;
};

class RegisterFixture : public FixtureBase {
 public:
  RegisterFixture();

  // Shows the window on its year panel, as the start screen does.
  void show();
  // Types the year and presses Open.
  void openYear(const QString& year = "2024");
  QStringList rows() const { return rowsOf(window->lstStudenti); }

  template <typename T>
  T* find(const QString& name) const {
    T* found = window->findChild<T*>(name);
    if (!found) qWarning("no control named %s", qPrintable(name));
    return found;
  }

  std::unique_ptr<TfrmForniture> window;
};

class SummaryFixture : public FixtureBase {
 public:
  SummaryFixture();

  void show();
  // Fills the inputs; an empty text leaves a drop-down empty.
  void fill(const QString& year, const QString& type, const QString& startDay, const QString& startMonth,
            const QString& endDay, const QString& endMonth);
  QStringList rows() const { return rowsOf(window->lstRecords); }

  std::unique_ptr<TfrmRiepSpese> window;
};
