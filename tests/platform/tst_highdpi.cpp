// The desktop's scale factor, which Qt takes from Xft.dpi or else the screen,
// fractional factors too: each case runs this program again as a child, on a screen of the given dots per
// inch, as Xft.dpi gives it on a desktop scaled to 100 %, 125 %, 150 % or 200 %.
#include <QApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include "ArchiveFixtures.h"
#include "ExpenseList.h"
#include "MessageBox.h"
#include "PrintLayout.h"
#include "PrintedListFrame.h"
#include "ProgramSetup.h"
#include "RecordingPlatform.h"

namespace {

// The PDF of a printed account, without the moment it was made.
QByteArray printedDigest(const QString& folder) {
  RecordingPlatform platform(folder);
  platform.pdfOutput = folder + "/conto.pdf";
  StampaElenco(
      platform,
      StampaConto("Spese sostenute nell'anno 2024",
                  {"05/03/2024  Quant. 2  \x80 1,50  Pane", "06/03/2024  Quant. 1  \x80 1,20  Latte"}, "4,20"));
  QFile pdf(platform.pdfOutput);
  if (!pdf.open(QIODevice::ReadOnly)) return QByteArray();
  QString text = QString::fromLatin1(pdf.readAll());
  text.remove(QRegularExpression("/CreationDate \\([^)]*\\)"));
  return QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Sha1).toHex();
}

// What the child reports: the screen's factor, a list row's height on the
// screen, the printed page, and how many pixels wide a message's icon is drawn.
int child(int argc, char* argv[]) {
  QApplication app(argc, argv);
  setUpProgram(app);
  QWidget window;
  auto* list = new ExpenseList(&window, "lstStudenti", QRect(15, 110, 765, 217), 12, true);
  list->showRows(rowsFrom({"05/03/2024  Quant. 2", "06/03/2024  Quant. 1"}), QSize(1000, 16));
  window.show();
  QTemporaryDir folder;
  const auto box = buildMessageBox(QMessageBox::Warning, "Attenzione", "Testo", QMessageBox::Ok);
  printf("%g %d %s %d\n", window.devicePixelRatioF(), list->rowRect(1).height(),
         printedDigest(folder.path()).constData(), box->iconPixmap().width());
  return 0;
}

QStringList childReport(int dpi) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QT_FONT_DPI", QString::number(dpi));
  process.setProcessEnvironment(environment);
  process.start(QCoreApplication::applicationFilePath(), {"--child"});
  if (!process.waitForFinished(30000)) return {};
  return QString::fromLatin1(process.readAllStandardOutput()).trimmed().split(' ');
}

}  // namespace

class TestHighDpi : public QObject {
  Q_OBJECT

 private slots:
  // The layout follows the factor, fractional ones too; list rows keep their
  // size in the layout, the printed page does not change at all, and the
  // messages' icons are drawn with as many pixels as the screen has.
  void windowsFollowTheDesktopFactor_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("iconPixels");
    QTest::newRow("100 %") << 96 << "1"
                           << "32";
    QTest::newRow("125 %") << 120 << "1.25"
                           << "40";
    QTest::newRow("150 %") << 144 << "1.5"
                           << "48";
    QTest::newRow("200 %") << 192 << "2"
                           << "64";
  }
  void windowsFollowTheDesktopFactor() {
    QFETCH(int, dpi);
    static const QStringList atHundred = childReport(96);
    QCOMPARE(atHundred.size(), 4);
    const QStringList report = childReport(dpi);
    QCOMPARE(report.size(), 4);
    QTEST(report[0], "factor");
    QCOMPARE(report[1], QString("16"));
    QCOMPARE(report[2], atHundred[2]);
    QTEST(report[3], "iconPixels");
  }
};

int main(int argc, char* argv[]) {
  if (argc == 2 && QByteArray(argv[1]) == "--child") return child(argc, argv);
  QApplication app(argc, argv);
  TestHighDpi test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
