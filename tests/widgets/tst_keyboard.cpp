/*
 * Tests the keyboard helper in three ways: how it adds a key's name to a hint, how a bound key
 * reaches its button only while that button can be pressed and otherwise goes on to the focused
 * box, and how binding a button with no hint gives it the key as its tool tip.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "Keyboard.h"

namespace {

// Counts the presses of Home that reach a widget.
class KeyCounter : public QObject {
 public:
  int presses = 0;
  // Returning false lets the box still handle the key. Modifiers are not checked, so Ctrl+Home
  // counts as a press of Home.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Home) ++presses;
    return false;
  }
};

}  // namespace

class TestKeyboard : public QObject {
  Q_OBJECT

 private slots:
  void hintNamesTheKey_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("named");
    QTest::newRow("full stop") << " Salva la scheda."
                               << " Salva la scheda. (Ctrl+S)";
    // The key's name goes before trailing blanks, and a leading blank stays where it is.
    QTest::newRow("blanks stay at the end") << " Guida "
                                            << " Guida (Ctrl+S) ";
    QTest::newRow("no leading blank") << "Esporta."
                                      << "Esporta. (Ctrl+S)";
  }
  void hintNamesTheKey() {
    QFETCH(QString, hint);
    QTEST(Keyboard::hintWithKey(hint, QKeySequence(Qt::CTRL | Qt::Key_S)), "named");
  }

  // A button that cannot be pressed now leaves the key to the box, which
  // claims Ctrl+Home for itself.
  void keyGoesToTheBoxWhileItsButtonSleeps_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("boxPresses");
    QTest::newRow("shown and enabled") << true << true << 1 << 0;
    QTest::newRow("hidden") << false << true << 0 << 1;
    QTest::newRow("disabled") << true << false << 0 << 1;
  }
  void keyGoesToTheBoxWhileItsButtonSleeps() {
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QWidget window;
    auto* box = new QLineEdit("Pane", &window);
    auto* button = new QPushButton("Primo", &window);
    button->move(0, 40);
    button->setVisible(visible);
    button->setEnabled(enabled);
    auto* keys = new Keyboard(&window);
    keys->bind(button, QKeySequence(Qt::CTRL | Qt::Key_Home));
    int pressed = 0;
    connect(button, &QPushButton::clicked, [&] { ++pressed; });
    window.show();
    // Shortcuts act only in the active window, so the window is activated and awaited before any
    // key is sent.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    KeyCounter counter;
    box->installEventFilter(&counter);
    box->setFocus();
    // When the button is shown and enabled, the binding takes the key, so the click counts once
    // and the box sees nothing. When the button is hidden or disabled, the box gets the press
    // instead.
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QTEST(pressed, "pressed");
    QTEST(counter.presses, "boxPresses");
  }

  void buttonWithoutHintGetsTheKeyAsToolTip() {
    QWidget window;
    auto* button = new QPushButton("Stampa", &window);
    Keyboard keys(&window);
    keys.bind(button, QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(button->toolTip(), QString("Ctrl+P"));
  }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
