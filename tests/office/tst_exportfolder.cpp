// Where the window's exports are written: a folder of the user's own, never
// the program folder nor anything planted by someone else.
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QtTest>

#include "ArchiveFixtures.h"
#include "ExportFolder.h"

namespace {

const Momento kNow{2024, 3, 5, 9, 7, 0};
constexpr uid_t kSomeoneElse = 65534;

mode_t modeOf(const QString& path) {
  struct stat info {};
  return ::lstat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

RigheEsportazione oneCard() {
  return [](const std::function<void(const CampiScheda&)>& take) {
    take(CampiScheda{"Pane", "05/03/2024"});
    return LetturaSchede{true, true, 0, {}};
  };
}

// A runtime folder, a folder for temporary files and a current folder of the
// test's own, set in the environment for as long as it lives.
class Desktop {
 public:
  Desktop() {
    runtime = QDir(root.path()).filePath("runtime");
    temporary = QDir(root.path()).filePath("tmp");
    current = QDir(root.path()).filePath("program");
    for (const QString& folder : {runtime, temporary, current}) QDir().mkpath(folder);
    ::chmod(runtime.toLocal8Bit().constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("TMPDIR", temporary.toLocal8Bit());
    previous = QDir::currentPath();
    QDir::setCurrent(current);
  }
  ~Desktop() { QDir::setCurrent(previous); }
  QString exports() const { return QDir(runtime).filePath("contalia-esportazioni"); }

  QTemporaryDir root;
  QString runtime;
  QString temporary;
  QString current;
  QString previous;
};

}  // namespace

class TestExportFolder : public QObject {
  Q_OBJECT

 private slots:
  void privateRuntimeFolderIsUsed() {
    Desktop desktop;
    QCOMPARE(QString::fromStdString(CartellaEsportazioni()), desktop.exports());
    QCOMPARE(modeOf(desktop.exports()), mode_t(0700));
  }

  // Anything but a private runtime folder of the user's: a folder made for
  // this run in the temporary folder, never the current (program) folder.
  void unusableRuntimeFolderFallsBackToAPrivateOne_data() {
    QTest::addColumn<QString>("runtime");
    QTest::newRow("unset") << "unset";
    QTest::newRow("made by another user") << "someone else's";
    QTest::newRow("open to others") << "open";
    QTest::newRow("missing") << "missing";
  }
  void unusableRuntimeFolderFallsBackToAPrivateOne() {
    QFETCH(QString, runtime);
    Desktop desktop;
    if (runtime == "unset") qunsetenv("XDG_RUNTIME_DIR");
    if (runtime == "someone else's") QCOMPARE(::chown(desktop.runtime.toLocal8Bit().constData(), kSomeoneElse, 0), 0);
    if (runtime == "open") ::chmod(desktop.runtime.toLocal8Bit().constData(), 0777);
    if (runtime == "missing") QDir(desktop.runtime).removeRecursively();
    const QString folder = QString::fromStdString(CartellaEsportazioni());
    QCOMPARE(QFileInfo(folder).path(), desktop.temporary);
    QVERIFY(QFileInfo(folder).fileName().startsWith("contalia-esportazioni-"));
    QCOMPARE(modeOf(folder), mode_t(0700));
    QVERIFY(!QFileInfo(folder).isSymLink());
    QCOMPARE(QDir(desktop.current).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QVERIFY(!QFileInfo::exists(desktop.exports()));
  }

  // Someone planted a link at the folder's name: it is not followed, and
  // its target keeps its permissions.
  void plantedLinkIsNeitherUsedNorChanged() {
    Desktop desktop;
    const QString victim = QDir(desktop.root.path()).filePath("victim");
    QDir().mkpath(victim);
    ::chmod(victim.toLocal8Bit().constData(), 0755);
    QVERIFY(QFile::link(victim, desktop.exports()));
    const QString folder = QString::fromStdString(CartellaEsportazioni());
    QCOMPARE(QFileInfo(folder).path(), desktop.temporary);
    QCOMPARE(modeOf(victim), mode_t(0755));
    EsportaPerIlDesktop(oneCard(), {TipoFileUfficio::Documento, true}, "2024", kNow);
    QCOMPARE(QDir(victim).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  }

  void ownFolderWithWiderPermissionsIsTightened() {
    Desktop desktop;
    QDir().mkpath(desktop.exports());
    ::chmod(desktop.exports().toLocal8Bit().constData(), 0755);
    QCOMPARE(QString::fromStdString(CartellaEsportazioni()), desktop.exports());
    QCOMPARE(modeOf(desktop.exports()), mode_t(0700));
  }

  // Each export a new name; the exports of earlier minutes go, the recent
  // ones and files that are not exports stay.
  void exportsAreNamedAfreshAndTheOldOnesRemoved() {
    Desktop desktop;
    const QString first =
        QString::fromStdString(EsportaPerIlDesktop(oneCard(), {TipoFileUfficio::Cartella, true}, "2024", kNow));
    QCOMPARE(first, desktop.exports() + "/Archivio annuale spese 2024 20240305-090700.xltx");
    const QString second =
        QString::fromStdString(EsportaPerIlDesktop(oneCard(), {TipoFileUfficio::Cartella, true}, "2024", kNow));
    QCOMPARE(second, desktop.exports() + "/Archivio annuale spese 2024 20240305-090700 (2).xltx");
    const QString old = desktop.exports() + "/Archivio annuale spese 2023 20230101-000000.dotx";
    const QString other = desktop.exports() + "/appunti.txt";
    writeBytes(old, "old");
    writeBytes(other, "mine");
    const utimbuf longAgo{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    for (const QString& file : {old, other}) ::utime(file.toLocal8Bit().constData(), &longAgo);
    EsportaPerIlDesktop(oneCard(), {TipoFileUfficio::Documento, true}, "2024", kNow);
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(QFileInfo::exists(other));
    QVERIFY(QFileInfo::exists(first) && QFileInfo::exists(second));
    QVERIFY(fileBytes(second).startsWith("PK"));
  }

  // At the start and the end of the program: the exports read long ago go,
  // in the runtime folder and in the folders of earlier runs in /tmp, and
  // those folders go once empty; recent exports, other files and what is
  // not the user's own stay.
  void exportsReadLongAgoAreRemovedWithTheirFolders() {
    Desktop desktop;
    const utimbuf longAgo{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    const auto made = [&](const QString& path, bool old) {
      writeBytes(path, "PK");
      if (old) ::utime(path.toLocal8Bit().constData(), &longAgo);
      return path;
    };
    QCOMPARE(QString::fromStdString(CartellaEsportazioni()), desktop.exports());
    const QString runtimeOld = made(desktop.exports() + "/Archivio annuale spese 2024 20240101-000000.xltx", true);
    const QString runtimeNew = made(desktop.exports() + "/Archivio annuale spese 2024 20240305-090700.dotx", false);
    const QString emptied = QDir(desktop.temporary).filePath("contalia-esportazioni-aaaaaa");
    const QString kept = QDir(desktop.temporary).filePath("contalia-esportazioni-bbbbbb");
    for (const QString& folder : {emptied, kept}) {
      QDir().mkpath(folder);
      ::chmod(folder.toLocal8Bit().constData(), 0700);
    }
    made(emptied + "/Archivio annuale spese 2023 20230101-000000.dotx", true);
    const QString recent = made(kept + "/Archivio annuale spese 2024 20240305-090700.xltx", false);
    const QString notes = made(kept + "/appunti.txt", true);
    const QString open = QDir(desktop.temporary).filePath("contalia-esportazioni-cccccc");
    QDir().mkpath(open);
    ::chmod(open.toLocal8Bit().constData(), 0755);  // not a folder this program makes
    const QString linked = QDir(desktop.temporary).filePath("contalia-esportazioni-dddddd");
    QVERIFY(QFile::link(kept, linked));

    RimuoviEsportazioniLette();
    QVERIFY(!QFileInfo::exists(runtimeOld));
    QVERIFY(QFileInfo::exists(runtimeNew));
    QVERIFY(!QFileInfo::exists(emptied));
    QVERIFY(QFileInfo::exists(recent) && QFileInfo::exists(notes));
    QVERIFY(QFileInfo::exists(open));
    QVERIFY(QFileInfo(linked).isSymLink());
  }
};

QTEST_APPLESS_MAIN(TestExportFolder)
#include "tst_exportfolder.moc"
