#pragma once

#include <QString>
#include <memory>

#include "DateRules.h"
#include "PrintSession.h"

class QWidget;
class QUrl;

// Everything the windows ask of the desktop goes through here: message
// boxes, modal windows, the cursor, the shell, the clock and the program's
// folder. The desktop implementation shows real dialogs; the recording one
// used by the tests answers from a script and remembers what was asked.
class Platform {
 public:
  virtual ~Platform() = default;

  // Task-modal box without owner, warning icon, OK.
  virtual void warningBox(const QString& caption, const QString& text) = 0;
  // Task-modal box without owner, information icon, OK.
  virtual void informationBox(const QString& caption, const QString& text) = 0;
  // The simple message dialog, captioned with the program's title.
  virtual void message(const QString& text) = 0;
  // Yes/No box; true for Yes.
  virtual bool question(const QString& caption, const QString& text, bool questionIcon) = 0;
  // An error nobody handled: its own text, then the program carries on.
  virtual void unhandledError(const QString& text) = 0;

  // Shows the window modally and returns when it is closed or hidden: a
  // dialog of its own size, any other window maximised.
  virtual void showModal(QWidget& window) = 0;
  // The standard dialog for opening a file, starting in that folder and
  // showing the files the filter names ("Estratti (*.csv *.xlsx)"); the
  // file chosen, or an empty text when the user cancels.
  virtual QString chooseFile(const QString& caption, const QString& folder, const QString& filter) = 0;
  // The standard print dialog; nullptr when the user cancels.
  virtual std::unique_ptr<PrintSession> printDialog() = 0;
  virtual void setBusyCursor(bool busy) = 0;
  // Asks the desktop to open a file, a web address or a mail message.
  virtual bool openUrl(const QUrl& url) = 0;
  // Opens a file with the desktop's program for its type; false when no
  // program is there for that type.
  virtual bool openDocument(const QString& path, const QString& mimeType) = 0;

  virtual Momento now() const = 0;
  // The folder of the running program, with no trailing separator.
  virtual QString programFolder() const = 0;
};

// Shows the hourglass for as long as it lives.
class BusyCursor {
 public:
  explicit BusyCursor(Platform& platform) : platform_(platform) { platform_.setBusyCursor(true); }
  ~BusyCursor() { platform_.setBusyCursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Platform& platform_;
};
