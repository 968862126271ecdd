/*
 * Tests the help window and the guide text it shows. The data-driven topic test checks each
 * topic's title, its paragraph count and how its body joins the paragraphs. The layout test sets
 * the guide out as a PDF on several paper sizes and checks that no heading is parted from its
 * text. The window tests drive TfrmHelpForm against a RecordingPlatform, which records the modal
 * windows, opened URLs and busy-indicator calls that the assertions read back.
 */
#include <QPageSize>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include "GuideDocument.h"
#include "Resources.h"
#include "WindowFixture.h"

class TestHelpForm : public QObject {
  Q_OBJECT

 private slots:
  void topicsHaveTheirParagraphs_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("paragraphs");
    // Each row gives a topic's position in guide::allTopics(), its exact title and how many
    // paragraphs it has.
    QTest::newRow("start screen") << 0 << "Uno sguardo a Contalia" << 16;
    QTest::newRow("register") << 1 << "Registrazione delle spese nell'archivio annuale" << 12;
    QTest::newRow("summary") << 2 << "Riepilogo delle spese sostenute" << 3;
    QTest::newRow("statistics") << 3 << "Statistiche esborsi mensili" << 3;
    QTest::newRow("export") << 4 << "Esportazione archivio annuale spese in Microsoft Word ed Excel" << 4;
  }
  void topicsHaveTheirParagraphs() {
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(int, paragraphs);
    const GuideTopic topic = guide::allTopics().at(index);
    QCOMPARE(topic.title, title);
    QCOMPARE(topic.paragraphs.size(), paragraphs);
    // Paragraphs are joined by one blank CRLF line, so splitting on "\r\n\r\n" gives the count
    // back as long as no paragraph holds such a gap itself.
    QCOMPARE(topic.body().split("\r\n\r\n").size(), paragraphs);
    // A leading CR or trailing LF would add an empty paragraph at either end.
    QVERIFY(!topic.body().startsWith("\r") && !topic.body().endsWith("\n"));
  }

  // In Guida.pdf a heading stood alone at the foot of page 2, and another
  // with a single line of its paragraph: two lines at least go with it.
  void guideKeepsEachHeadingWithItsText_data() {
    QTest::addColumn<int>("paper");
    QTest::newRow("A4, as Guida.pdf") << int(QPageSize::A4);
    // Each size is named after QPageSize::name, so a failure reports the paper it happened on.
    for (const QPageSize::PageSizeId paper : {QPageSize::A5, QPageSize::A6, QPageSize::B5, QPageSize::B6,
                                              QPageSize::Letter, QPageSize::Legal, QPageSize::Executive})
      QTest::newRow(qPrintable(QPageSize::name(paper))) << int(paper);
  }
  void guideKeepsEachHeadingWithItsText() {
    QFETCH(int, paper);
    QTemporaryDir folder;
    QPdfWriter writer(folder.filePath("Guida.pdf"));
    writer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
    // Fixed 20 mm margins keep the page breaks depending on the paper size alone.
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    const auto document = guide::layOutGuide(writer);
    // A single page could not show a heading parted from its text.
    QVERIFY(document->pageCount() > 1);
    int headings = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      if (block.blockFormat().headingLevel() == 0) continue;
      ++headings;
      // The page where the heading ends: its last line decides, since a heading that wraps may
      // straddle a break.
      const int headingPage = guide::pageOfLine(*document, block, block.layout()->lineCount() - 1);
      // Index 1 is the paragraph's second line; a one-line paragraph falls back to index 0, its
      // only line.
      const int secondLine = std::min(1, block.next().layout()->lineCount() - 1);
      QVERIFY2(guide::pageOfLine(*document, block.next(), secondLine) == headingPage,
               qPrintable(block.text() + " ends page " + QString::number(headingPage + 1)));
    }
    QCOMPARE(headings, 8);  // the guide's own title and the seven topics
  }

  void registerTopicRepeatsTheStartScreen() {
    const QStringList start = guide::startScreen().paragraphs;
    const QStringList own = guide::registerWindow().paragraphs;
    // The register topic's first eleven paragraphs are the start screen's paragraphs 2 to 12,
    // skipping its opening one; its twelfth and last is the exit paragraph checked next.
    QCOMPARE(own.mid(0, 11), start.mid(1, 11));
    QVERIFY(own.last().startsWith("Per uscire dall'ambiente di archiviazione delle spese"));
    // The summary's second paragraph ends with the start screen's fifth from the word "Supponiamo"
    // onwards.
    QVERIFY(guide::periodSummary().paragraphs[1].endsWith(start[4].mid(start[4].indexOf("Supponiamo"))));
  }

  void showingATopicReplacesTheWholeWindow() {
    initContaliaResources();
    RecordingPlatform platform(QDir::tempPath());
    TfrmHelpForm help(platform);
    QCOMPARE(help.panTitle->text(), QString("Titolo argomento guida"));
    help.showTopic(guide::startScreen());
    // Showing a second topic straight after the first must leave nothing of the first in the title
    // or text.
    help.showTopic(guide::periodSummary());
    QCOMPARE(help.panTitle->text(), guide::periodSummary().title);
    // The editor joins paragraphs with plain "\n\n", not the CRLF gaps of topic.body().
    QCOMPARE(help.memTopic->toPlainText(), guide::periodSummary().paragraphs.join("\n\n"));
    // One modal window is recorded for each showTopic call.
    QCOMPARE(platform.modalWindows.size(), 2);
    QVERIFY(help.memTopic->isReadOnly());
    QCOMPARE(help.size(), QSize(557, 448));
  }

  void pdfLinkOpensTheGuideOnAnyButton_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("button");
    QTest::newRow("label, left") << "lblPDF" << int(Qt::LeftButton);
    QTest::newRow("label, right") << "lblPDF" << int(Qt::RightButton);
    QTest::newRow("icon, middle") << "imgPDF" << int(Qt::MiddleButton);
  }
  void pdfLinkOpensTheGuideOnAnyButton() {
    QFETCH(QString, control);
    QFETCH(int, button);
    RecordingPlatform platform("/opt/contalia");
    // With URLs refused, opening the PDF fails, and the last check wants no message shown for it.
    platform.refuseUrls = true;  // a missing guide is not reported
    TfrmHelpForm help(platform);
    QTest::mouseRelease(help.findChild<QWidget*>(control), Qt::MouseButton(button));
    QCOMPARE(platform.openedUrls, QList<QUrl>({QUrl::fromLocalFile("/opt/contalia/Guida.pdf")}));
    // The busy indicator is shown once and fully released, even though the open failed.
    QCOMPARE(platform.busyShown, 1);
    QCOMPARE(platform.busyDepth, 0);
    QVERIFY(platform.shown.isEmpty());
  }

  void linkTurnsRedUnderThePointer() {
    RecordingPlatform platform(QDir::tempPath());
    TfrmHelpForm help(platform);
    // (2, 2) lies inside any of the widgets, so the pointer really enters it.
    const auto moveOver = [](QWidget* widget) { FixtureBase::movePointer(widget, QPointF(2, 2)); };
    moveOver(help.lblPDF);
    QVERIFY(help.lblPDF->styleSheet().contains("#ff0000"));
    // Leaving for an unrelated widget puts the label back to white; the icon counts as part of the
    // link.
    moveOver(help.memTopic->viewport());
    QVERIFY(help.lblPDF->styleSheet().contains("#ffffff"));
    moveOver(help.imgPDF);
    QVERIFY(help.lblPDF->styleSheet().contains("#ff0000"));
    moveOver(&help);
    QVERIFY(help.lblPDF->styleSheet().contains("#ffffff"));
  }
};

// QTEST_MAIN builds a QApplication, which the widgets and the PDF writer need.
QTEST_MAIN(TestHelpForm)
#include "tst_tfrmhelpform.moc"
