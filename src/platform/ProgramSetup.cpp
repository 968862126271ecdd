/*
 * Prepares the application once before any window: resources and icon first, then Qt's Italian
 * catalogue, then the print-dialog supplement last, so it is consulted first.
 */
#include "ProgramSetup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "PrintDialogTexts.h"
#include "Resources.h"

bool setUpProgram(QApplication& app) {
  initContaliaResources();
  QApplication::setWindowIcon(QIcon(":/pictures/contalia.svg"));
  auto* translator = new QTranslator(&app);
  const bool loaded = translator->load("qtbase_it", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // A catalogue that fails to load is not installed, but the supplement still is.
  if (loaded) QApplication::installTranslator(translator);
  QApplication::installTranslator(new PrintDialogTexts(&app));
  return loaded;
}
