// The password store: an INI file in the program folder, read and written
// whole, closed to others, never left half-written or replaced while busy.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "ArchiveFixtures.h"
#include "Crypt.h"
#include "PasswordStore.h"

// Each test builds a fresh ProgramFolder. PercorsoPassword gives the store's path in its root,
// bfvve691.hgm, as the listings show. Codifica and Decodifica convert between a password and the
// value stored under Valore. A store set up by CreaPasswordIniziale accepts "nuagifosydbukl".
class TestPasswordStore : public QObject {
  Q_OBJECT

 private slots:
  void missingStoreReadsEmpty() {
    ProgramFolder folder;
    // A missing store reads as an empty string, without an error.
    QCOMPARE(LeggiPassword(PercorsoPassword(folder.root().toStdString())), std::string());
  }

  // Section and key names match in any case, blanks around names and values are dropped, and CRLF
  // line ends are accepted. Only Valore inside [Accesso] counts; otherwise the result is empty.
  void readsTheValue_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("plain") << QByteArray("[Accesso]\nValore=6C71\n") << QByteArray("6C71");
    QTest::newRow("windows line ends") << QByteArray("[Accesso]\r\nValore=6C71\r\n") << QByteArray("6C71");
    QTest::newRow("names in any case, blanks") << QByteArray("[accesso]\n valore = 6C71 \n") << QByteArray("6C71");
    // A Valore in an earlier [Altro] section is skipped.
    QTest::newRow("other section first") << QByteArray("[Altro]\nValore=FF\n[Accesso]\nValore=6C\n")
                                         << QByteArray("6C");
    QTest::newRow("no key") << QByteArray("[Accesso]\nAltro=1\n") << QByteArray();
    QTest::newRow("key in another section") << QByteArray("[Altro]\nValore=6C\n") << QByteArray();
  }
  void readsTheValue() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, value);
    ProgramFolder folder;
    writeBytes(folder.path("bfvve691.hgm"), content);
    QCOMPARE(QByteArray::fromStdString(LeggiPassword(folder.path("bfvve691.hgm").toStdString())), value);
  }

  // ScriviPassword changes only the Valore line. Other lines, their order and the file's line ends
  // stay as they were.
  void writesInPlace_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no file") << QByteArray() << QByteArray("[Accesso]\nValore=AB\n");
    QTest::newRow("replaces the value, keeps the rest")
        << QByteArray("[Altro]\nx=1\n[Accesso]\nPrima=2\nValore=6C\nDopo=3\n")
        << QByteArray("[Altro]\nx=1\n[Accesso]\nPrima=2\nValore=AB\nDopo=3\n");
    // A missing key is added at the end of [Accesso], before the blank line that comes ahead of
    // the next section.
    QTest::newRow("adds the key to its section") << QByteArray("[Accesso]\nPrima=2\n\n[Altro]\nx=1\n")
                                                 << QByteArray("[Accesso]\nPrima=2\nValore=AB\n\n[Altro]\nx=1\n");
    // A missing section is added at the end, after a blank line.
    QTest::newRow("adds the section") << QByteArray("[Altro]\nx=1\n")
                                      << QByteArray("[Altro]\nx=1\n\n[Accesso]\nValore=AB\n");
    QTest::newRow("keeps windows line ends")
        << QByteArray("[Accesso]\r\nValore=6C\r\n") << QByteArray("[Accesso]\r\nValore=AB\r\n");
  }
  void writesInPlace() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    ProgramFolder folder;
    const QString path = folder.path("bfvve691.hgm");
    if (!before.isEmpty()) writeBytes(path, before);
    ScriviPassword(path.toStdString(), "AB");
    QCOMPARE(fileBytes(path), after);
    // The mask takes every Qt permission flag. Only the owner and the current user may read and
    // write, and others get nothing.
    QCOMPARE(QFileInfo(path).permissions() & 0x7777,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // No temporary or backup file remains beside the store.
    QCOMPARE(folder.files(), QStringList({"bfvve691.hgm"}));
  }

  void unwritableFolderIsAnError() {
    ProgramFolder folder;
    // A store in a folder that does not exist cannot be written, and FileError is thrown.
    QVERIFY_EXCEPTION_THROWN(ScriviPassword(folder.path("missing/bfvve691.hgm").toStdString(), "AB"), FileError);
  }

  // A store that cannot be written in place is not replaced around its protection.
  void writeProtectedStoreIsLeftUntouched() {
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    CreaPasswordIniziale(path);
    const QString store = QString::fromStdString(path);
    // The store is made read-only. Even with the correct old password, the change throws instead
    // of replacing the file, so both the bytes and the old password stay.
    QVERIFY(QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    const QByteArray before = fileBytes(store);
    QVERIFY_EXCEPTION_THROWN(CambiaPassword(path, "nuagifosydbukl", "nuova", "nuova"), FileError);
    QCOMPARE(fileBytes(store), before);
    QVERIFY(PasswordCorretta(path, "nuagifosydbukl"));
  }

  void plantedLinkAtTheOldTemporaryNameIsNotFollowed() {
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    CreaPasswordIniziale(path);
    writeBytes(folder.path("victim"), "precious");
    // A symbolic link to victim sits at bfvve691.hgm.new. The change still succeeds, and victim is
    // never written.
    QVERIFY(QFile::link(folder.path("victim"), folder.path("bfvve691.hgm.new")));
    QCOMPARE(CambiaPassword(path, "nuagifosydbukl", "nuova", "nuova"), EsitoCambio::Fatto);
    QCOMPARE(fileBytes(folder.path("victim")), QByteArray("precious"));
    QVERIFY(PasswordCorretta(path, "nuova"));
  }

  // Only a regular file of sensible size is read: anything else is a damaged
  // store, reported at once (never a hang, never all of memory).
  void nonRegularOrHugeStoreIsDamaged_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    // A link to /dev/zero would give endless bytes if it were read.
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
    // 70000 bytes of value is more than 64 KiB (65536 bytes).
    QTest::newRow("over 64 KiB") << "huge";
  }
  void nonRegularOrHugeStoreIsDamaged() {
    QFETCH(QString, kind);
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    const QString store = QString::fromStdString(path);
    if (kind == "fifo") QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    if (kind == "zero") QVERIFY(QFile::link("/dev/zero", store));
    if (kind == "folder") QVERIFY(QDir().mkdir(store));
    if (kind == "huge") writeBytes(store, "[Accesso]\nValore=" + QByteArray(70000, 'A') + "\n");
    // Both checking and changing the password throw FileError on such a store.
    QVERIFY_EXCEPTION_THROWN(PasswordCorretta(path, "nuagifosydbukl"), FileError);
    QVERIFY_EXCEPTION_THROWN(CambiaPassword(path, "nuagifosydbukl", "a", "a"), FileError);
    // Not read whole, so not known to be damaged: installing leaves it where it is.
    const QStringList before = folder.files();
    // The install also throws, and the listing stays the same, so no backup is made and nothing is
    // replaced.
    QVERIFY_EXCEPTION_THROWN(CreaPasswordIniziale(path), FileError);
    QCOMPARE(folder.files(), before);
  }

  // Another program holds the store past the wait while the program is
  // installed again: the store keeps the user's password.
  void busyStoreIsNeverReplaced() {
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    ScriviPassword(path, Codifica("SEGRETA"));
    const QByteArray before = fileBytes(QString::fromStdString(path));
    {
      // OtherProgramLock holds the store the way another program would. held() confirms the lock
      // was taken before the install is tried.
      OtherProgramLock busy(QString::fromStdString(path));
      QVERIFY(busy.held());
      QVERIFY_EXCEPTION_THROWN(CreaPasswordIniziale(path), FileError);
    }
    QCOMPARE(fileBytes(QString::fromStdString(path)), before);
    QCOMPARE(folder.files(), QStringList({"bfvve691.hgm"}));
    // The stored value is upper case, while the check matches "segreta" because typed passwords
    // are compared without regard to case.
    QVERIFY(PasswordCorretta(path, "segreta"));
  }

  // A password others can read is no secret: reading or installing closes the store to them.
  void readableStoreIsClosedToOthers_data() {
    QTest::addColumn<bool>("install");
    QTest::addColumn<int>("mode");
    // Each mode lets the group or others read the store. Rows are named with the mode in octal.
    for (const int mode : {0666, 0604, 0640}) {
      QTest::addRow("read at login, mode %o", mode) << false << mode;
      QTest::addRow("installed again, mode %o", mode) << true << mode;
    }
  }
  void readableStoreIsClosedToOthers() {
    QFETCH(bool, install);
    QFETCH(int, mode);
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    ScriviPassword(path, Codifica("SEGRETA"));
    QCOMPARE(::chmod(path.c_str(), mode_t(mode)), 0);
    if (install)
      QCOMPARE(CreaPasswordIniziale(path).esito, EsitoInstallazione::Mantenuto);
    else
      QVERIFY(PasswordCorretta(path, "segreta"));
    struct stat info {};
    QCOMPARE(::stat(path.c_str(), &info), 0);
    // Afterwards only the owner may read and write, whether the store was checked or installed
    // again.
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
    QVERIFY(PasswordCorretta(path, "segreta"));
  }

  // An install that closed a damaged store to others and then could not
  // write the new one says so: the store is as it was but for its mode.
  void aFailedInstallSaysTheStoreWasClosed() {
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    const QString store = QString::fromStdString(path);
    writeBytes(store, "[Accesso]\nValore=XY\n");
    QCOMPARE(::chmod(path.c_str(), 0644), 0);
    try {
      FileSizeLimit full(4);
      CreaPasswordIniziale(path);
      QFAIL("installed");
    } catch (const InstallazioneNonRiuscita& failure) {
      // The failure reports that the store was closed to others, and its empty copiaDanneggiata
      // shows no damaged copy was kept.
      QVERIFY(failure.chiusoAgliAltri);
      QCOMPARE(failure.copiaDanneggiata, std::string());
    }
    QCOMPARE(fileBytes(store), QByteArray("[Accesso]\nValore=XY\n"));
    struct stat info {};
    QCOMPARE(::stat(path.c_str(), &info), 0);
    // The content is unchanged, but the mode went from 0644 to 0600, and no backup remains.
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
    QCOMPARE(folder.files(), QStringList({"bfvve691.hgm"}));
  }

  void everyDamagedStoreIsKept() {
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    const QString store = QString::fromStdString(path);
    // Each install replaces the damaged store written just before it. The copies go to .bak, then
    // .bak.2, then .bak.3, so no earlier copy is overwritten.
    const QByteArrayList damaged = {"[Accesso]\nValore=XY\n", "[Accesso]\n", "guasto"};
    for (const QByteArray& content : damaged) {
      writeBytes(store, content);
      QCOMPARE(CreaPasswordIniziale(path).esito, EsitoInstallazione::Sostituito);
    }
    QCOMPARE(fileBytes(folder.path("bfvve691.hgm.bak")), damaged[0]);
    QCOMPARE(fileBytes(folder.path("bfvve691.hgm.bak.2")), damaged[1]);
    QCOMPARE(fileBytes(folder.path("bfvve691.hgm.bak.3")), damaged[2]);
    // The store now holds the initial password, so installing again keeps it.
    QCOMPARE(CreaPasswordIniziale(path).esito, EsitoInstallazione::Mantenuto);
    QVERIFY(PasswordCorretta(path, "nuagifosydbukl"));
  }

  void checksPasswords_data() {
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<bool>("correct");
    QTest::newRow("lower case") << QByteArray("nuagifosydbukl") << true;
    // Case and the blanks and tabs at both ends are ignored when a typed password is checked.
    QTest::newRow("mixed case and blanks") << QByteArray("  NuaGifosydbukl \t") << true;
    QTest::newRow("wrong") << QByteArray("nuagifosydbuk") << false;
    // An empty typed password is refused.
    QTest::newRow("empty") << QByteArray() << false;
  }
  void checksPasswords() {
    QFETCH(QByteArray, typed);
    QFETCH(bool, correct);
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    CreaPasswordIniziale(path);
    QCOMPARE(PasswordCorretta(path, typed.toStdString()), correct);
  }

  void accentedLettersAreNotFolded() {
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    ScriviPassword(path, Codifica("CAFF\xe8"));
    QVERIFY(PasswordCorretta(path, "caff\xe8"));
    // The stored byte 0xE8 matches only itself: the byte 0xC8 is not taken as the same letter in
    // another case.
    QVERIFY(!PasswordCorretta(path, "caff\xc8"));
  }

  void changesPasswords_data() {
    QTest::addColumn<QByteArray>("oldPassword");
    QTest::addColumn<QByteArray>("newPassword");
    QTest::addColumn<QByteArray>("confirmation");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("stored");
    // The old password matches in upper case. The new one is trimmed, matched with its
    // confirmation and stored upper-cased as SEGRETA.
    QTest::newRow("done") << QByteArray("NUAGIFOSYDBUKL") << QByteArray(" segreta ") << QByteArray("segreta")
                          << int(EsitoCambio::Fatto) << QByteArray("SEGRETA");
    QTest::newRow("wrong old") << QByteArray("altro") << QByteArray("segreta") << QByteArray("segreta")
                               << int(EsitoCambio::VecchiaErrata) << QByteArray("NUAGIFOSYDBUKL");
    // The confirmation must match the new password in case too, unlike the password check.
    QTest::newRow("confirmation in another case")
        << QByteArray("nuagifosydbukl") << QByteArray("abc") << QByteArray("ABC") << int(EsitoCambio::ConfermaDiversa)
        << QByteArray("NUAGIFOSYDBUKL");
  }
  void changesPasswords() {
    QFETCH(QByteArray, oldPassword);
    QFETCH(QByteArray, newPassword);
    QFETCH(QByteArray, confirmation);
    QFETCH(int, outcome);
    QFETCH(QByteArray, stored);
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    CreaPasswordIniziale(path);
    QCOMPARE(
        int(CambiaPassword(path, oldPassword.toStdString(), newPassword.toStdString(), confirmation.toStdString())),
        outcome);
    // When a change fails, the store still holds the initial password.
    QCOMPARE(QByteArray::fromStdString(Decodifica(LeggiPassword(path))), stored);
  }

  void absentStoreRefusesEveryPassword() {
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    // With no store, every password is wrong and a change reports VecchiaErrata.
    QVERIFY(!PasswordCorretta(path, "nuagifosydbukl"));
    QCOMPARE(CambiaPassword(path, "x", "y", "y"), EsitoCambio::VecchiaErrata);
    // Neither call creates the store.
    QVERIFY(!QFileInfo::exists(QString::fromStdString(path)));
  }

  void firstStoreOnlyWhenNoneExists() {
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    QCOMPARE(CreaPasswordIniziale(path).esito, EsitoInstallazione::Creato);
    // The first install writes this fixed encoded value.
    QCOMPARE(LeggiPassword(path), std::string("637B1269285527E145E501D44E15"));
    ScriviPassword(path, Codifica("NUOVA"));
    // Once the store holds a readable password, installing again keeps it as it is.
    QCOMPARE(CreaPasswordIniziale(path).esito, EsitoInstallazione::Mantenuto);
    QCOMPARE(Decodifica(LeggiPassword(path)), std::string("NUOVA"));
    QCOMPARE(folder.files(), QStringList({"bfvve691.hgm"}));
  }

  // Installing again gives back access when the store holds no readable
  // password, keeping the damaged one beside it.
  void installReplacesADamagedStore_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not hexadecimal") << QByteArray("[Accesso]\nValore=XYZ\n");
    QTest::newRow("no key") << QByteArray("[Accesso]\n");
    // An empty file counts as damaged too.
    QTest::newRow("empty") << QByteArray();
  }
  void installReplacesADamagedStore() {
    QFETCH(QByteArray, content);
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    writeBytes(QString::fromStdString(path), content);
    const Installazione installed = CreaPasswordIniziale(path);
    QCOMPARE(installed.esito, EsitoInstallazione::Sostituito);
    // The damaged bytes are kept in bfvve691.hgm.bak beside the store, and the path of that copy
    // is returned.
    QCOMPARE(QString::fromStdString(installed.copiaDanneggiata), folder.path("bfvve691.hgm.bak"));
    QVERIFY(PasswordCorretta(path, "nuagifosydbukl"));
    QCOMPARE(fileBytes(folder.path("bfvve691.hgm.bak")), content);
  }

  // An install that cannot write the new store leaves the folder as it was:
  // a damaged store back under its name, a missing one still missing.
  void installOnAFullDiskLeavesTheFolderAsItWas_data() {
    QTest::addColumn<bool>("present");
    QTest::newRow("damaged store") << true;
    QTest::newRow("no store") << false;
  }
  void installOnAFullDiskLeavesTheFolderAsItWas() {
    QFETCH(bool, present);
    ProgramFolder folder;
    const std::string path = PercorsoPassword(folder.root().toStdString());
    const QByteArray damaged = "[Accesso]\nValore=XYZ\n";
    if (present) writeBytes(QString::fromStdString(path), damaged);
    const QStringList before = folder.files();
    {
      // With an 8-byte limit the new store cannot be written. The listing afterwards shows the
      // damaged store back under its name and no backup, or, with no store, still no file.
      FileSizeLimit full(8);
      QVERIFY_EXCEPTION_THROWN(CreaPasswordIniziale(path), FileError);
    }
    QCOMPARE(folder.files(), before);
    if (present) QCOMPARE(fileBytes(QString::fromStdString(path)), damaged);
  }
};

QTEST_APPLESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
