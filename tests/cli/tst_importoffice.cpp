// The import reads workbooks this program did not write: LibreOffice,
// headless, writes them from a CSV file (its dates, times and numbers become
// real date, time and number cells) and saves an exported year again (every
// text a shared string).
#include <QProcess>
#include <QtTest>
#include <sstream>

#include "ArchiveFixtures.h"
#include "CliRun.h"

namespace {

using clirun::kNow;
using clirun::Run;
using clirun::run;

// Has LibreOffice write `file` again as a workbook (or, with "ods", its own
// spreadsheet) into `folder`; the options read a CSV file as Italian text in
// UTF-8, separated by semicolons.
QString convertedByLibreOffice(const QString& file, const QString& folder, const QString& format = "xlsx") {
  static QTemporaryDir profile;
  QProcess office;
  const QString filter = format == "ods" ? "ods:calc8" : "xlsx:Calc MS Excel 2007 XML";
  office.start("soffice", {"-env:UserInstallation=file://" + profile.path(), "--headless",
                           "--infilter=CSV:59,34,76,1,,1040", "--convert-to", filter, "--outdir", folder, file});
  // Waits up to two minutes; a failed conversion only warns and still returns the expected path,
  // so the import that follows fails and shows the cause beside this warning.
  const bool finished = office.waitForFinished(120000);
  // LibreOffice names its output after the input's base name with the new suffix: dati.csv
  // converted to xlsx becomes folder/dati.xlsx.
  const QString converted = folder + "/" + QFileInfo(file).completeBaseName() + "." + format;
  if (!finished || office.exitCode() != 0 || !QFileInfo::exists(converted))
    qWarning().noquote() << "LibreOffice did not convert" << file << "- finished:" << finished
                         << "exit status:" << office.exitCode() << "\nstandard error:" << office.readAllStandardError();
  return converted;
}

// Runs the "scheda" command on the card at 1-based position k, as reported by "posizioni da 1 a
// 3", and returns only its standard output.
QString cardShown(const QString& archive, int k) { return run({"scheda", archive, QString::number(k)}).out; }

}  // namespace

class TestImportOffice : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Failing here, rather than skipping, stops every test function, so a machine without
    // LibreOffice shows a failure instead of a quiet pass.
    if (QStandardPaths::findExecutable("soffice").isEmpty()) QFAIL("LibreOffice (soffice) is not installed");
  }

  void importsAWorkbookLibreOfficeMadeFromACsvFile() {
    ProgramFolder folder;
    QTemporaryDir converted;
    writeBytes(folder.path("dati.csv"),
               "Prodotto;Data;Ora;Quantita;Prezzo;Importo;Tipologia;Pagamento\n"
               "Caff\xC3\xA8 \"macinato\";05/03/2024;10:30;2;1,50;3,00;Alimentari;\xE2\x82\xAC contanti\n"
               "Latte;31/12/2024;08:05;1;0,99;;Alimentari;Bancomat\n"
               "Uova;01/02/2024;;3;0,3333;1;Casa;\n");
    // The CSV sits in the program folder but the workbook goes to a separate temporary folder, so
    // the import reads only LibreOffice's output.
    const QString workbook = convertedByLibreOffice(folder.path("dati.csv"), converted.path());
    const Run imported = run({"importa", folder.path("2024.rsa"), workbook});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.out, QString("Intestazioni alla riga 1\nSchede importate: 3, posizioni da 1 a 3\n"));
    // Fields the CSV lacks, such as Luogo, UM, Pagatore and Beneficiario, come out empty; the
    // accented product and the euro sign must survive as UTF-8.
    QCOMPARE(cardShown(folder.path("2024.rsa"), 1),
             QString::fromUtf8("Prodotto: Caffè \"macinato\"\nData: 05/03/2024\nOra: 10:30\nLuogo: \nQuantita: 2\n"
                               "Prezzo: 1,50\nImporto: 3,00\nUM: \nTipologia: Alimentari\nPagatore: \nBeneficiario: \n"
                               "Pagamento: € contanti\n"));
    // The row's Importo was empty, so the card shows 0,99, which equals Quantita 1 times Prezzo
    // 0,99.
    QCOMPARE(cardShown(folder.path("2024.rsa"), 2),
             QString("Prodotto: Latte\nData: 31/12/2024\nOra: 08:05\nLuogo: \nQuantita: 1\nPrezzo: 0,99\n"
                     "Importo: 0,99\nUM: \nTipologia: Alimentari\nPagatore: \nBeneficiario: \nPagamento: Bancomat\n"));
    // The empty Ora and Pagamento cells stay empty, Prezzo keeps its four decimals, and the given
    // Importo of 1 is shown as 1,00.
    QCOMPARE(cardShown(folder.path("2024.rsa"), 3),
             QString("Prodotto: Uova\nData: 01/02/2024\nOra: \nLuogo: \nQuantita: 3\nPrezzo: 0,3333\nImporto: 1,00\n"
                     "UM: \nTipologia: Casa\nPagatore: \nBeneficiario: \nPagamento: \n"));
  }

  // A bank's movements saved by LibreOffice in its own format and as a
  // workbook: date-time cells give their time to Ora.
  void importsDateTimeCells_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("ods") << "ods";
    QTest::newRow("xlsx") << "xlsx";
  }
  void importsDateTimeCells() {
    QFETCH(QString, format);
    ProgramFolder folder;
    QTemporaryDir converted;
    writeBytes(folder.path("banca.csv"),
               "Data operazione;Descrizione;Importo\n"
               "05/03/2024 10:30;Caff\xC3\xA8;-1,20\n"
               "06/03/2024;Stipendio;2.150,00\n"
               "07/03/2024 18:05;Cinema;-8,50\n");
    const QString sheet = convertedByLibreOffice(folder.path("banca.csv"), converted.path(), format);
    // The CSV has no Tipologia column, so every card takes Svago from the option.
    const Run imported = run({"importa", folder.path("2024.rsa"), sheet, "--tipologia", "Svago"});
    QCOMPARE(imported.err, QString());
    // Row 3, the salary with a positive amount, is counted as an income and left out, so only two
    // cards are written.
    QCOMPARE(imported.out, QString("Intestazioni alla riga 1\nEntrate non importate: 1, riga 3\n"
                                   "Schede importate: 2, posizioni da 1 a 2\n"));
    // The negative amount -1,20 becomes a Prezzo and Importo of 1,20 with Quantita 1, and the time
    // part of the date-time cell fills Ora.
    QCOMPARE(cardShown(folder.path("2024.rsa"), 1),
             QString::fromUtf8("Prodotto: Caffè\nData: 05/03/2024\nOra: 10:30\nLuogo: \nQuantita: 1\nPrezzo: 1,20\n"
                               "Importo: 1,20\nUM: \nTipologia: Svago\nPagatore: \nBeneficiario: \nPagamento: \n"));
    QVERIFY(cardShown(folder.path("2024.rsa"), 2).contains("Ora: 18:05\n"));
  }

  void importsAnExportedYearLibreOfficeSavedAgain() {
    ProgramFolder folder;
    QTemporaryDir converted;
    // The product holds characters that XML escapes, and the second card's product "0012" must
    // come back as text, not as the number 12.
    TSchedaSpesa full = makeCard("Caff\xe8 <&>", "5/3/2024", "2,5", "1,2345", "3,09");
    full.Pagamento = "\x80 contanti";
    writeArchive(folder.path("2024.rsa"), {full, makeCard("0012", "06/03/2024", "1", "12,50", "12,50", "Casa")});
    QCOMPARE(run({"esporta", folder.path("2024.rsa"), folder.path("anno.xlsx")}).status, 0);
    const QString workbook = convertedByLibreOffice(folder.path("anno.xlsx"), converted.path());
    // The copy gets the same file name in another folder, so both archives can be listed and
    // compared.
    QVERIFY(QDir(folder.root()).mkdir("copia"));
    const QString copy = folder.path("copia/2024.rsa");
    const Run imported = run({"importa", copy, workbook});
    QCOMPARE(imported.err, QString());
    QVERIFY2(imported.out.endsWith("Schede importate: 2, posizioni da 1 a 2\n"), qPrintable(imported.out));
    // Comparing the listings first gives a readable difference before the byte-for-byte check
    // below.
    QCOMPARE(run({"elenco", copy}).out, run({"elenco", folder.path("2024.rsa")}).out);
    QCOMPARE(fileBytes(copy), fileBytes(folder.path("2024.rsa")));
  }
};

// No application object is made; the child processes are driven only through blocking waits.
QTEST_APPLESS_MAIN(TestImportOffice)
#include "tst_importoffice.moc"
