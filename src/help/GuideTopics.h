#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One topic of the guide: a title and its paragraphs.
struct GuideTopic {
  QString title;
  QStringList paragraphs;
  // Paragraphs separated by CR LF CR LF, nothing before or after.
  QString body() const;
};

namespace guide {
GuideTopic startScreen();
GuideTopic registerWindow();
GuideTopic periodSummary();
GuideTopic monthlyStatistics();
GuideTopic yearExport();
GuideTopic importWindow();
GuideTopic undoChanges();
// All seven, in the order of the complete guide.
QList<GuideTopic> allTopics();
}  // namespace guide
