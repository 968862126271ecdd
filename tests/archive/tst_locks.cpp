// Another process holding a lock on the archive: writers wait for readers
// and readers for writers, every time, not by luck of timing.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QtTest>
#include <functional>

#include "ArchiveFile.h"
#include "ArchiveFixtures.h"
#include "ArchiveSearch.h"
#include "ExportGrid.h"
#include "ListRebuild.h"
#include "MonthlyTotals.h"
#include "PeriodSummary.h"
#include "SaveCard.h"

namespace {

// Writers must wait at least three quarters of this time, while a reader must finish in under half
// of it.
constexpr int kHeldMs = 300;

// A child process that holds a lock on the whole file for kHeldMs, then
// ends; returns once the lock is taken.
pid_t holdLock(const std::string& path, short type) {
  int ready[2];
  // The pipe lets the parent return only once the child reports whether it holds the lock, so
  // timing starts after the lock exists.
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    // Opened read-write, so the same descriptor can take either a read or a write lock.
    const int fd = ::open(path.c_str(), O_RDWR);
    // Zeroed start and length make the lock cover the whole file, however far it grows.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    // F_SETLK does not wait: if the lock cannot be taken the child reports 'n' at once.
    const bool held = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0;
    const char byte = held ? 'y' : 'n';
    static_cast<void>(::write(ready[1], &byte, 1));
    ::usleep(kHeldMs * 1000);
    ::_exit(0);
  }
  char byte = 'n';
  // If the child ends without writing, read returns nothing and byte stays 'n', so the caller gets
  // -1.
  static_cast<void>(::read(ready[0], &byte, 1));
  ::close(ready[0]);
  ::close(ready[1]);
  return byte == 'y' ? child : -1;
}

using Operation = std::function<void(const std::string& path)>;

TSchedaSpesa newCard() { return makeCard("Nuovo", "05/03/2024", "1", "1,00", "1,00"); }

}  // namespace

// A std::function column can be stored in test data only once it is declared as a metatype.
Q_DECLARE_METATYPE(Operation)

class TestLocks : public QObject {
  Q_OBJECT

 private slots:
  void operationsWaitForTheOtherLock_data() {
    QTest::addColumn<bool>("otherWrites");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("cardsAfter");
    QTest::newRow("save of a new card waits for a reader")
        << false << Operation([](const std::string& path) { SalvaScheda(path, newCard(), "", 2024, {}); }) << 3;
    QTest::newRow("save over a card waits for a reader")
        << false << Operation([](const std::string& path) { SalvaScheda(path, newCard(), "1", 2024, {}); }) << 2;
    QTest::newRow("delete waits for a reader")
        << false << Operation([](const std::string& path) { EliminaScheda(path, 1); }) << 1;
    QTest::newRow("list waits for a writer")
        << true << Operation([](const std::string& path) { QVERIFY(RicostruisciElenco(path, "").complete); }) << 2;
    QTest::newRow("summary waits for a writer") << true << Operation([](const std::string& path) {
      QVERIFY(CostruisciRiepilogo(path, "", "01/01/2024", "31/12/2024", 2024).complete);
    }) << 2;
    QTest::newRow("search waits for a writer")
        << true << Operation([](const std::string& path) { QVERIFY(CercaSchede(path, {}).lettura.complete); }) << 2;
    QTest::newRow("statistics wait for a writer")
        << true
        << Operation([](const std::string& path) { QVERIFY(CalcolaTotaliMensili(path, 2024).lettura.complete); }) << 2;
    QTest::newRow("export grid waits for a writer")
        << true << Operation([](const std::string& path) { QVERIFY(CaricaGriglia(path).lettura.complete); }) << 2;
  }
  void operationsWaitForTheOtherLock() {
    QFETCH(bool, otherWrites);
    QFETCH(Operation, operation);
    QFETCH(int, cardsAfter);
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), {makeCard("Pane", "05/03/2024", "1", "1,00", "1,00"),
                                           makeCard("Latte", "06/03/2024", "1", "1,00", "1,00")});
    // Writers are timed against a held read lock and readers against a held write lock.
    const pid_t holder = holdLock(folder.archive(), otherWrites ? F_WRLCK : F_RDLCK);
    QVERIFY(holder > 0);
    QElapsedTimer waited;
    waited.start();
    operation(folder.archive());
    const qint64 elapsed = waited.elapsed();
    ::waitpid(holder, nullptr, 0);
    QVERIFY2(elapsed >= kHeldMs * 3 / 4, qPrintable(QString("went ahead after %1 ms").arg(elapsed)));
    // The card count is read from the file's length, cardsAfter times 1185 bytes; readers leave
    // both cards in place.
    QCOMPARE(fileBytes(folder.path("2024.rsa")).size(), cardsAfter * 1185);
  }

  // Readers share: a reader never waits for another reader.
  void readersShareTheArchive() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), {makeCard("Pane", "05/03/2024", "1", "1,00", "1,00")});
    const pid_t holder = holdLock(folder.archive(), F_RDLCK);
    QVERIFY(holder > 0);
    QElapsedTimer waited;
    waited.start();
    QVERIFY(RicostruisciElenco(folder.archive(), "").complete);
    const qint64 elapsed = waited.elapsed();
    ::waitpid(holder, nullptr, 0);
    QVERIFY2(elapsed < kHeldMs / 2, qPrintable(QString("waited %1 ms").arg(elapsed)));
  }
};

QTEST_APPLESS_MAIN(TestLocks)
#include "tst_locks.moc"
