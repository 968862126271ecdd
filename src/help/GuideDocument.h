#pragma once

#include <QTextDocument>
#include <memory>

class QPagedPaintDevice;

namespace guide {

// The complete guide, every topic under its heading, laid out on the pages
// of the device (its paper and margins, with 2 cm more inside), and each
// heading kept on the page of its first paragraph.
std::unique_ptr<QTextDocument> layOutGuide(QPagedPaintDevice& device);

// A heading moves to the next page unless the first two lines of its
// paragraph stand under it: no page ends with a heading, nor with a heading
// and a single line. The document must be laid out on pages.
void keepHeadingsWithText(QTextDocument& document);

// The page, from 0, on which a line of a laid-out block stands.
int pageOfLine(const QTextDocument& document, const QTextBlock& block, int line);

// Lays the guide out on the device's pages and prints it, numbering the pages.
void printGuide(QPagedPaintDevice& device);

}  // namespace guide
