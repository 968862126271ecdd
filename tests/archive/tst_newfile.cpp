// Whole files written in one step: the name is as it was or holds the whole
// new content, never a part, never through a link, and no temporary is left.
#include <sys/stat.h>
#include <unistd.h>

#include <QtTest>

#include "ArchiveFixtures.h"
#include "FileIo.h"
#include "NewFile.h"

namespace {

// Writes the whole array to the descriptor through WriteFully. The writer callbacks below use it
// to fill the file they are handed.
void writeText(int fd, const QByteArray& text) { WriteFully(fd, text.constData(), text.size(), 0, "test"); }

// What stands at the name before the write.
void plant(const ProgramFolder& folder, const QString& kind) {
  // Whatever the kind, archive.rsa holding "precious" is created first. It is the target of each
  // link, and the checks prove that no write ever reaches it.
  const QString name = folder.path("out.xlsx");
  writeBytes(folder.path("archive.rsa"), "precious");
  if (kind == "file") writeBytes(name, "old");
  if (kind == "symbolic link") QVERIFY(QFile::link(folder.path("archive.rsa"), name));
  // A hard link makes out.xlsx and archive.rsa the same file, so writing into out.xlsx in place
  // would change archive.rsa too.
  if (kind == "hard link")
    QCOMPARE(::link(folder.path("archive.rsa").toLocal8Bit().constData(), name.toLocal8Bit()), 0);
  if (kind == "fifo") QCOMPARE(::mkfifo(name.toLocal8Bit().constData(), 0600), 0);
  // out.xlsx becomes a symbolic link to the FIFO tubo, so opening the name would open the FIFO.
  if (kind == "link to a fifo") {
    QCOMPARE(::mkfifo(folder.path("tubo").toLocal8Bit().constData(), 0600), 0);
    QVERIFY(QFile::link(folder.path("tubo"), name));
  }
  if (kind == "folder") QVERIFY(QDir().mkdir(name));
}

}  // namespace

class TestNewFile : public QObject {
  Q_OBJECT

 private slots:
  // replace chooses ExistingName::Replace or ExistingName::Refuse. written says whether the call
  // should succeed rather than throw FileError.
  void nameIsReplacedNeverWrittenThrough_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("written");
    // With nothing at the name, both modes create the file.
    QTest::newRow("nothing there, refuse") << "none" << false << true;
    QTest::newRow("nothing there, replace") << "none" << true << true;
    // Refuse throws as soon as any entry holds the name, even a dangling or fifo link.
    QTest::newRow("a file, refuse") << "file" << false << false;
    QTest::newRow("a file, replace") << "file" << true << true;
    QTest::newRow("a symbolic link, refuse") << "symbolic link" << false << false;
    QTest::newRow("a symbolic link, replace") << "symbolic link" << true << true;
    // The hard link is replaced by a new file, and archive.rsa keeps "precious", as checked below.
    QTest::newRow("a hard link, replace") << "hard link" << true << true;
    // A FIFO at the name is refused even with Replace.
    QTest::newRow("a fifo, replace") << "fifo" << true << false;
    // Opened, a FIFO would hang the writer: the link is looked at, never followed.
    QTest::newRow("a link to a fifo, refuse") << "link to a fifo" << false << false;
    // With Replace, the link itself is swapped for a regular file, and the FIFO it pointed to
    // stays a FIFO, as checked below.
    QTest::newRow("a link to a fifo, replace") << "link to a fifo" << true << true;
    // A folder at the name is never replaced.
    QTest::newRow("a folder, replace") << "folder" << true << false;
  }
  void nameIsReplacedNeverWrittenThrough() {
    QFETCH(QString, kind);
    QFETCH(bool, replace);
    QFETCH(bool, written);
    ProgramFolder folder;
    plant(folder, kind);
    const QStringList before = folder.files();
    // Wraps the call so that both branches run exactly the same write.
    const auto write = [&] {
      WriteNewFile(folder.path("out.xlsx").toStdString(), replace ? ExistingName::Replace : ExistingName::Refuse,
                   [](int fd, const std::string&) { writeText(fd, "new content"); });
    };
    if (written) {
      write();
      QCOMPARE(fileBytes(folder.path("out.xlsx")), QByteArray("new content"));
      // The result is a regular file at the name, never a link that writes elsewhere.
      QVERIFY(!QFileInfo(folder.path("out.xlsx")).isSymLink());
    } else {
      QVERIFY_EXCEPTION_THROWN(write(), FileError);
      // A refused write leaves an existing file's content as it was.
      if (kind == "file") QCOMPARE(fileBytes(folder.path("out.xlsx")), QByteArray("old"));
    }
    QCOMPARE(fileBytes(folder.path("archive.rsa")), QByteArray("precious"));
    if (kind == "link to a fifo") {
      struct stat info {};
      QCOMPARE(::lstat(folder.path("tubo").toLocal8Bit().constData(), &info), 0);
      QVERIFY(S_ISFIFO(info.st_mode));
    }
    // Apart from a newly created out.xlsx, the listing must match the one taken before the write,
    // so no temporary file is left behind.
    QStringList after = folder.files();
    if (kind == "none" && written) after.removeOne("out.xlsx");
    QCOMPARE(after, before);
  }

  // Written through the path given to the writer, as a library that only
  // takes a file name does.
  void writerMayReopenTheTemporaryByItsPath() {
    ProgramFolder folder;
    // The callback ignores the descriptor and opens the second argument by path. What it writes
    // there ends up at out.docx.
    WriteNewFile(folder.path("out.docx").toStdString(), ExistingName::Refuse, [](int, const std::string& reopen) {
      QFile file(QString::fromStdString(reopen));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("by name");
    });
    QCOMPARE(fileBytes(folder.path("out.docx")), QByteArray("by name"));
    // Only the final name remains, so the temporary the writer reopened was moved into place, not
    // copied.
    QCOMPARE(folder.files(), QStringList({"out.docx"}));
  }

  // Another program makes the file while this one writes: the final step itself refuses.
  void nameTakenDuringTheWriteIsNotOverwritten() {
    ProgramFolder folder;
    const QString name = folder.path("out.xlsx");
    // The callback writes "mine" into its temporary, then puts "theirs" at the final name itself.
    // The final Refuse step then throws, rather than overwriting the name.
    QVERIFY_EXCEPTION_THROWN(WriteNewFile(name.toStdString(), ExistingName::Refuse,
                                          [&](int fd, const std::string&) {
                                            writeText(fd, "mine");
                                            writeBytes(name, "theirs");
                                          }),
                             FileError);
    QCOMPARE(fileBytes(name), QByteArray("theirs"));
    // The other program's "theirs" survives, and the temporary is gone.
    QCOMPARE(folder.files(), QStringList({"out.xlsx"}));
  }

  // Two ways to fail: the file grows past a size limit, or the callback throws.
  void failedWriteLeavesTheOldFileAndNoTemporary_data() {
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("the disk fills up") << true;
    QTest::newRow("the writer fails") << false;
  }
  void failedWriteLeavesTheOldFileAndNoTemporary() {
    QFETCH(bool, diskFull);
    ProgramFolder folder;
    const QString name = folder.path("out.xlsx");
    writeBytes(name, "old");
    try {
      // While limit is alive, files may not grow past 4096 bytes, so writing 8192 bytes fails
      // partway through.
      FileSizeLimit limit(4096);
      WriteNewFile(name.toStdString(), ExistingName::Replace, [&](int fd, const std::string&) {
        if (!diskFull) throw FileError("writer failed");
        writeText(fd, QByteArray(8192, 'x'));
      });
      // Reached only if WriteNewFile returned without throwing.
      QFAIL("the write did not fail");
    } catch (const FileError& failure) {
      // A size failure must carry the message "file troppo grande". The second argument shows the
      // actual message when the check fails.
      if (diskFull) QVERIFY2(QString::fromUtf8(failure.what()).contains("file troppo grande"), failure.what());
    }
    // Both failures leave "old" at the name and no temporary beside it.
    QCOMPARE(fileBytes(name), QByteArray("old"));
    QCOMPARE(folder.files(), QStringList({"out.xlsx"}));
  }

  void newFileFollowsTheUmask() {
    ProgramFolder folder;
    // The umask is set to 027 and restored once the write returns. For example, a requested mode
    // of 0666 masked by 027 gives the 0640 expected below.
    const mode_t before = ::umask(027);
    WriteNewFile(folder.path("out.xlsx").toStdString(), ExistingName::Refuse, [](int, const std::string&) {});
    ::umask(before);
    struct stat info {};
    QCOMPARE(::stat(folder.path("out.xlsx").toLocal8Bit().constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
  }
};

QTEST_APPLESS_MAIN(TestNewFile)
#include "tst_newfile.moc"
