#include "WindowFixture.h"

#include "Resources.h"

RegisterFixture::RegisterFixture() : platform(folder.root()) {
  initContaliaResources();
  help = std::make_unique<TfrmHelpForm>(platform);
  window = std::make_unique<TfrmForniture>(platform, *help);
  window->resize(1030, 742);
}

void RegisterFixture::show() {
  window->show();
  QApplication::setActiveWindow(window.get());
  QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void RegisterFixture::openYear(const QString& year) {
  show();
  window->txtAnno->clear();
  window->txtAnno->setFocus();
  QTest::keyClicks(window->txtAnno, year);
  QTest::keyClick(window->txtAnno, Qt::Key_Return);
  QVERIFY(window->grpContainer->isVisible());
}

void RegisterFixture::click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void RegisterFixture::typeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

QStringList RegisterFixture::rows() const {
  QStringList texts;
  for (int i = 0; i < window->lstStudenti->count(); ++i) texts << window->lstStudenti->item(i)->text();
  return texts;
}

RecordingPlatform::Shown RegisterFixture::lastShown() const {
  return platform.shown.isEmpty() ? RecordingPlatform::Shown{} : platform.shown.last();
}
