// Writes the complete guide, Guida.pdf, from the same topics the help window
// shows: make_guide OUTPUT.pdf
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include "GuideTopics.h"

namespace {

QString guideHtml() {
  QString html =
      "<h1 style='color:#1d3557'>Contalia</h1><p style='font-size:14pt'>Guida all'uso del programma</p><hr/>";
  for (const GuideTopic& topic : guide::allTopics()) {
    html += "<h2 style='color:#1d3557'>" + topic.title.toHtmlEscaped() + "</h2>";
    for (const QString& paragraph : topic.paragraphs)
      html += "<p align='justify'>" + paragraph.toHtmlEscaped() + "</p>";
  }
  return html;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) return 1;
  QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
  writer.setTitle("Guida di Contalia");
  writer.setCreator("Contalia");
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
  QTextDocument document;
  document.setDefaultFont(QFont("DejaVu Sans", 11));
  document.setHtml(guideHtml());
  document.print(&writer);
  return 0;
}
