// Writes the complete guide, Guida.pdf, from the same topics the help window
// shows: make_guide OUTPUT.pdf
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>

#include "GuideDocument.h"

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) return 1;
  QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
  writer.setTitle("Guida di Contalia");
  writer.setCreator("Contalia");
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
  guide::printGuide(writer);
  return 0;
}
