#include "RecordingPlatform.h"

#include <QDialog>

RecordingPlatform::RecordingPlatform(QString programFolder, Momento now)
    : now_(now), folder_(std::move(programFolder)) {}

void RecordingPlatform::warningBox(const QString& caption, const QString& text) {
  shown.append({Kind::Warning, caption, text});
}

void RecordingPlatform::informationBox(const QString& caption, const QString& text) {
  shown.append({Kind::Information, caption, text});
}

void RecordingPlatform::message(const QString& text) { shown.append({Kind::Message, "Contalia", text}); }

bool RecordingPlatform::question(const QString& caption, const QString& text, bool questionIcon) {
  shown.append({Kind::Question, caption, text, questionIcon});
  // Scripted answers are used up in order; once they run out, every question is answered Yes.
  return answers.isEmpty() ? true : answers.takeFirst();
}

void RecordingPlatform::unhandledError(const QString& text) { shown.append({Kind::Error, "Contalia", text}); }

void RecordingPlatform::showModal(QDialog& window) { modalWindows.append(window.objectName()); }

void RecordingPlatform::setBusyCursor(bool busy) {
  // busyDepth is back to zero when every BusyCursor has ended; busyShown counts how often the
  // hourglass was raised.
  busyDepth += busy ? 1 : -1;
  if (busy) ++busyShown;
}

bool RecordingPlatform::openUrl(const QUrl& url) {
  // The address is logged even when refused.
  openedUrls.append(url);
  return !refuseUrls;
}
