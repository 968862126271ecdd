#include <QStyleFactory>

#include "DesktopPlatform.h"
#include "GuardedApplication.h"
#include "Resources.h"
#include "TfrmForniture.h"
#include "TfrmHelpForm.h"

int main(int argc, char* argv[]) {
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName("Contalia");
  initContaliaResources();
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  DesktopPlatform platform;
  app.setPlatform(&platform);

  TfrmHelpForm help(platform);
  TfrmForniture register_(platform, help);
  register_.showMaximized();
  return QApplication::exec();
}
