// The import window: every row of a bank's statement previewed as the card
// it makes, the choices that read it, the checked rows written in one go.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "ImportChoices.h"
#include "ImportPreviewModel.h"
#include "TfrmImportaSpese.h"
#include "WindowFixture.h"

namespace {

// Account details above the headings, expenses negative beside a salary, a
// row of another year, a row without an amount, a closing balance.
const QByteArray kStatement =
    "Conto corrente;IT60X0542811101000000123456\r\n\r\n"
    "Data contabile;Data valuta;Descrizione;Importo;Divisa\r\n"
    "03/02/2024;02/02/2024;Supermercato Rossi;-45,30;EUR\r\n"
    "05/02/2024;04/02/2024;Distributore Q8;-1.060,00;EUR\r\n"
    "27/02/2024;27/02/2024;Stipendio febbraio;2.150,00;EUR\r\n"
    "28/02/2024;28/02/2024;Caff\xe8 e brioche;-3,50;EUR\r\n"
    "03/01/2023;03/01/2023;Vecchia;-3,50;EUR\r\n"
    "04/02/2024;04/02/2024;Importo illeggibile;abc;EUR\r\n"
    ";;Saldo finale;2.275,76;EUR\r\n";

QByteArray bytesOf(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ImportFixture : public FixtureBase {
 public:
  ImportFixture() {
    statement = folder.path("estratto.csv");
    write(statement, kStatement);
    writeArchive(QString::fromStdString(folder.archive()), {makeCard("Pane", "01/02/2024", "1", "1,50", "1,50")});
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // A window for the year, with the statement previewed and the type typed.
  std::unique_ptr<TfrmImportaSpese> open(const QString& file, const QString& type = "Banca") {
    auto window = std::make_unique<TfrmImportaSpese>(platform, *help, folder.archive(), 2024);
    window->show();
    if (!window->loadFile(file)) return window;
    if (!type.isEmpty()) typeInto(window->txtTipologia, type);
    return window;
  }
  // Each row's line and state, as the grid shows them.
  static QStringList states(const TfrmImportaSpese& window) {
    QStringList states;
    for (int row = 0; row < window.model->rowCount(); ++row) {
      const bool checked = window.model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
      states << (checked ? "[x] " : "[ ] ") + window.model->index(row, 1).data().toString() + " " +
                    window.model->index(row, 2).data().toString().section(':', 0, 0);
    }
    return states;
  }
  QString statement;
};

}  // namespace

class TestImportWindow : public QObject {
  Q_OBJECT

 private slots:
  void aBankStatementIsPreviewedRowByRow() {
    ImportFixture f;
    const auto window = f.open(f.statement, "");
    // Without a type column and without a type, nothing can be read yet, and the window says why.
    QVERIFY(window->lblConteggi->text().contains("tipologia delle righe senza"));
    QVERIFY(!window->cmdImporta->isEnabled());
    QCOMPARE(window->focusWidget(), window->txtTipologia);
    f.typeInto(window->txtTipologia, "Banca");
    QCOMPARE(window->lblIntestazioni->text(), QString("Intestazioni alla riga 3"));
    QCOMPARE(window->cboColonne.size(), 5);
    QCOMPARE(window->cboColonne[0]->currentText(), QString("Data"));
    QCOMPARE(window->cboColonne[1]->currentText(), QString("non importare"));
    QCOMPARE(window->cboSegno->currentText(), QString("negative"));
    QCOMPARE(window->cboDecimali->currentText(), QString("virgola"));
    QCOMPARE(ImportFixture::states(*window),
             QStringList({"[x] 4 da importare", "[x] 5 da importare", "[ ] 6 entrata", "[x] 7 da importare",
                          "[ ] 8 altro anno", "[ ] 9 rifiutata", "[ ] 10 saldo o totale"}));
    QCOMPARE(window->lblConteggi->text(),
             QString::fromUtf8("Da importare: 3, totale € 1108,80 · Già presenti: 0 · Entrate e rimborsi: 1 · "
                               "Altri anni: 1 · Rifiutate: 1"));
    QVERIFY(window->cmdImporta->isEnabled());
    // The card each row makes, and the whole row with its reasons in its tool tip.
    QCOMPARE(window->model->index(3, 5).data().toString(), QString::fromUtf8("Caffè e brioche"));
    QCOMPARE(window->model->index(1, 8).data().toString(), QString("1060,00"));
    QVERIFY(window->model->index(5, 4).data(Qt::ToolTipRole).toString().startsWith("Riga 9: rifiutata: "));
    QCOMPARE(window->model->index(2, 3).data(Qt::ForegroundRole).isValid(), true);  // greyed
  }

  // A choice changed reads every row again at once.
  void aColumnChangedRereadsTheRows() {
    ImportFixture f;
    const auto window = f.open(f.statement);
    window->cboColonne[0]->setCurrentIndex(0);  // non importare
    QVERIFY(window->lblConteggi->text().contains("manca la colonna Data"));
    QVERIFY(!window->cmdImporta->isEnabled());
    window->cboColonne[1]->setCurrentIndex(window->cboColonne[1]->findData("Data"));
    QCOMPARE(window->model->index(0, 3).data().toString(), QString("02/02/2024"));
    window->cboSegno->setCurrentIndex(0);  // expenses positive: the salary is the only one
    QCOMPARE(ImportFixture::states(*window).first(), QString("[ ] 4 rimborso"));
    QCOMPARE(window->model->counts().checked, std::size_t(1));
  }

  // Only rows to import and duplicates can be checked; Importa needs a checked row.
  void onlyCardsCanBeChecked() {
    ImportFixture f;
    const auto window = f.open(f.statement);
    ImportPreviewModel& model = *window->model;
    for (const int row : {2, 4, 5, 6})
      QVERIFY2(!model.setData(model.index(row, 0), Qt::Checked, Qt::CheckStateRole), qPrintable(QString::number(row)));
    QVERIFY(!(model.flags(model.index(5, 0)) & Qt::ItemIsUserCheckable));
    for (const int row : {0, 1, 3}) QVERIFY(model.setData(model.index(row, 0), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!window->cmdImporta->isEnabled());
    // Space checks the current row, as X11 sends it.
    window->grdRighe->setFocus();
    window->grdRighe->setCurrentIndex(model.index(1, 5));
    QTest::keyClick(window->grdRighe, Qt::Key_Space, Qt::NoModifier);
    QCOMPARE(ImportFixture::states(*window)[1], QString("[x] 5 da importare"));
    QVERIFY(window->cmdImporta->isEnabled());
  }

  // A duplicate starts unchecked; checked, it is imported with the others in
  // one write, and the register hears of the first new card.
  void aCheckedDuplicateIsImported() {
    ImportFixture f;
    writeArchive(QString::fromStdString(f.folder.archive()),
                 {makeCard("Pane", "01/02/2024", "1", "1,50", "1,50"),
                  makeCard("Supermercato Rossi", "03/02/2024", "1", "45,30", "45,30", "Banca")});
    const auto window = f.open(f.statement);
    QCOMPARE(ImportFixture::states(*window).first(), QString::fromUtf8("[ ] 4 già presente"));
    QVERIFY(window->model->setData(window->model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QSignalSpy imported(window.get(), &TfrmImportaSpese::cardsImported);
    f.activate(window.get());
    f.pressKey(window->grdRighe, QKeySequence(Qt::CTRL | Qt::Key_Return));
    QCOMPARE(imported.size(), 1);
    QCOMPARE(imported[0][0].value<std::size_t>(), std::size_t(3));
    QCOMPARE(f.lastShown().text, QString("Schede importate: 3, posizioni da 3 a 5."));
    const QStringList products = productsIn(f.folder.archive());
    QCOMPARE(products.size(), 5);
    QCOMPARE(products.mid(0, 4), QStringList({"Pane", "Supermercato Rossi", "Supermercato Rossi", "Distributore Q8"}));
    QVERIFY(!window->isVisible());
  }

  // A write that fails leaves the archive byte for byte as it was, and says why.
  void aFailedImportLeavesTheArchiveAsItWas() {
    ImportFixture f;
    const auto window = f.open(f.statement);
    const QByteArray before = bytesOf(f.folder.archive());
    {
      FileSizeLimit full(before.size());
      window->cmdImporta->click();
    }
    QCOMPARE(f.lastShown().caption, QString("Importazione non riuscita"));
    QCOMPARE(bytesOf(f.folder.archive()), before);
    QVERIFY(window->isVisible());
  }

  // The next statement of the same bank opens with the same choices, and
  // the file dialog in the folder of the last file.
  void theChoicesAreRememberedForTheNextStatement() {
    ImportFixture f;
    {
      const auto window = f.open(f.statement, "Spese bancarie");
      window->cboColonne[4]->setCurrentIndex(window->cboColonne[4]->findData("UM"));
      window->cmdImporta->click();
    }
    const QString march = f.folder.path("marzo.csv");
    ImportFixture::write(march,
                         "DATA CONTABILE;data valuta;Descrizione;Importo;Divisa\r\n"
                         "03/03/2024;03/03/2024;Farmacia;-12,00;EUR\r\n");
    f.platform.fileToChoose = march;
    TfrmImportaSpese window(f.platform, *f.help, f.folder.archive(), 2024);
    QVERIFY(window.chooseFile());
    QCOMPARE(f.platform.fileDialogs, QStringList({f.folder.root()}));
    QCOMPARE(window.txtTipologia->text(), QString("Spese bancarie"));
    QCOMPARE(window.cboColonne[4]->currentData().toString(), QString("UM"));
    QCOMPARE(window.model->index(0, 5).data().toString(), QString("Farmacia"));
    QCOMPARE(window.model->counts().checked, std::size_t(1));
  }

  // A file that cannot be read is said so, and nothing is previewed.
  void anUnreadableFileIsRefused() {
    ImportFixture f;
    TfrmImportaSpese window(f.platform, *f.help, f.folder.archive(), 2024);
    QVERIFY(!window.loadFile(f.folder.path("manca.csv")));
    QCOMPARE(f.lastShown().caption, QString("Importazione non applicabile"));
    QVERIFY(f.lastShown().text.contains("impossibile leggere il file da importare"));
    f.platform.fileToChoose.clear();
    QVERIFY(!window.chooseFile());
  }

  // From the register: Ctrl+I, the file, the window; then the list shows the first card imported.
  void theRegisterOpensItAndShowsTheFirstNewCard() {
    RegisterFixture f;
    ImportFixture::write(f.folder.path("estratto.csv"), kStatement);
    f.show();
    f.openYear();
    const int before = f.rows().size();
    f.platform.fileToChoose = f.folder.path("estratto.csv");
    f.platform.whileModal = [&](QWidget& shown) {
      auto& import = static_cast<TfrmImportaSpese&>(shown);
      f.typeInto(import.txtTipologia, "Banca");
      import.cmdImporta->click();
    };
    f.pressKey(f.window->lstStudenti, QKeySequence(Qt::CTRL | Qt::Key_I));
    QCOMPARE(f.platform.modalWindows, QStringList({"TfrmImportaSpese"}));
    QCOMPARE(f.rows().size(), before + 3);
    QCOMPARE(f.window->lblPosizione->text().trimmed(), QString::number(before + 1));
    QCOMPARE(f.window->txtProdotto->text(), QString("Supermercato Rossi"));
  }
};

QTEST_MAIN(TestImportWindow)
#include "tst_tfrmimportaspese.moc"
