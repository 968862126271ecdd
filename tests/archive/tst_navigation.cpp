/*
 * Tests how the four navigation arrows move between archive cards. PassoFreccia works out a step
 * from an arrow, the current position text and a card count. ApplicaFreccia applies that step to a
 * real archive and also returns the card it loads. The position is a 1-based card number; an empty
 * or blank position stands for a new card that is not in the archive. A step is one of Niente
 * (stay where you are), ArchivioVuoto (no cards) or Carica (load the card in scheda).
 */
#include <QtTest>

#include "ArchiveFixtures.h"
#include "Navigation.h"

// Registers the arrow type so it can be a QTest data column.
Q_DECLARE_METATYPE(Freccia)

class TestNavigation : public QObject {
  Q_OBJECT

 private slots:
  // An arrow on a real archive: the step and the card it loads.
  void arrowsReadTheCardTheyLoad() {
    ProgramFolder folder;
    // With no archive written yet, the folder has no cards and the step is ArchivioVuoto.
    QCOMPARE(ApplicaFreccia(folder.archive(), Freccia::Ultima, "").passo.azione, PassoNavigazione::ArchivioVuoto);
    writeArchive(folder.path("2024.rsa"), threeCards());
    // threeCards() writes three cards. The last arrow loads card 3, and its product comes back
    // with the step.
    const SchedaDellaFreccia last = ApplicaFreccia(folder.archive(), Freccia::Ultima, "");
    QCOMPARE(last.passo.scheda, std::size_t(3));
    QCOMPARE(QString::fromStdString(last.scheda.Prodotto), QString("Benzina"));
    // From card 3 of 3 there is no next card, so nothing is loaded.
    QCOMPARE(ApplicaFreccia(folder.archive(), Freccia::Successiva, "3").passo.azione, PassoNavigazione::Niente);
  }

  void arrows_data() {
    QTest::addColumn<Freccia>("arrow");
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("card");
    // The actions are held as ints so that a row can compare them with int(step.azione).
    const int nothing = PassoNavigazione::Niente, empty = PassoNavigazione::ArchivioVuoto,
              load = PassoNavigazione::Carica;
    QTest::newRow("first on empty") << Freccia::Prima << "" << 0 << empty << 0;
    QTest::newRow("last on empty") << Freccia::Ultima << "" << 0 << empty << 0;
    QTest::newRow("next on empty") << Freccia::Successiva << "" << 0 << empty << 0;
    QTest::newRow("previous on empty") << Freccia::Precedente << "" << 0 << empty << 0;
    // A numbered position with no cards left gives Niente, not ArchivioVuoto, for the previous
    // arrow.
    QTest::newRow("previous on card 1 of an emptied archive") << Freccia::Precedente << "1" << 0 << nothing << 0;
    QTest::newRow("previous from card 2") << Freccia::Precedente << "2" << 3 << load << 1;
    QTest::newRow("next from card 2") << Freccia::Successiva << "2" << 3 << load << 3;
    QTest::newRow("first from card 2") << Freccia::Prima << "2" << 3 << load << 1;
    QTest::newRow("last from card 2") << Freccia::Ultima << "2" << 3 << load << 3;
    // From a new card (empty position), both next and previous load card 1.
    QTest::newRow("next from a new card") << Freccia::Successiva << "" << 3 << load << 1;
    QTest::newRow("previous from a new card") << Freccia::Precedente << "" << 3 << load << 1;
    // A position of one blank counts as a new card, just like an empty one.
    QTest::newRow("last from a new card") << Freccia::Ultima << " " << 3 << load << 3;
    // Card 1 has no previous card, so the step is Niente and the card column is not checked.
    QTest::newRow("previous on card 1") << Freccia::Precedente << "1" << 3 << nothing << 0;
    QTest::newRow("next on the last card") << Freccia::Successiva << "3" << 3 << nothing << 0;
  }
  void arrows() {
    QFETCH(Freccia, arrow);
    QFETCH(QString, position);
    QFETCH(int, count);
    QFETCH(int, action);
    QFETCH(int, card);
    const PassoNavigazione step = PassoFreccia(arrow, position.toStdString(), static_cast<std::size_t>(count));
    QCOMPARE(int(step.azione), action);
    // scheda only means something for Carica, so it is checked only then.
    if (step.azione == PassoNavigazione::Carica) QCOMPARE(int(step.scheda), card);
  }
};

QTEST_APPLESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
