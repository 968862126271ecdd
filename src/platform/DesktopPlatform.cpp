/*
 * Implements the desktop Platform with Qt widgets. Message boxes come from buildMessageBox and run
 * modally, with the caption, icon and buttons each call asks for. Dialogs run their own exec,
 * while other windows get a local event loop that ends when they are hidden. It also provides Qt's
 * non-native file dialog, the print dialog wrapped into a QtPrintSession, and the busy cursor.
 * Links and documents are opened only after xdg-mime says a program is registered for their type.
 */
#include "DesktopPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QUrl>

#include "MessageBox.h"
#include "QtPrintSession.h"
#include "TextParts.h"

namespace {

// The caption for message and unhandledError, which take no caption of their own.
const char* const kProgramTitle = "Contalia";

// Message texts keep their historical CR/LF runs; shown, each run is one break.
QString shownText(const QString& text) { return QString::fromStdString(DisplayText(text.toStdString())); }

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                    QMessageBox::StandardButtons buttons) {
  // exec returns the clicked button as an int. The unique_ptr deletes the box as soon as the call
  // returns.
  return static_cast<QMessageBox::StandardButton>(buildMessageBox(icon, caption, shownText(text), buttons)->exec());
}

// Ends a modal loop when its window is hidden or closed.
class HiddenWatcher : public QObject {
  Q_OBJECT

 public:
  explicit HiddenWatcher(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // Closing a widget also hides it, so this single event type ends the loop both when the window
    // is hidden and when it is closed. The filter returns false so the window still gets the
    // event.
    if (event->type() == QEvent::Hide) loop_.quit();
    return false;
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

void DesktopPlatform::warningBox(const QString& caption, const QString& text) {
  showBox(QMessageBox::Warning, caption, text, QMessageBox::Ok);
}

void DesktopPlatform::informationBox(const QString& caption, const QString& text) {
  showBox(QMessageBox::Information, caption, text, QMessageBox::Ok);
}

void DesktopPlatform::message(const QString& text) {
  showBox(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok);
}

bool DesktopPlatform::question(const QString& caption, const QString& text, bool questionIcon) {
  return showBox(questionIcon ? QMessageBox::Question : QMessageBox::NoIcon, caption, text,
                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void DesktopPlatform::unhandledError(const QString& text) {
  showBox(QMessageBox::Critical, kProgramTitle, text, QMessageBox::Ok);
}

void DesktopPlatform::showModal(QWidget& window) {
  // A QDialog already runs a modal loop of its own in exec.
  if (auto* dialog = qobject_cast<QDialog*>(&window)) {
    dialog->exec();
    return;
  }
  // A full-screen window runs its own loop until it is hidden.
  QEventLoop loop;
  HiddenWatcher watcher(loop);
  // The filter is installed before the window is shown, so no Hide can be missed.
  window.installEventFilter(&watcher);
  // Qt applies a window's modality when the window is shown, so it is set before showMaximized.
  window.setWindowModality(Qt::ApplicationModal);
  window.showMaximized();
  window.raise();
  window.activateWindow();
  loop.exec();
  window.removeEventFilter(&watcher);
  // The modality is reset so the same window can later be shown without blocking the others.
  window.setWindowModality(Qt::NonModal);
}

// Qt's own dialog: Italian whatever the desktop, as the other dialogs are.
QString DesktopPlatform::chooseFile(const QString& caption, const QString& folder, const QString& filter) {
  // The active window, if there is one, becomes the parent. An empty string means the user
  // cancelled.
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter, nullptr,
                                      QFileDialog::DontUseNativeDialog);
}

std::unique_ptr<PrintSession> DesktopPlatform::printDialog() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get());
  // On cancel, the printer is freed here and the caller gets nullptr.
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  // The copy count chosen in the dialog is read before the printer is moved into the session.
  const int copies = printer->copyCount();
  return std::make_unique<QtPrintSession>(std::move(printer), copies);
}

void DesktopPlatform::setBusyCursor(bool busy) {
  // Qt stacks override cursors, so each true call needs exactly one false call to undo it.
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// The desktop opens a link or a file in the background and never says it
// could not: ask first which program it would use.
bool DesktopPlatform::hasProgramFor(const QString& mimeType) {
  QProcess query;
  query.start("xdg-mime", {"query", "default", mimeType});
  // xdg-mime prints the name of the default program, or nothing. A missing xdg-mime, a wait longer
  // than 10000 ms or empty output all count as no program.
  return query.waitForFinished(10000) && !query.readAllStandardOutput().trimmed().isEmpty();
}

bool DesktopPlatform::openUrl(const QUrl& url) {
  // Only mailto links are checked first; any other scheme goes straight to the desktop.
  if (url.scheme() == "mailto" && !hasProgramFor("x-scheme-handler/mailto")) return false;
  return QDesktopServices::openUrl(url);
}

bool DesktopPlatform::openDocument(const QString& path, const QString& mimeType) {
  // The && short-circuits, so with no program registered for the type the file is never handed to
  // the desktop.
  return hasProgramFor(mimeType) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

Momento DesktopPlatform::now() const { return Adesso(); }

QString DesktopPlatform::programFolder() const { return QApplication::applicationDirPath(); }

#include "DesktopPlatform.moc"
