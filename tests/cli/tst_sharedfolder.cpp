// Several programs on one folder at once, as stations sharing it would be:
// real contalia-cli processes on real files.
#include <signal.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>
#include <map>

#include "ArchiveFile.h"
#include "ArchiveFixtures.h"

namespace {

const QString kCli = QStringLiteral(CONTALIA_CLI);

// A worker: a shell loop of command-line calls, printing what was acknowledged.
QProcess* startWorker(const QString& script, const QString& folder) {
  auto* worker = new QProcess;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CLI", kCli);
  env.insert("DIR", folder);
  worker->setProcessEnvironment(env);
  worker->start("bash", {"-c", script});
  return worker;
}

std::vector<TSchedaSpesa> numbered(const std::string& prefix, int count, const std::string& date) {
  std::vector<TSchedaSpesa> cards;
  for (int i = 1; i <= count; ++i) cards.push_back(makeCard(prefix + std::to_string(i), date, "1", "1,00", "1,00"));
  return cards;
}

// The adds a worker printed as acknowledged ("ok NAME" lines).
QStringList acknowledged(QProcess* worker) {
  QStringList names;
  for (const QString& line : QString::fromUtf8(worker->readAllStandardOutput()).split('\n'))
    if (line.startsWith("ok ")) names << line.mid(3);
  return names;
}

const char* const kAdder = R"(for i in $(seq 1 60); do
  "$CLI" aggiungi "$DIR/$YEAR.rsa" "Prodotto=$NAME-$i" "Data=01/02/$YEAR" Tipologia=Prova >/dev/null && echo "ok $NAME-$i"
done; true)";

// Finds the first card whose row holds PATTERN and deletes it, named by its row.
const char* const kDeleter = R"(for i in $(seq 1 $TIMES); do
  line=$("$CLI" elenco "$DIR/$YEAR.rsa" | grep -n -m1 "$PATTERN")
  [ -n "$line" ] && "$CLI" elimina "$DIR/$YEAR.rsa" "${line%%:*}" --se-riga "${line#*:}" 2>/dev/null && echo deleted
done; true)";

const char* const kOverwriter = R"(for i in $(seq 1 30); do
  line=$("$CLI" elenco "$DIR/2024.rsa" | grep -n -m1 Fisso)
  "$CLI" modifica "$DIR/2024.rsa" "${line%%:*}" --se-riga "${line#*:}" "UM=giro$i" 2>/dev/null && echo changed
done; true)";

// Adds a card, finds its change in the journal and takes it back by number:
// done, or refused when another station moved the card meanwhile.
const char* const kUndoer = R"(for i in $(seq 1 20); do
  "$CLI" aggiungi "$DIR/2024.rsa" "Prodotto=U-$i" "Data=01/03/2024" Tipologia=Prova >/dev/null || continue
  n=$("$CLI" modifiche "$DIR/2024.rsa" | grep -m1 "nuova scheda .* U-$i " | cut -f1)
  if "$CLI" annulla "$DIR/2024.rsa" "$n" >/dev/null 2>&1; then echo "undone U-$i"; else echo "kept U-$i"; fi
done; true)";

// Random delays that a failure can replay: CONTALIA_SEED=<seed> repeats a run.
QRandomGenerator& delays() {
  static QRandomGenerator generator = [] {
    const quint32 seed = qEnvironmentVariableIsSet("CONTALIA_SEED")
                             ? quint32(qEnvironmentVariableIntValue("CONTALIA_SEED"))
                             : QRandomGenerator::global()->generate();
    qInfo("random delays from CONTALIA_SEED=%u", seed);
    return QRandomGenerator(seed);
  }();
  return generator;
}

// Whether bytes are a whole zip package: it ends with its directory's end record.
bool wholeZip(const QByteArray& bytes) {
  return bytes.startsWith("PK\x03\x04") && bytes.size() > 22 && bytes.mid(bytes.size() - 22, 4) == "PK\x05\x06";
}

QString withVars(const char* script, const std::map<QString, QString>& vars) {
  QString text;
  for (const auto& [name, value] : vars) text += name + "='" + value + "'\n";
  return text + script;
}

}  // namespace

class TestSharedFolder : public QObject {
  Q_OBJECT

 private slots:
  // Adds, overwrites, deletes and undos on one archive, and deletes and adds
  // on the year beside it, all at once: every acknowledged add is there
  // exactly once, every acknowledged delete took exactly one card, every
  // acknowledged undo took its own card and no other, each year keeps only its own.
  void concurrentWritersLoseNothing() {
    ProgramFolder folder;
    std::vector<TSchedaSpesa> year2024 = numbered("Vittima-", 40, "01/01/2024");
    year2024.push_back(makeCard("Fisso", "01/01/2024", "1", "1,00", "1,00"));
    for (const TSchedaSpesa& card : numbered("Base2024-", 3000, "02/01/2024")) year2024.push_back(card);
    writeArchive(folder.path("2024.rsa"), year2024);
    writeArchive(folder.path("2025.rsa"), numbered("Base2025-", 4000, "02/01/2025"));

    const QString dir = folder.root();
    QList<QProcess*> workers = {
        startWorker(withVars(kAdder, {{"NAME", "A"}, {"YEAR", "2024"}}), dir),
        startWorker(withVars(kAdder, {{"NAME", "B"}, {"YEAR", "2024"}}), dir),
        startWorker(withVars(kAdder, {{"NAME", "C"}, {"YEAR", "2025"}}), dir),
        startWorker(withVars(kDeleter, {{"PATTERN", "Vittima"}, {"YEAR", "2024"}, {"TIMES", "30"}}), dir),
        startWorker(withVars(kDeleter, {{"PATTERN", "Base2025"}, {"YEAR", "2025"}, {"TIMES", "20"}}), dir),
        startWorker(kOverwriter, dir),
        startWorker(kUndoer, dir),
    };
    for (QProcess* worker : workers) {
      QVERIFY(worker->waitForFinished(120000));
      QCOMPARE(worker->exitCode(), 0);
    }
    const QStringList added2024 = acknowledged(workers[0]) + acknowledged(workers[1]);
    const QStringList added2025 = acknowledged(workers[2]);
    const int deleted2024 = QString(workers[3]->readAllStandardOutput()).count("deleted");
    const int deleted2025 = QString(workers[4]->readAllStandardOutput()).count("deleted");
    QVERIFY(QString(workers[5]->readAllStandardOutput()).count("changed") > 0);
    const QStringList undos = QString::fromUtf8(workers[6]->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    qDeleteAll(workers);
    QCOMPARE(undos.size(), 20);

    // Every add waits its turn: none is refused for a busy archive.
    QCOMPARE(added2024.size(), 120);
    QCOMPARE(added2025.size(), 60);
    QVERIFY(deleted2024 > 0 && deleted2025 > 0);
    for (const char* year : {"2024", "2025"}) QCOMPARE(fileBytes(folder.path(QString(year) + ".rsa")).size() % 1185, 0);
    const QStringList in2024 = productsIn(folder.archive("2024"));
    const QStringList in2025 = productsIn(folder.archive("2025"));
    for (const QString& name : added2024) QCOMPARE(in2024.count(name), 1);
    const int kept = undos.filter(QRegularExpression("^kept ")).size();
    QVERIFY2(kept < undos.size(), qPrintable(undos.join(", ")));
    for (const QString& undo : undos) QCOMPARE(in2024.count(undo.section(' ', 1)), undo.startsWith("kept ") ? 1 : 0);
    for (const QString& name : added2025) QCOMPARE(in2025.count(name), 1);
    QCOMPARE(in2024.filter("Vittima-").size(), 40 - deleted2024);
    QCOMPARE(in2024.count("Fisso"), 1);
    QCOMPARE(in2024.filter("Base2024-").size(), 3000);
    QCOMPARE(in2024.size(), 40 - deleted2024 + 1 + 3000 + added2024.size() + kept);
    QCOMPARE(in2025.filter("Base2025-").size(), 4000 - deleted2025);
    QCOMPARE(in2025.size(), 4000 - deleted2025 + added2025.size());
    QCOMPARE(folder.files(), QStringList({"2024.rsa", "2024.rsa.giornale", "2025.rsa", "2025.rsa.giornale"}));
  }

  // Stations reading the year while another imports into it see the cards
  // from before or every card of the import, never part of it.
  void readersNeverSeeHalfAnImport() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), numbered("Prima-", 1000, "01/01/2024"));
    QByteArray rows = "Prodotto;Data;Quantita;Prezzo;Tipologia\n";
    for (int i = 1; i <= 20000; ++i) rows += "Importata-" + QByteArray::number(i) + ";02/01/2024;2;1,25;Prova\n";
    writeBytes(folder.path("dati.csv"), rows);
    QList<QProcess*> readers;
    for (int i = 0; i < 2; ++i)
      readers << startWorker(R"(while [ ! -e "$DIR/fatto" ]; do "$CLI" elenco "$DIR/2024.rsa" | wc -l; done)",
                             folder.root());
    QThread::msleep(delays().bounded(200) + 100);
    QProcess importer;
    importer.start(kCli, {"importa", folder.path("2024.rsa"), folder.path("dati.csv")});
    QVERIFY(importer.waitForFinished(120000));
    QCOMPARE(importer.exitCode(), 0);
    QThread::msleep(300);
    writeBytes(folder.path("fatto"), "");
    QSet<QString> seen;
    for (QProcess* reader : readers) {
      QVERIFY(reader->waitForFinished(120000));
      for (const QString& count : QString(reader->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        seen << count.trimmed();
    }
    qDeleteAll(readers);
    // The rows and the total line: 1000 cards before, 21000 after.
    QCOMPARE(seen, QSet<QString>({"1001", "21001"}));
  }

  // A write killed at any moment leaves the old archive or the new one, as
  // the next reading finds it; interrupted (Ctrl+C) it ends before or after
  // its write, never in the middle. A change that is in can be taken back.
  void killedWritesLeaveTheOldOrTheNewArchive_data() {
    QTest::addColumn<QStringList>("command");  // "@" the archive, "%" a file of 20,000 rows to import
    QTest::addColumn<int>("signal");
    const QStringList remove = {"elimina", "@", "1"};
    const QStringList add = {"aggiungi", "@", "Prodotto=Nuovo", "Data=03/03/2024", "Ora=09:00", "Tipologia=Prova"};
    const QStringList overwrite = {"modifica", "@", "20000", "Prodotto=Nuovo"};
    const QStringList import = {"importa", "@", "%"};
    for (const int signal : {SIGKILL, SIGINT}) {
      const char* how = signal == SIGKILL ? "killed" : "interrupted";
      QTest::addRow("delete %s", how) << remove << signal;
      QTest::addRow("add %s", how) << add << signal;
      QTest::addRow("overwrite %s", how) << overwrite << signal;
      QTest::addRow("import %s", how) << import << signal;
    }
  }
  void killedWritesLeaveTheOldOrTheNewArchive() {
    QFETCH(QStringList, command);
    QFETCH(int, signal);
    ProgramFolder folder;
    const QString path = folder.path("2024.rsa");
    writeArchive(path, numbered("Carta-", 20000, "01/01/2024"));
    const QByteArray before = fileBytes(path);
    QByteArray rows = "Prodotto;Data;Importo;Tipologia\n";
    for (int i = 1; i <= 20000; ++i) rows += "Importata-" + QByteArray::number(i) + ";02/02/2024;1,00;Prova\n";
    writeBytes(folder.path("righe.csv"), rows);
    command.replaceInStrings("@", path);
    command.replaceInStrings("%", folder.path("righe.csv"));

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(QProcess::execute(kCli, command), 0);
    const qint64 full = std::max<qint64>(clock.elapsed(), 5);
    const QByteArray after = fileBytes(path);

    int stoppedMidway = 0;
    // A dozen signals that land while the writer runs; a writer that finished first does not count.
    for (int round = 0; round < 60 && stoppedMidway < 12; ++round) {
      writeBytes(path, before);
      QProcess writer;
      writer.start(kCli, command);
      QVERIFY(writer.waitForStarted());
      QThread::msleep(delays().bounded(static_cast<int>(full * 5 / 4) + 1));
      ::kill(static_cast<pid_t>(writer.processId()), signal);
      writer.waitForFinished();
      if (writer.exitStatus() == QProcess::CrashExit) ++stoppedMidway;
      const QString what = QString("round %1").arg(round);
      if (signal == SIGKILL) {
        QProcess lister;  // the next reading settles what the kill left
        lister.start(kCli, {"elenco", path});
        QVERIFY(lister.waitForFinished() && lister.exitCode() == 0);
      }
      const QByteArray now = fileBytes(path);
      QVERIFY2(now == before || now == after, qPrintable(what + QString(": %1 bytes").arg(now.size())));
      QVERIFY2(!QFile::exists(path + ".in-scrittura"), qPrintable(what));
      // A change that reached the archive is the journal's newest, and can be taken back.
      if (now == after) {
        QProcess undo;
        undo.start(kCli, {"annulla", path});
        QVERIFY(undo.waitForFinished() && undo.exitCode() == 0);
        QVERIFY2(fileBytes(path) == before, qPrintable(what + ": not taken back"));
      }
    }
    QVERIFY(stoppedMidway > 0);
    // The next delete clears what killed deletes left behind.
    QCOMPARE(QProcess::execute(kCli, {"elimina", path, "1"}), 0);
    QCOMPARE(folder.files(), QStringList({"2024.rsa", "2024.rsa.giornale", "righe.csv"}));
  }

  // Taking back a delete (the card put back in the middle of 20,000, a
  // rewrite of the year), killed at any moment: the next reading finds the
  // year without the card and a journal that still takes the delete back,
  // or the card back and a journal that takes the undo back.
  void aKilledUndoLeavesAJournalThatStillWorks() {
    ProgramFolder folder;
    const QString path = folder.path("2024.rsa");
    const QString journal = path + ".giornale";
    writeArchive(path, numbered("Carta-", 20000, "01/01/2024"));
    const QByteArray whole = fileBytes(path);
    QCOMPARE(QProcess::execute(kCli, {"elimina", path, "10000"}), 0);
    const QByteArray deleted = fileBytes(path);
    const QByteArray deletedJournal = fileBytes(journal);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(QProcess::execute(kCli, {"annulla", path}), 0);
    const qint64 full = std::max<qint64>(clock.elapsed(), 5);
    QCOMPARE(fileBytes(path), whole);

    int stoppedMidway = 0;
    for (int round = 0; round < 40 && stoppedMidway < 8; ++round) {
      writeBytes(path, deleted);
      writeBytes(journal, deletedJournal);
      QProcess undo;
      undo.start(kCli, {"annulla", path});
      QVERIFY(undo.waitForStarted());
      QThread::msleep(delays().bounded(static_cast<int>(full * 5 / 4) + 1));
      ::kill(static_cast<pid_t>(undo.processId()), SIGKILL);
      undo.waitForFinished();
      if (undo.exitStatus() == QProcess::CrashExit) ++stoppedMidway;
      const QString what = QString("round %1").arg(round);
      QProcess lister;  // the next reading settles what the kill left
      lister.start(kCli, {"elenco", path});
      QVERIFY(lister.waitForFinished() && lister.exitCode() == 0);
      const QByteArray now = fileBytes(path);
      QVERIFY2(now == deleted || now == whole, qPrintable(what + QString(": %1 bytes").arg(now.size())));
      // Every change the journal lists was applied: taking back the newest gives the other state.
      QCOMPARE(QProcess::execute(kCli, {"annulla", path}), 0);
      QVERIFY2(fileBytes(path) == (now == deleted ? whole : deleted), qPrintable(what));
    }
    QVERIFY(stoppedMidway > 0);
  }

  // An export killed at any moment leaves the old file or a whole new one,
  // and never a temporary file.
  void killedExportsLeaveTheOldOrANewFile_data() {
    QTest::addColumn<QString>("out");
    QTest::newRow("workbook") << "anno.xlsx";
    QTest::newRow("document") << "anno.docx";
  }
  void killedExportsLeaveTheOldOrANewFile() {
    QFETCH(QString, out);
    ProgramFolder folder;
    const QString path = folder.path("2024.rsa");
    writeArchive(path, numbered("Carta-", 20000, "01/01/2024"));
    const QStringList command = {"esporta", path, folder.path(out), "--sovrascrivi"};
    const QByteArray old = "the export of yesterday";
    writeBytes(folder.path(out), old);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(QProcess::execute(kCli, command), 0);
    const qint64 full = std::max<qint64>(clock.elapsed(), 5);
    QVERIFY(wholeZip(fileBytes(folder.path(out))));

    int killedMidway = 0;
    for (int round = 0; round < 60 && killedMidway < 12; ++round) {
      writeBytes(folder.path(out), old);
      QProcess exporter;
      exporter.start(kCli, command);
      QVERIFY(exporter.waitForStarted());
      QThread::msleep(delays().bounded(static_cast<int>(full * 5 / 4) + 1));
      exporter.kill();
      exporter.waitForFinished();
      if (exporter.exitStatus() == QProcess::CrashExit) ++killedMidway;
      const QByteArray now = fileBytes(folder.path(out));
      QVERIFY2(now == old || wholeZip(now), qPrintable(QString("round %1: %2 bytes").arg(round).arg(now.size())));
      QCOMPARE(folder.files(), QStringList({"2024.rsa", out}));
    }
    QVERIFY(killedMidway > 0);
  }
};

QTEST_APPLESS_MAIN(TestSharedFolder)
#include "tst_sharedfolder.moc"
