/*
 * Wraps Qt's event delivery: an exception thrown by a handler is reported through the platform
 * when one is set, and the event then counts as not handled.
 */
#include "GuardedApplication.h"

#include <exception>

#include "Platform.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    if (platform_) platform_->unhandledError(QString::fromUtf8(error.what()));
  } catch (...) {
    if (platform_) platform_->unhandledError(QStringLiteral("Errore imprevisto."));
  }
  return false;
}
