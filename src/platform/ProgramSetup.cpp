#include "ProgramSetup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "PrintDialogTexts.h"
#include "Resources.h"

void setUpHighDpi() {
  QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
  // Rounded, a desktop at 150 % would get windows at 200 %.
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

bool setUpProgram(QApplication& app) {
  initContaliaResources();
  QApplication::setWindowIcon(QIcon(":/pictures/contalia.svg"));
  auto* translator = new QTranslator(&app);
  const bool loaded = translator->load("qtbase_it", QLibraryInfo::location(QLibraryInfo::TranslationsPath));
  if (loaded) QApplication::installTranslator(translator);
  QApplication::installTranslator(new PrintDialogTexts(&app));
  return loaded;
}
