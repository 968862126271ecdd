#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "ArchiveFixtures.h"
#include "PictureButton.h"
#include "RecordingPlatform.h"
#include "TfrmForniture.h"
#include "TfrmHelpForm.h"

// A register window over a temporary program folder, with a recording
// platform whose clock reads 5 March 2024, 09:07:04.
class RegisterFixture {
 public:
  RegisterFixture();

  // Shows the window on its year panel, as the start screen does.
  void show();
  // Types the year and presses Open.
  void openYear(const QString& year = "2024");
  void click(QAbstractButton* button);
  // Gives the box the focus and types into it, replacing its text.
  void typeInto(QLineEdit* box, const QString& text);

  template <typename T>
  T* find(const QString& name) const {
    T* found = window->findChild<T*>(name);
    if (!found) qWarning("no control named %s", qPrintable(name));
    return found;
  }

  QStringList rows() const;
  // The last message shown, or an empty one.
  RecordingPlatform::Shown lastShown() const;

  ProgramFolder folder;
  RecordingPlatform platform;
  std::unique_ptr<TfrmHelpForm> help;
  std::unique_ptr<TfrmForniture> window;
};
