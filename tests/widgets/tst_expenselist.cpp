#include <QAbstractItemModelTester>
#include <QFontMetrics>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

#include "ArchiveFixtures.h"
#include "ExpenseList.h"

// The one routine behind the register's and the summary's lists: every row
// whole (never elided), reachable to its right end, of the specified height.
class TestExpenseList : public QObject {
  Q_OBJECT

 private slots:
  // The list's model keeps Qt's rules through a first list, a longer one,
  // a shorter one and an emptied one.
  void modelKeepsQtsRules() {
    QWidget window;
    auto* list = new ExpenseList(&window, "lst", QRect(0, 0, 960, 300), 12, true);
    QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const std::size_t count : {3, 40, 1}) {
      RowStore rows;
      for (std::size_t i = 0; i < count; ++i) rows.add("riga " + std::to_string(i), i + 1);
      list->showRows(std::move(rows), QSize(1000, 16));
      QCOMPARE(list->count(), int(count));
    }
    list->clear();
    QCOMPARE(list->count(), 0);
  }

  void rowsAreWholeAndReachable_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QSize>("rowSize");
    QTest::addColumn<int>("rowCount");
    for (int count : {5, 300}) {
      QTest::newRow(qPrintable(QString("register, %1 rows").arg(count))) << 12 << true << QSize(1000, 16) << count;
      QTest::newRow(qPrintable(QString("summary, %1 rows").arg(count))) << 11 << false << QSize(1500, 14) << count;
    }
  }
  void rowsAreWholeAndReachable() {
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QSize, rowSize);
    QFETCH(int, rowCount);
    QWidget window;
    auto* list = new ExpenseList(&window, "lst", QRect(0, 0, 960, 300), pixelSize, bold);
    RowStore rows;
    for (int i = 0; i < rowCount; ++i)
      // 99 fixed characters, a beneficiary column in the wide rows, then the longest amount a card holds.
      rows.add(std::string(rowSize.width() == 1500 ? 140 : 99, 'x') + "Tot. \x80 " + "1234567890123,45",
               std::size_t(i) + 1);
    list->showRows(std::move(rows), rowSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QFontMetrics metrics(list->font());
    const int textWidth = metrics.horizontalAdvance(list->rowText(0));
    QCOMPARE(list->textElideMode(), Qt::ElideNone);
    for (int row : {0, rowCount - 1}) {
      const QRect rect = list->rowRect(row);
      QCOMPARE(rect.height(), rowSize.height());
      QVERIFY2(rect.width() >= textWidth, qPrintable(QString("%1 < %2").arg(rect.width()).arg(textWidth)));
      QCOMPARE(list->cardOfRow(row), std::size_t(row) + 1);
    }
    QScrollBar* scroll = list->horizontalScrollBar();
    QVERIFY(scroll->maximum() + list->viewport()->width() >= textWidth);
  }

  // Rows are wider than the list: resting on a row shows it whole.
  void restingOnARowShowsItWhole() {
    QWidget window;
    auto* list = new ExpenseList(&window, "lst", QRect(0, 0, 300, 120), 12, true);
    const std::string longRow = "05/03/2024  Pane" + std::string(90, ' ') + "Tot. \x80 120,00";
    list->showRows(rowsFrom({"01/03/2024  Latte   Tot. \x80 1,20", longRow}), QSize(1000, 16));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect second = list->rowRect(1);
    QHelpEvent hover(QEvent::ToolTip, second.center(), list->viewport()->mapToGlobal(second.center()));
    QApplication::sendEvent(list->viewport(), &hover);
    QTRY_COMPARE(QToolTip::text(),
                 QString::fromUtf8("05/03/2024  Pane") + QString(90, ' ') + QString::fromUtf8("Tot. € 120,00"));
  }
};

QTEST_MAIN(TestExpenseList)
#include "tst_expenselist.moc"
