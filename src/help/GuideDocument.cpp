#include "GuideDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

#include "GuideTopics.h"

namespace guide {
namespace {

QString guideHtml() {
  QString html =
      "<h1 style='color:#1d3557'>Contalia</h1><p style='font-size:14pt'>Guida all'uso del programma</p><hr/>";
  for (const GuideTopic& topic : allTopics()) {
    html += "<h2 style='color:#1d3557'>" + topic.title.toHtmlEscaped() + "</h2>";
    for (const QString& paragraph : topic.paragraphs)
      html += "<p align='justify'>" + paragraph.toHtmlEscaped() + "</p>";
  }
  return html;
}

// Two centimetres at the given dots per inch. The layout takes the frame's
// margin at 96 dots per inch and scales it to the device.
int twoCentimetres(int dpi) { return int(2 / 2.54 * dpi); }

}  // namespace

std::unique_ptr<QTextDocument> layOutGuide(QPagedPaintDevice& device) {
  auto document = std::make_unique<QTextDocument>();
  document->documentLayout()->setPaintDevice(&device);
  document->setDefaultFont(QFont("DejaVu Sans", 11));
  document->setHtml(guideHtml());
  QTextFrameFormat frame = document->rootFrame()->frameFormat();
  frame.setMargin(twoCentimetres(96));
  document->rootFrame()->setFrameFormat(frame);
  document->setPageSize(QSizeF(device.width(), device.height()));
  keepHeadingsWithText(*document);
  return document;
}

int pageOfLine(const QTextDocument& document, const QTextBlock& block, int line) {
  const qreal top = block.layout()->position().y() + block.layout()->lineAt(line).y();
  return int(top / document.pageSize().height());
}

// A heading goes to the next page unless the first two lines of its
// paragraph fit under it. Each move shifts what follows, so the headings are
// looked at in order, every one on the layout as the moves before it left it.
void keepHeadingsWithText(QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextBlock text = block.next();
    if (block.blockFormat().headingLevel() == 0 || !text.isValid()) continue;
    document.documentLayout()->blockBoundingRect(text);  // lays out up to the paragraph
    const int secondLine = std::min(1, text.layout()->lineCount() - 1);
    if (pageOfLine(document, text, secondLine) == pageOfLine(document, block, block.layout()->lineCount() - 1))
      continue;
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
    // Laid out again from the start: the layout's own update after a change
    // of format leaves some of the paragraphs that follow unplaced.
    document.setPageSize(document.pageSize());
  }
}

void printGuide(QPagedPaintDevice& device) {
  const std::unique_ptr<QTextDocument> document = layOutGuide(device);
  QPainter painter(&device);
  const QSizeF page = document->pageSize();
  const int margin = twoCentimetres(device.logicalDpiY());
  painter.setFont(document->defaultFont());
  for (int index = 0; index < document->pageCount(); ++index) {
    if (index > 0) device.newPage();
    painter.save();
    const QRectF view(0, index * page.height(), page.width(), page.height());
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    document->documentLayout()->draw(&painter, context);
    painter.restore();
    const QString number = QString::number(index + 1);
    painter.drawText(QPointF(page.width() - margin - painter.fontMetrics().horizontalAdvance(number),
                             page.height() - margin + painter.fontMetrics().ascent() + 5 * device.logicalDpiY() / 72.0),
                     number);
  }
}

}  // namespace guide
