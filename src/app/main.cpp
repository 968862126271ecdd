#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Contalia");
  QLabel window("Contalia");
  window.setAlignment(Qt::AlignCenter);
  window.setWindowTitle("Contalia");
  window.resize(640, 480);
  window.show();
  return QApplication::exec();
}
