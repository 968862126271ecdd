// Taking a change back from the register: the newest by its key, any of
// the recent ones from their window; the list shows the year as it now is.
#include <QTreeWidget>
#include <QtTest>

#include "ArchiveFile.h"
#include "TfrmModificheRecenti.h"
#include "WindowFixture.h"

class TestUndoWindow : public QObject {
  Q_OBJECT

 private slots:
  // A card deleted by mistake comes back with Ctrl+Alt+Z, after a question that names it.
  void aDeletedCardComesBackByItsKey() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    f.click(f.window->imgPrimo);
    f.click(f.window->imgAvanti);
    f.click(f.window->cmdElimina);
    QCOMPARE(f.rows().size(), 2);
    f.platform.answers = {false};
    f.pressKey(f.window->txtProdotto, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    QCOMPARE(f.lastShown().caption, QString("Annulla ultima modifica"));
    QVERIFY(f.lastShown().text.contains("scheda 2 eliminata: 06/03/2024"));
    QCOMPARE(f.rows().size(), 2);
    f.pressKey(f.window->txtProdotto, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    QCOMPARE(productsIn(f.folder.archive()), QStringList({"Pane", "Latte", "Benzina"}));
    QCOMPARE(f.rows().size(), 3);
    QCOMPARE(f.window->lblPosizione->text(), QString("2"));
    QCOMPARE(f.window->txtProdotto->text(), QString("Latte"));
  }

  // A year without changes says so; a change another station made since is never overwritten.
  void whatCannotBeTakenBackIsSaid() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    f.click(f.window->cmdAnnullaModifica);
    QCOMPARE(f.lastShown().caption, QString("Annullamento non applicabile"));
    {
      ArchivioSpese archive = ArchivioSpese::ApriArchivio(f.folder.archive(), Accesso::Scrittura);
      archive.Append(makeCard("Uova", "08/03/2024", "1", "2,00", "2,00"));
      archive.Close();
    }
    ArchivioSpese other = ArchivioSpese::ApriArchivio(f.folder.archive(), Accesso::Scrittura);
    other.Overwrite(4, makeCard("Uova bio", "08/03/2024", "1", "2,50", "2,50"));
    other.Close();
    f.platform.shown.clear();
    TfrmModificheRecenti recent(f.platform, f.folder.archive());
    QCOMPARE(recent.lstModifiche->topLevelItemCount(), 2);
    recent.lstModifiche->setCurrentItem(recent.lstModifiche->topLevelItem(1));  // the new card
    QVERIFY(recent.lstModifiche->currentItem()->text(3).startsWith("nuova scheda 4: 08/03/2024"));
    recent.cmdAnnulla->click();
    QCOMPARE(f.lastShown().caption, QString("Annullamento non applicabile"));
    QVERIFY(f.lastShown().text.contains("la scheda 4 è stata cambiata dopo"));
    QCOMPARE(productsIn(f.folder.archive()).last(), QString("Uova bio"));
  }

  // The recent changes listed newest first; an import withdrawn whole from
  // there, and the register's list rebuilt.
  void anImportIsWithdrawnFromTheList() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    {
      ArchivioSpese archive = ArchivioSpese::ApriArchivio(f.folder.archive(), Accesso::Scrittura);
      archive.AppendAll(std::vector<TSchedaSpesa>(4, makeCard("Banca", "09/03/2024", "1", "1,00", "1,00")));
      archive.Close();
    }
    f.openYear();
    QCOMPARE(f.rows().size(), 7);
    f.platform.whileModal = [&](QWidget& shown) {
      auto& recent = static_cast<TfrmModificheRecenti&>(shown);
      QCOMPARE(recent.lstModifiche->topLevelItemCount(), 1);
      QVERIFY(recent.lstModifiche->topLevelItem(0)->text(3).startsWith("importazione di 4 schede"));
      f.activate(&recent);
      f.pressKey(recent.lstModifiche, QKeySequence(Qt::CTRL | Qt::Key_Return));
      QCOMPARE(recent.lstModifiche->topLevelItemCount(), 2);
      QVERIFY(recent.lstModifiche->topLevelItem(0)->text(3).startsWith("annullata la modifica 1"));
    };
    f.pressKey(f.window->txtProdotto, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
    QCOMPARE(f.platform.modalWindows, QStringList({"TfrmModificheRecenti"}));
    QCOMPARE(productsIn(f.folder.archive()), QStringList({"Pane", "Latte", "Benzina"}));
    QCOMPARE(f.rows().size(), 3);
  }
};

QTEST_MAIN(TestUndoWindow)
#include "tst_undowindow.moc"
