/*
 * Drives the program's windows in widget tests. FixtureBase builds a temporary folder, a recording
 * platform rooted in that folder, and the help window. The register and summary fixtures each
 * create their window at a fixed size. Helpers send clicks, keys, text and pointer moves through
 * QTest or direct events, and read back list rows and the last message shown.
 */
#include "WindowFixture.h"

#include "Resources.h"

int pdfPageCount(const QByteArray& pdf) {
  // The trailing newline, CR or space keeps "/Type /Pages", the page tree, out of the count.
  return pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ");
}

// folder is declared before platform, so folder.root() already exists when the platform is built.
FixtureBase::FixtureBase() : platform(folder.root()) {
  initContaliaResources();
  help = std::make_unique<TfrmHelpForm>(platform);
}

void FixtureBase::activate(QWidget* window) {
  window->show();
  QApplication::setActiveWindow(window);
  // QVERIFY fails the test if the window never becomes active.
  QVERIFY(QTest::qWaitForWindowActive(window));
}

void FixtureBase::click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void FixtureBase::typeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  // Selecting all and pressing Delete empties the box first, so the typed text replaces the old
  // text.
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  typeText(box, text);
}

void FixtureBase::typeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClick(widget, c.toLatin1());
      continue;
    }
    // QTest knows only ASCII keys; other characters arrive as typed text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

QStringList FixtureBase::rowsOf(const ExpenseList* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->rowText(i);
  return texts;
}

void FixtureBase::pressKey(QWidget* target, const QKeySequence& key) {
  QVERIFY(target);
  // Only the first key of the sequence is sent: Ctrl+S becomes S with Control held.
  QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
}

void FixtureBase::movePointer(QWidget* widget, const QPointF& at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

RecordingPlatform::Shown FixtureBase::lastShown() const {
  // The default Shown has an empty caption and text, and kind Warning.
  return platform.shown.isEmpty() ? RecordingPlatform::Shown{} : platform.shown.last();
}

RegisterFixture::RegisterFixture() {
  window = std::make_unique<TfrmForniture>(platform, *help);
  window->resize(1030, 742);
}

void RegisterFixture::show() { activate(window.get()); }

void RegisterFixture::openYear(const QString& year) {
  show();
  window->txtAnno->clear();
  window->txtAnno->setFocus();
  QTest::keyClicks(window->txtAnno, year);
  // Return opens the year; the register's container must be visible afterwards.
  QTest::keyClick(window->txtAnno, Qt::Key_Return);
  QVERIFY(window->grpContainer->isVisible());
}

SummaryFixture::SummaryFixture() {
  window = std::make_unique<TfrmRiepSpese>(platform, *help);
  window->resize(1030, 742);
}

void SummaryFixture::show() { activate(window.get()); }

void SummaryFixture::fill(const QString& year, const QString& type, const QString& startDay, const QString& startMonth,
                          const QString& endDay, const QString& endMonth) {
  window->txtAnno->setText(year);
  window->txtTipologia->setText(type);
  // A text not in the list gives index -1, which leaves no item chosen.
  const auto choose = [](QComboBox* list, const QString& text) { list->setCurrentIndex(list->findText(text)); };
  choose(window->txtGiornoInizio, startDay);
  choose(window->txtMeseInizio, startMonth);
  choose(window->txtGiornoFine, endDay);
  choose(window->txtMeseFine, endMonth);
}
