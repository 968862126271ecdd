/*
 * Declares the desktop implementation of Platform, overriding its dialog, window, file, printing,
 * cursor and opening hooks with Qt code.
 */
#pragma once

#include "Platform.h"

class DesktopPlatform : public Platform {
 public:
  void warningBox(const QString& caption, const QString& text) override;
  void informationBox(const QString& caption, const QString& text) override;
  void message(const QString& text) override;
  bool question(const QString& caption, const QString& text, bool questionIcon) override;
  void unhandledError(const QString& text) override;
  void showModal(QWidget& window) override;
  QString chooseFile(const QString& caption, const QString& folder, const QString& filter) override;
  std::unique_ptr<PrintSession> printDialog() override;
  void setBusyCursor(bool busy) override;
  bool openUrl(const QUrl& url) override;
  bool openDocument(const QString& path, const QString& mimeType) override;

 private:
  /* Static helper shared by openUrl and openDocument. */
  static bool hasProgramFor(const QString& mimeType);
  /* These overrides are private here, so they can be reached only through a Platform reference or
     pointer. */
  Momento now() const override;
  QString programFolder() const override;
};
