#include <QStyleFactory>

#include "DesktopPlatform.h"
#include "GuardedApplication.h"
#include "Resources.h"
#include "TfrmForniture.h"
#include "TfrmHelpForm.h"
#include "TfrmRiepSpese.h"

int main(int argc, char* argv[]) {
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName("Contalia");
  initContaliaResources();
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  DesktopPlatform platform;
  app.setPlatform(&platform);

  TfrmHelpForm help(platform);
  TfrmForniture register_(platform, help);
  TfrmRiepSpese summary(platform, help);
  register_.showMaximized();
  summary.showMaximized();
  return QApplication::exec();
}
