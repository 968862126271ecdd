/*
 * Tests the login and password-change windows against a password store in the fixture's temporary
 * folder. The fixture builds both windows on the platform and counts accepted signals from the
 * login. logIn types into the login box and presses Return; changeTo fills the three change boxes
 * and clicks OK. firstStore writes the initial store. Tests then check acceptance, the messages
 * recorded by the platform, focus, and what LeggiPassword reads back compared with Codifica of the
 * expected upper-case text.
 */
#include <QDir>

#include "Crypt.h"
#include "PasswordStore.h"
#include "Resources.h"
#include "TfrmCambiaPassword.h"
#include "TfrmPassword.h"
#include "WindowFixture.h"

namespace {

// The read and change failure messages differ only in the verb, so a test can tell which procedure
// failed.
const QString kReadError = QString::fromUtf8(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. Si consiglia di "
    "reinstallare il software.");
const QString kChangeError = QString::fromUtf8(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. Si consiglia di "
    "reinstallare il software.");

class PasswordFixture : public FixtureBase {
 public:
  PasswordFixture() : login(platform), change(platform) {
    QObject::connect(&login, &TfrmPassword::accepted, [this] { ++accepted; });
  }
  // The store's path is derived from the temporary folder, so each fixture has its own store.
  std::string store() const { return PercorsoPassword(folder.root().toStdString()); }
  void firstStore() { CreaPasswordIniziale(store()); }
  void logIn(const QString& typed) {
    // The window is activated first so that typing and the Return key reach it.
    activate(&login);
    typeInto(login.txtPassword, typed);
    QTest::keyClick(login.txtPassword, Qt::Key_Return);
  }
  void changeTo(const QString& oldPassword, const QString& newPassword, const QString& confirmation) {
    activate(&change);
    typeInto(change.txtPasswordOld, oldPassword);
    typeInto(change.txtPasswordNew, newPassword);
    typeInto(change.txtConferma, confirmation);
    click(change.cmdOK);
  }

  TfrmPassword login;
  TfrmCambiaPassword change;
  int accepted = 0;
};

}  // namespace

class TestPasswordWindows : public QObject {
  Q_OBJECT

 private slots:
  void logsInWithTheFirstAccessWord_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // The comparison ignores letter case and surrounding blanks; a password one letter short is
    // refused.
    QTest::newRow("lower case") << "nuagifosydbukl" << true;
    QTest::newRow("upper case") << "NUAGIFOSYDBUKL" << true;
    QTest::newRow("mixed case, blanks around") << "  NuagifosydbukL  " << true;
    QTest::newRow("wrong") << "nuagifosydbuk" << false;
  }
  void logsInWithTheFirstAccessWord() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    PasswordFixture f;
    f.firstStore();
    f.logIn(typed);
    QCOMPARE(f.accepted, accepted ? 1 : 0);
    if (accepted) {
      QVERIFY(f.platform.shown.isEmpty());
      return;
    }
    QCOMPARE(f.lastShown().text, QString("Attenzione: password errata."));
    // After a refusal the box is emptied, OK is disabled again, and focus returns to the box for a
    // new try.
    QCOMPARE(f.login.txtPassword->text(), QString());
    QVERIFY(!f.login.cmdOK->isEnabled());
    QVERIFY(f.login.txtPassword->hasFocus());
  }

  void accentedLettersAreNotFolded() {
    PasswordFixture f;
    // Only unaccented letters are folded: the accented letter typed in upper case is refused,
    // while the lower-case form that matches the stored byte is accepted.
    ScriviPassword(f.store(), Codifica("CAFF\xe8"));
    f.logIn(QString::fromUtf8("CAFFÈ"));
    QCOMPARE(f.accepted, 0);
    f.logIn(QString::fromUtf8("caffè"));
    QCOMPARE(f.accepted, 1);
  }

  void blankPasswordNeverEnablesOK() {
    PasswordFixture f;
    f.activate(&f.login);
    QVERIFY(!f.login.cmdOK->isEnabled());
    // Blanks alone keep OK disabled, and Return then shows no message. One real letter enables OK.
    QTest::keyClicks(f.login.txtPassword, "   ");
    QVERIFY(!f.login.cmdOK->isEnabled());
    QTest::keyClick(f.login.txtPassword, Qt::Key_Return);
    QVERIFY(f.platform.shown.isEmpty());
    QTest::keyClicks(f.login.txtPassword, "a");
    QVERIFY(f.login.cmdOK->isEnabled());
    QCOMPARE(f.login.txtPassword->echoMode(), QLineEdit::Password);
  }

  void storeProblems_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<QString>("message");
    // An absent store or a missing key gives the ordinary wrong-password message. A value that is
    // not hexadecimal gives the read error. With an odd number of digits, only complete pairs are
    // read.
    QTest::newRow("store absent") << QByteArray() << "nuagifosydbukl" << 0 << "Attenzione: password errata.";
    QTest::newRow("no key") << QByteArray("[Accesso]\n") << "x" << 0 << "Attenzione: password errata.";
    QTest::newRow("not hexadecimal") << QByteArray("[Accesso]\nValore=6CZZ\n") << "a" << 0 << kReadError;
    QTest::newRow("odd length reads complete pairs") << QByteArray("[Accesso]\nValore=6C717\n") << "ab" << 1 << "";
  }
  void storeProblems() {
    QFETCH(QByteArray, content);
    QFETCH(QString, typed);
    QFETCH(int, accepted);
    QFETCH(QString, message);
    PasswordFixture f;
    // Empty content means no store is written at all.
    if (!content.isEmpty()) writeBytes(QString::fromStdString(f.store()), content);
    f.logIn(typed);
    QCOMPARE(f.accepted, accepted);
    QCOMPARE(f.lastShown().text, message);
  }

  void changesThePassword() {
    PasswordFixture f;
    f.firstStore();
    f.changeTo("nuagifosydbukl", "Nuova1", "Nuova1");
    QCOMPARE(f.lastShown().text, QString("Modifica della password avvenuta con successo."));
    QVERIFY(!f.change.isVisible());
    // The new password is stored upper-cased. Afterwards the old password is refused and the new
    // one is accepted when typed in lower case.
    QCOMPARE(LeggiPassword(f.store()), Codifica("NUOVA1"));
    f.logIn("nuagifosydbukl");
    QCOMPARE(f.accepted, 0);
    f.logIn("nuova1");
    QCOMPARE(f.accepted, 1);
  }

  void refusesAChange_data() {
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("wrong old") << "sbagliata"
                               << "abc"
                               << "abc"
                               << "Attenzione: vecchia password errata."
                               << "txtPasswordOld";
    // The confirmation must match the new password exactly, case included, even though the store
    // keeps it upper-cased.
    QTest::newRow("confirmation in another case")
        << "nuagifosydbukl"
        << "abc"
        << "ABC"
        << QString::fromUtf8(
               "Attenzione: la nuova password non è stata confermata correttamente. E' necessario "
               "reinserire entrambi i valori.")
        << "txtPasswordNew";
  }
  void refusesAChange() {
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    PasswordFixture f;
    f.firstStore();
    f.changeTo(oldPassword, newPassword, confirmation);
    QCOMPARE(f.lastShown().text, message);
    // Focus moves to the box that must be retyped, which is emptied. The store keeps the first
    // password, and the window stays open.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text().isEmpty());
    QCOMPARE(LeggiPassword(f.store()), Codifica("NUAGIFOSYDBUKL"));
    QVERIFY(f.change.isVisible());
  }

  void storeThatCannotBeWrittenIsReported() {
    PasswordFixture f;
    f.firstStore();
    // Making the store read-only makes the write fail, giving the change error and leaving the old
    // value in place.
    QVERIFY(QFile::setPermissions(QString::fromStdString(f.store()), QFileDevice::ReadOwner));
    f.changeTo("nuagifosydbukl", "abc", "abc");
    QCOMPARE(f.lastShown().text, kChangeError);
    QCOMPARE(LeggiPassword(f.store()), Codifica("NUAGIFOSYDBUKL"));
    QVERIFY(f.change.isVisible());
  }

  void enterMovesThroughTheBoxes() {
    PasswordFixture f;
    f.firstStore();
    f.activate(&f.change);
    QVERIFY(f.change.txtPasswordOld->hasFocus());
    // Return moves focus old → new → confirmation. From the confirmation box, while OK is still
    // disabled, it wraps back to the old-password box.
    QTest::keyClick(f.change.txtPasswordOld, Qt::Key_Return);
    QVERIFY(f.change.txtPasswordNew->hasFocus());
    QTest::keyClick(f.change.txtPasswordNew, Qt::Key_Return);
    QVERIFY(f.change.txtConferma->hasFocus());
    QTest::keyClick(f.change.txtConferma, Qt::Key_Return);
    QVERIFY(f.change.txtPasswordOld->hasFocus());  // OK still disabled
    QTest::keyClicks(f.change.txtPasswordOld, "nuagifosydbukl");
    f.typeInto(f.change.txtPasswordNew, "xyz");
    f.typeInto(f.change.txtConferma, "xyz");
    // With all three boxes filled, Return moves focus to OK without changing anything; only Return
    // on OK performs the change.
    QTest::keyClick(f.change.txtConferma, Qt::Key_Return);
    QVERIFY(f.change.cmdOK->hasFocus());
    QVERIFY(f.platform.shown.isEmpty());
    QTest::keyClick(f.change.cmdOK, Qt::Key_Return);
    QCOMPARE(f.lastShown().text, QString("Modifica della password avvenuta con successo."));
  }

  // Space pressed a focused button; Enter does too.
  void enterPressesAFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Esci") << "cmdEsci" << true;
    QTest::newRow("Cambia password") << "btnCambiaPassword" << false;
  }
  void enterPressesAFocusedButton() {
    QFETCH(QString, button);
    QFETCH(bool, closes);
    PasswordFixture f;
    f.activate(&f.login);
    int closed = 0;
    int change = 0;
    // Counting both signals shows that the focused button, pressed by Return, emits its own signal
    // and not the other's.
    connect(&f.login, &TfrmPassword::closed, [&] { ++closed; });
    connect(&f.login, &TfrmPassword::changeRequested, [&] { ++change; });
    auto* pushButton = f.login.findChild<QPushButton*>(button);
    pushButton->setFocus();
    QTest::keyClick(pushButton, Qt::Key_Return);
    QCOMPARE(closed, closes ? 1 : 0);
    QCOMPARE(change, closes ? 0 : 1);
  }

  void altLetterTypesNothingInThePassword() {
    PasswordFixture f;
    f.activate(&f.login);
    // Alt with a letter is taken as a shortcut and types no character into the box.
    QTest::keyClick(f.login.txtPassword, 's', Qt::AltModifier);
    QVERIFY(f.login.txtPassword->text().isEmpty());
  }

  void changeWindowOpensEmpty() {
    PasswordFixture f;
    f.activate(&f.change);
    QTest::keyClicks(f.change.txtPasswordOld, "abc");
    // Closing and reopening the change window clears what was typed and disables OK again.
    f.change.close();
    f.activate(&f.change);
    QCOMPARE(f.change.txtPasswordOld->text(), QString());
    QVERIFY(!f.change.cmdOK->isEnabled());
  }
};

QTEST_MAIN(TestPasswordWindows)
#include "tst_passwordwindows.moc"
