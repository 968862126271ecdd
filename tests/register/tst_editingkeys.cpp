// Editing keys as X11 really sends them (key plus text: Tab "\t", Delete
// "\x7f", Backspace "\b", Ctrl+A "\x01") keep their usual job in every
// filtered box; only printable characters go through the filters.
#include "WindowFixture.h"

namespace {

// Bundles the key, its modifiers and the text sent with it, so each test event carries a text as
// well as a key code; Home, End and Left carry an empty text.
struct X11Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

const X11Key kTab{Qt::Key_Tab, Qt::NoModifier, "\t"};
// Qt reports Shift+Tab as Key_Backtab with the Shift modifier, yet the text is still a tab, which
// the boxes must not take as a character.
const X11Key kShiftTab{Qt::Key_Backtab, Qt::ShiftModifier, "\t"};
const X11Key kDelete{Qt::Key_Delete, Qt::NoModifier, "\x7f"};
const X11Key kBackspace{Qt::Key_Backspace, Qt::NoModifier, "\b"};
const X11Key kHome{Qt::Key_Home, Qt::NoModifier, ""};
const X11Key kEnd{Qt::Key_End, Qt::NoModifier, ""};
const X11Key kLeft{Qt::Key_Left, Qt::NoModifier, ""};
const X11Key kSelectAll{Qt::Key_A, Qt::ControlModifier, "\x01"};

// Sends a press and a release straight to the widget with the text given above, so the widget sees
// exactly the text listed in the constant.
void press(QWidget* widget, const X11Key& key) {
  QTest::sendKeyEvent(QTest::Click, widget, key.key, key.text, key.modifiers);
}

using KeyList = QList<X11Key>;

}  // namespace

// Registering both types lets addColumn and QFETCH carry X11Key and KeyList as test data.
Q_DECLARE_METATYPE(X11Key)
Q_DECLARE_METATYPE(KeyList)

class TestEditingKeys : public QObject {
  Q_OBJECT

 private slots:
  // Tab and Shift+Tab follow the card's tab order from every numeric box.
  void tabLeavesTheNumericBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<X11Key>("key");
    QTest::addColumn<QString>("next");
    QTest::newRow("tab from quantity") << "txtQuantita" << kTab << "txtPrezzo";
    QTest::newRow("tab from price") << "txtPrezzo" << kTab << "txtImporto";
    QTest::newRow("tab from amount") << "txtImporto" << kTab << "txtUM";
    // Shift+Tab from txtQuantita lands on txtLuogo, so the expected order runs txtLuogo,
    // txtQuantita, txtPrezzo, txtImporto, txtUM.
    QTest::newRow("shift+tab from quantity") << "txtQuantita" << kShiftTab << "txtLuogo";
    QTest::newRow("shift+tab from price") << "txtPrezzo" << kShiftTab << "txtQuantita";
    QTest::newRow("shift+tab from amount") << "txtImporto" << kShiftTab << "txtPrezzo";
  }
  void tabLeavesTheNumericBoxes() {
    QFETCH(QString, box);
    QFETCH(X11Key, key);
    QFETCH(QString, next);
    RegisterFixture f;
    f.openYear();
    // The window must be active for setFocus to make start the application's focus widget, which
    // the comparison below reads.
    f.activate(f.window.get());
    auto* start = f.find<QLineEdit>(box);
    start->setFocus();
    press(start, key);
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    // platform.shown records every message the window shows; it stays empty only if the key raised
    // none.
    QVERIFY(f.platform.shown.isEmpty());
  }

  // Editing keys in the numeric boxes and both year boxes: the text they
  // leave, and never a message.
  void editingKeysDoTheirJob_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<KeyList>("keys");
    QTest::addColumn<QString>("after");
    // Each numeric box gets the same three rows; the box name goes into the row name because row
    // names must differ.
    for (const QString box : {"txtQuantita", "txtPrezzo", "txtImporto"}) {
      QTest::newRow(qPrintable(box + ": Delete at the start"))
          << "register" << box << "123" << KeyList{kHome, kDelete} << "23";
      // The comma is the decimal sign: Backspace at the end of "12,5" leaves "12,", so a
      // half-typed number must survive.
      QTest::newRow(qPrintable(box + ": Backspace at the end"))
          << "register" << box << "12,5" << KeyList{kEnd, kBackspace} << "12,";
      QTest::newRow(qPrintable(box + ": Ctrl+A then Delete"))
          << "register" << box << "12,5" << KeyList{kSelectAll, kDelete} << "";
    }
    for (const QString window : {"register", "summary"}) {
      QTest::newRow(qPrintable(window + ": year Delete")) << window << "txtAnno"
                                                          << "2024" << KeyList{kHome, kDelete} << "024";
      QTest::newRow(qPrintable(window + ": year Left then Backspace"))
          << window << "txtAnno"
          << "2024" << KeyList{kEnd, kLeft, kBackspace} << "204";
      QTest::newRow(qPrintable(window + ": year Ctrl+A then Delete")) << window << "txtAnno"
                                                                      << "2024" << KeyList{kSelectAll, kDelete} << "";
    }
  }
  void editingKeysDoTheirJob() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(KeyList, keys);
    QFETCH(QString, after);
    RegisterFixture r;
    SummaryFixture s;
    // Both fixtures are built; f is the one whose recorder belongs to the window under test, and
    // it is checked at the end.
    FixtureBase& f = window == "register" ? static_cast<FixtureBase&>(r) : s;
    QWidget* shown = nullptr;
    if (window == "register") {
      r.openYear();
      shown = r.window.get();
    } else {
      s.show();
      shown = s.window.get();
    }
    auto* edit = shown->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    // The register's year box sits in grpAnno; swapping grpContainer for grpAnno makes it visible,
    // since a hidden widget cannot take the focus.
    if (box == "txtAnno" && window == "register") {
      r.window->grpContainer->hide();
      r.window->grpAnno->show();
    }
    edit->setFocus();
    // setText puts the starting text in without passing through the key filters, so only the
    // listed keys are tested.
    edit->setText(before);
    for (const X11Key& key : keys) press(edit, key);
    QCOMPARE(edit->text(), after);
    QVERIFY(f.platform.shown.isEmpty());
  }

  // Tab leaves the year boxes without a message.
  void tabLeavesTheYearBoxes_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("register") << "register";
    QTest::newRow("summary") << "summary";
  }
  void tabLeavesTheYearBoxes() {
    QFETCH(QString, window);
    RegisterFixture r;
    SummaryFixture s;
    QLineEdit* year = nullptr;
    if (window == "register") {
      // show without openYear leaves the year box on screen, holding the year the fixture starts
      // with.
      r.show();
      r.activate(r.window.get());
      year = r.window->txtAnno;
    } else {
      s.show();
      s.activate(s.window.get());
      year = s.window->txtAnno;
    }
    year->setFocus();
    press(year, kTab);
    QVERIFY(!year->hasFocus());
    // Only one fixture is shown, but both recorders must stay empty.
    QVERIFY(r.platform.shown.isEmpty() && s.platform.shown.isEmpty());
    QCOMPARE(year->text(), QString("2024"));
  }
};

QTEST_MAIN(TestEditingKeys)
#include "tst_editingkeys.moc"
