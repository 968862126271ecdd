// Every writing command of the companion, and the install step, run once for
// each of its writes, syncs, renames and links with that one call failing
// (a preloaded library makes it fail): the folder is left as it was and the
// failure is said, or the command did its whole work; never a temporary file.
#include <sys/stat.h>
#include <zip.h>

#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>
#include <functional>

#include "ArchiveFile.h"
#include "ArchiveFixtures.h"

namespace {

const QString kCli = QStringLiteral(CONTALIA_CLI);
const QString kFirstPasswordStore = QStringLiteral(FIRST_PASSWORD_STORE);
const QString kFailNth = QStringLiteral(FAIL_NTH);
const QString kStore = QStringLiteral("bfvve691.hgm");

using Files = QMap<QString, QByteArray>;  // name in the folder -> what it holds

QByteArray threeRecords() {
  QByteArray bytes;
  for (const TSchedaSpesa& card :
       {makeCard("Pane", "01/03/2024", "1", "1,00", "1,00"), makeCard("Latte", "02/03/2024", "2", "1,10", "2,20"),
        makeCard("Uova", "03/03/2024", "1", "2,50", "2,50")}) {
    const RecordBytes record = EncodeRecord(card);
    bytes.append(record.data(), static_cast<int>(record.size()));
  }
  return bytes;
}

// An office file as the parts it holds, with the times of writing masked:
// two runs a second apart write the same file with different dates.
QByteArray unpacked(const QByteArray& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error);
  zip_t* package = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  zip_error_fini(&error);
  if (!package) {
    if (source) zip_source_free(source);
    return "not a whole package: " + bytes;
  }
  QByteArray parts;
  const zip_int64_t count = zip_get_num_entries(package, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t info;
    zip_stat_init(&info);
    zip_stat_index(package, static_cast<zip_uint64_t>(i), 0, &info);
    QByteArray content(static_cast<int>(info.size), '\0');
    zip_file_t* part = zip_fopen_index(package, static_cast<zip_uint64_t>(i), 0);
    const zip_int64_t got = part ? zip_fread(part, content.data(), info.size) : -1;
    if (part) zip_fclose(part);
    if (got != static_cast<zip_int64_t>(info.size)) content = "unreadable";
    parts += QByteArray("== ") + info.name + "\n" + content + "\n";
  }
  zip_discard(package);
  static const QRegularExpression time("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ");
  return QString::fromUtf8(parts).replace(time, "TIME").toUtf8();
}

// Each file of the folder with its permission bits and content.
// A journal with each entry's moment, and the checksum over it, blanked:
// two runs a second apart write the same journal otherwise.
QByteArray withoutMoments(QByteArray journal) {
  qsizetype at = 0;
  while ((at = journal.indexOf("CTLVOCE1", at)) >= 0 && at + 32 <= journal.size()) {
    const quint64 length = qFromLittleEndian<quint64>(journal.constData() + at + 8);
    if (quint64(journal.size() - at) < 16 + length + 8) break;
    journal.replace(at + 24, 8, QByteArray(8, '\0'));
    journal.replace(at + 16 + qsizetype(length), 8, QByteArray(8, '\0'));
    at += 16 + qsizetype(length);
  }
  return journal;
}

// A year of three cards after one change, with its journal: what an undo starts from.
Files afterAChange(const std::function<void(const std::string& archive)>& change) {
  ProgramFolder folder;
  writeArchive(folder.path("2024.rsa"), threeCards());
  change(folder.archive());
  return {{"2024.rsa", fileBytes(folder.path("2024.rsa"))},
          {"2024.rsa.giornale", fileBytes(folder.path("2024.rsa.giornale"))}};
}

Files stateOf(const ProgramFolder& folder) {
  Files files;
  for (const QString& name : folder.files()) {
    struct stat info {};
    ::lstat(folder.path(name).toLocal8Bit().constData(), &info);
    QByteArray content = fileBytes(folder.path(name));
    if (content.startsWith("PK\x03\x04")) content = unpacked(content);
    if (name.endsWith(".giornale")) content = withoutMoments(content);
    files[name] = QByteArray::number(info.st_mode & 07777, 8) + " " + content;
  }
  return files;
}

QString differences(const Files& now, const Files& expected) {
  QStringList names;
  for (const QString& name : now.keys() + expected.keys())
    if (!names.contains(name) && now.value(name) != expected.value(name)) names << name;
  return names.join(", ");
}

// Empties the folder and puts the files back; the store is written closed to
// others, as the program keeps it, so reading it changes nothing.
void plant(const ProgramFolder& folder, const Files& files) {
  for (const QString& name : folder.files()) QVERIFY(QFile::remove(folder.path(name)));
  for (auto it = files.begin(); it != files.end(); ++it) {
    writeBytes(folder.path(it.key()), it.value());
    const mode_t mode = it.key() == kStore ? 0600 : 0640;
    QCOMPARE(::chmod(folder.path(it.key()).toLocal8Bit().constData(), mode), 0);
  }
}

struct Outcome {
  bool finished = false;
  int exitCode = -1;
  QByteArray err;
  QStringList calls;    // the preloaded library's log, one counted call a line
  QStringList creates;  // its uncounted lines: "- create <path> exclusive|reusable"
};

enum class Failing { Once, FromThenOn };

// Runs the program with the library preloaded, streams counted; failAt 0
// fails nothing. Without unnamed files the program must name its
// temporaries, and copies through a buffer: the file system is a plainer one.
Outcome runFailing(const QString& program, const QStringList& args, int failAt, const QString& logPath,
                   bool unnamedFiles = true, Failing failing = Failing::Once) {
  QFile::remove(logPath);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LD_PRELOAD", kFailNth);
  env.insert("FAIL_LOG", logPath);
  env.insert("FAIL_STREAMS", "1");
  if (!unnamedFiles) {
    env.insert("FAIL_TMPFILE", "1");
    env.insert("FAIL_COPY_RANGE", "1");
  } else {
    env.remove("FAIL_TMPFILE");
    env.remove("FAIL_COPY_RANGE");
  }
  env.remove("FAIL_AT");
  env.remove("FAIL_FROM");
  if (failAt > 0) env.insert(failing == Failing::Once ? "FAIL_AT" : "FAIL_FROM", QString::number(failAt));
  env.insert("LANG", "C.UTF-8");
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, args);
  Outcome outcome;
  outcome.finished = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
  outcome.exitCode = process.exitCode();
  outcome.err = process.readAllStandardError();
  const QString log = QString::fromUtf8(fileBytes(logPath));
  for (const QString& line : log.split('\n', Qt::SkipEmptyParts))
    (line.startsWith("- ") ? outcome.creates : outcome.calls) << line;
  return outcome;
}

struct Call {
  QString function;
  QString file;  // what a descriptor call was made on, or what a rename or link moves
  bool naming;
};

// A log line: "<n> <function> <fd> <file>" or "<n> <function> <from> -> <to>".
Call parse(const QString& line) {
  const QString function = line.section(' ', 1, 1);
  const bool naming = function.startsWith("rename") || function.startsWith("link");
  const QString rest = line.section(' ', 2);
  return {function, naming ? rest.section(" -> ", 0, 0) : rest.section(' ', 1), naming};
}

bool isWrite(const QString& function) {
  return function == "write" || function == "pwrite" || function == "pwrite64" || function == "fwrite" ||
         function == "copy_file_range" || function == "ftruncate";
}

bool isSync(const QString& function) { return function == "fsync" || function == "fdatasync"; }

// The first write, or naming, that comes before the data is synced; empty
// when there is none. Each write to a file of the folder must be synced
// before the next rename or link, or before the program ends. A file made
// unnamed and then linked in (written by a library through calls this does
// not see) must be synced after its last write seen and before the link.
QString unsyncedCall(const QStringList& calls, const QString& root, int* checked) {
  for (int i = 0; i < calls.size(); ++i) {
    const Call call = parse(calls[i]);
    bool synced = false;
    if (isWrite(call.function) && call.file.startsWith(root + "/")) {
      for (int j = i + 1; j < calls.size() && !synced; ++j) {
        const Call later = parse(calls[j]);
        if (later.naming) break;
        synced = isSync(later.function) && later.file == call.file;
      }
    } else if (call.naming && call.file.startsWith(root + "/") && call.file.endsWith(" (deleted)")) {
      for (int j = i - 1; j >= 0 && !synced; --j) {
        const Call earlier = parse(calls[j]);
        if (earlier.file != call.file || isWrite(earlier.function)) break;
        synced = isSync(earlier.function);
      }
    } else {
      continue;
    }
    ++*checked;
    if (!synced) return calls[i];
  }
  return {};
}

QStringList temporaries(const ProgramFolder& folder) {
  return folder.files().filter(QRegularExpression("^Conto-.*\\.tmp$"));
}

// The folder as planted, the command run once there with nothing failing,
// and the folder after it.
struct Baseline {
  QString root;
  Files planted;
  Outcome clean;
  Files after;
};

// Plants the files, puts the folder's path for "@" in the arguments and runs the command cleanly.
void runCleanly(const ProgramFolder& folder, const QTemporaryDir& logs, const QString& program, QStringList& args,
                const Files& before, bool unnamedFiles, Baseline& base) {
  base.root = QDir(folder.root()).canonicalPath();
  args.replaceInStrings("@", base.root);
  plant(folder, before);
  if (QTest::currentTestFailed()) return;
  base.planted = stateOf(folder);
  base.clean = runFailing(program, args, 0, logs.filePath("clean.log"), unnamedFiles);
  QVERIFY2(base.clean.finished && base.clean.exitCode == 0, base.clean.err.constData());
  base.after = stateOf(folder);
}

// Reads the archive as a user would after a failure, with nothing failing.
void listArchive(const QString& root) {
  QProcess lister;
  lister.start(kCli, {"elenco", root + "/2024.rsa"});
  QVERIFY(lister.waitForFinished(30000));
}

}  // namespace

class TestWriteFaults : public QObject {
  Q_OBJECT

 private slots:
  void aFailedCallLeavesTheOldFilesOrTheWholeNewOnes_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");  // "@" stands for the folder
    QTest::addColumn<Files>("before");
    QTest::addColumn<bool>("unnamedFiles");

    const QByteArray cards = threeRecords();
    const QByteArray oldExport = "the export of yesterday";
    const QStringList add = {"aggiungi",   "@/2024.rsa",  "Prodotto=Pane",       "Data=05/03/2024",
                             "Quantita=2", "Prezzo=1,50", "Tipologia=Alimentari"};
    QTest::newRow("add") << kCli << add << Files{{"2024.rsa", cards}} << true;
    QTest::newRow("add over an incomplete record")
        << kCli << add << Files{{"2024.rsa", cards + QByteArray(100, 'x')}} << true;
    QTest::newRow("add to a new archive") << kCli << add << Files{} << true;
    // An import writes its cards at once: a failure at any call leaves the archive byte for byte as it was.
    const QByteArray rows =
        "Prodotto;Data;Quantita;Prezzo;Tipologia\nPane;05/03/2024;2;1,50;Alimentari\n"
        "Latte;06/03/2024;1;0,99;Alimentari\nUova;07/03/2024;6;0,30;Alimentari\n";
    const QStringList import = {"importa", "@/2024.rsa", "@/dati.csv"};
    QTest::newRow("import") << kCli << import << Files{{"2024.rsa", cards}, {"dati.csv", rows}} << true;
    QTest::newRow("import over an incomplete record")
        << kCli << import << Files{{"2024.rsa", cards + QByteArray(100, 'x')}, {"dati.csv", rows}} << true;
    QTest::newRow("import into a new archive") << kCli << import << Files{{"dati.csv", rows}} << true;
    QTest::newRow("overwrite") << kCli << QStringList({"modifica", "@/2024.rsa", "3", "Prezzo=1,60"})
                               << Files{{"2024.rsa", cards}} << true;
    QTest::newRow("delete") << kCli << QStringList({"elimina", "@/2024.rsa", "2"}) << Files{{"2024.rsa", cards}}
                            << true;
    QTest::newRow("a delete taken back") << kCli << QStringList({"annulla", "@/2024.rsa"})
                                         << afterAChange([](const std::string& archive) { EliminaScheda(archive, 2); })
                                         << true;
    QTest::newRow("an overwrite taken back")
        << kCli << QStringList({"annulla", "@/2024.rsa", "1"}) << afterAChange([](const std::string& archive) {
             ArchivioSpese year = ArchivioSpese::ApriArchivio(archive, Accesso::Scrittura);
             year.Overwrite(3, threeCards()[0]);
             year.Close();
           })
        << true;
    QTest::newRow("workbook over an old one")
        << kCli << QStringList({"esporta", "@/2024.rsa", "@/anno.xlsx", "--sovrascrivi"})
        << Files{{"2024.rsa", cards}, {"anno.xlsx", oldExport}} << true;
    QTest::newRow("document over an old one")
        << kCli << QStringList({"esporta", "@/2024.rsa", "@/anno.docx", "--sovrascrivi"})
        << Files{{"2024.rsa", cards}, {"anno.docx", oldExport}} << true;
    QTest::newRow("workbook under a new name")
        << kCli << QStringList({"esporta", "@/2024.rsa", "@/anno.xlsx"}) << Files{{"2024.rsa", cards}} << true;
    QTest::newRow("password store without a password")
        << kFirstPasswordStore << QStringList({"@"})
        << Files{{kStore, "[Accesso]\r\nValore=non esadecimale\r\n[Altro]\r\nChiave=1\r\n"}} << true;
    QTest::newRow("password store missing") << kFirstPasswordStore << QStringList({"@"}) << Files{} << true;
    // Where the folder takes no unnamed files, the temporaries are named, and made new all the same.
    QTest::newRow("delete, named temporary")
        << kCli << QStringList({"elimina", "@/2024.rsa", "2"}) << Files{{"2024.rsa", cards}} << false;
    QTest::newRow("workbook, named temporary")
        << kCli << QStringList({"esporta", "@/2024.rsa", "@/anno.xlsx", "--sovrascrivi"})
        << Files{{"2024.rsa", cards}, {"anno.xlsx", oldExport}} << false;
    QTest::newRow("document, named temporary")
        << kCli << QStringList({"esporta", "@/2024.rsa", "@/anno.docx"}) << Files{{"2024.rsa", cards}} << false;
    QTest::newRow("password store, named temporary") << kFirstPasswordStore << QStringList({"@"}) << Files{} << false;
  }
  void aFailedCallLeavesTheOldFilesOrTheWholeNewOnes() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(Files, before);
    QFETCH(bool, unnamedFiles);
    ProgramFolder folder;
    QTemporaryDir logs;
    QVERIFY(logs.isValid());
    Baseline base;
    runCleanly(folder, logs, program, args, before, unnamedFiles, base);
    if (QTest::currentTestFailed()) return;
    const QString& root = base.root;
    const Files& planted = base.planted;
    const Outcome& clean = base.clean;
    const Files& after = base.after;
    QVERIFY(after != planted);
    QVERIFY2(temporaries(folder).isEmpty(), qPrintable(temporaries(folder).join(", ")));
    // Success is said only once the data is on the disk: each write synced
    // before the file takes its name, or before the end for a file written in place.
    int checked = 0;
    const QString unsynced = unsyncedCall(clean.calls, root, &checked);
    QVERIFY2(unsynced.isEmpty(), qPrintable("not synced: " + unsynced + "\n" + clean.calls.join('\n')));
    QVERIFY2(checked > 0, qPrintable(clean.calls.join('\n')));
    // Every file made in the folder is made new, never taken over from someone who put one at its name.
    const QStringList reusable =
        clean.creates.filter(QRegularExpression("^- create " + QRegularExpression::escape(root) + "/.* reusable$"));
    QVERIFY2(reusable.isEmpty(), qPrintable(reusable.join('\n')));

    int refused = 0;
    for (int n = 1; n <= clean.calls.size(); ++n) {
      plant(folder, before);
      if (QTest::currentTestFailed()) return;
      const Outcome run = runFailing(program, args, n, logs.filePath(QString("fail%1.log").arg(n)), unnamedFiles);
      const QString what = QString("failing %1, exit %2: %3")
                               .arg(clean.calls[n - 1])
                               .arg(run.exitCode)
                               .arg(QString::fromUtf8(run.err).trimmed());
      QVERIFY2(run.finished, qPrintable(what));
      // The Italian message alone: no library's own English lines.
      QVERIFY2(!run.err.contains("[ERROR]"), qPrintable(what));
      // The failure landed where meant: on the n-th call, of the kind the run without failures made there.
      QVERIFY2(run.calls.size() >= n && run.calls[n - 1].endsWith(" FAILED") &&
                   parse(run.calls[n - 1]).function == parse(clean.calls[n - 1]).function,
               qPrintable(what + "\n" + run.calls.join('\n')));
      // A file whose sync failed may not be on the disk: success would be said too soon.
      const Call failed = parse(clean.calls[n - 1]);
      if (isSync(failed.function) && failed.file.startsWith(root + "/")) QVERIFY2(run.exitCode != 0, qPrintable(what));
      const Files now = stateOf(folder);
      if (run.exitCode == 0) {
        QVERIFY2(now == after, qPrintable(what + "\nsucceeded, but differs in: " + differences(now, after)));
      } else {
        ++refused;
        QVERIFY2(!run.err.trimmed().isEmpty(), qPrintable(what));
        QVERIFY2(now == planted, qPrintable(what + "\nfailed, but changed: " + differences(now, planted)));
      }
      QVERIFY2(temporaries(folder).isEmpty(), qPrintable(what + "\nleft " + temporaries(folder).join(", ")));
    }
    QVERIFY(refused > 0);
    if (!unnamedFiles)
      QVERIFY2(clean.creates.filter(QRegularExpression("/Conto-.*\\.tmp exclusive$")).size() > 0,
               qPrintable(clean.creates.join('\n')));
  }

  // A disk that keeps failing from some call on, so that undoing fails too:
  // the command succeeds whole, or fails leaving the archive as it was, or
  // says the card may have been written. Whatever it said, the next reading
  // finds the old archive or the whole change, never a part.
  void aDiskThatKeepsFailingLeavesTheOldOrTheNewArchive_data() {
    QTest::addColumn<QStringList>("args");  // "@" stands for the folder
    QTest::addColumn<Files>("before");
    const QByteArray cards = threeRecords();
    const QByteArray rows =
        "Prodotto;Data;Quantita;Prezzo;Tipologia\nPane;05/03/2024;2;1,50;Alimentari\n"
        "Latte;06/03/2024;1;0,99;Alimentari\n";
    const QStringList add = {"aggiungi", "@/2024.rsa", "Prodotto=Pane", "Data=05/03/2024", "Tipologia=Alimentari"};
    QTest::newRow("add") << add << Files{{"2024.rsa", cards}};
    QTest::newRow("add over an incomplete record") << add << Files{{"2024.rsa", cards + QByteArray(100, 'x')}};
    QTest::newRow("add to a new archive") << add << Files{};
    QTest::newRow("import") << QStringList({"importa", "@/2024.rsa", "@/dati.csv"})
                            << Files{{"2024.rsa", cards}, {"dati.csv", rows}};
    QTest::newRow("overwrite") << QStringList({"modifica", "@/2024.rsa", "3", "Prezzo=1,60"})
                               << Files{{"2024.rsa", cards}};
    QTest::newRow("delete") << QStringList({"elimina", "@/2024.rsa", "2"}) << Files{{"2024.rsa", cards}};
    QTest::newRow("a delete taken back") << QStringList({"annulla", "@/2024.rsa"})
                                         << afterAChange([](const std::string& archive) { EliminaScheda(archive, 2); });
    QTest::newRow("an import taken back")
        << QStringList({"annulla", "@/2024.rsa"})
        << afterAChange([](const std::string& archive) { AggiungiSchede(archive, threeCards()); });
  }
  void aDiskThatKeepsFailingLeavesTheOldOrTheNewArchive() {
    QFETCH(QStringList, args);
    QFETCH(Files, before);
    ProgramFolder folder;
    QTemporaryDir logs;
    QVERIFY(logs.isValid());
    Baseline base;
    runCleanly(folder, logs, kCli, args, before, true, base);
    if (QTest::currentTestFailed()) return;
    const QString& root = base.root;
    const Files& planted = base.planted;
    const Outcome& clean = base.clean;
    const Files& after = base.after;

    int mayBeWritten = 0;
    for (int n = 1; n <= clean.calls.size(); ++n) {
      plant(folder, before);
      if (QTest::currentTestFailed()) return;
      const Outcome run =
          runFailing(kCli, args, n, logs.filePath(QString("fail%1.log").arg(n)), true, Failing::FromThenOn);
      const QString said = QString::fromUtf8(run.err).trimmed();
      const QString what = QString("failing from %1, exit %2: %3").arg(clean.calls[n - 1]).arg(run.exitCode).arg(said);
      QVERIFY2(run.finished, qPrintable(what));
      const Files now = stateOf(folder);
      if (run.exitCode == 0) {
        QVERIFY2(now == after, qPrintable(what + "\nsucceeded, but differs in: " + differences(now, after)));
      } else if (said.contains("la scheda potrebbe essere stata scritta: controllare l'elenco")) {
        ++mayBeWritten;
      } else {
        // The archive as it was; a journal whose entry could not be taken
        // back either is put right by the next opening, checked below.
        QVERIFY2(!said.isEmpty(), qPrintable(what));
        Files archiveNow = now;
        Files archivePlanted = planted;
        archiveNow.remove("2024.rsa.giornale");
        archivePlanted.remove("2024.rsa.giornale");
        QVERIFY2(archiveNow == archivePlanted,
                 qPrintable(what + "\nfailed, but changed: " + differences(now, planted)));
      }
      listArchive(root);
      const Files read = stateOf(folder);
      QVERIFY2(read == planted || read == after,
               qPrintable(what + "\nafter a reading, differs from the old archive in: " + differences(read, planted) +
                          "; from the new one in: " + differences(read, after)));
    }
    qInfo("%d runs said the card may have been written", mayBeWritten);
  }
};

QTEST_GUILESS_MAIN(TestWriteFaults)
#include "tst_writefaults.moc"
