// The headings of a file to import pick the field of each column.
#include <QtTest>

#include "ImportColumns.h"
#include "ImportRows.h"

namespace {

std::vector<std::string> utf8(const QStringList& texts) {
  std::vector<std::string> out;
  for (const QString& text : texts) out.push_back(text.toStdString());
  return out;
}

// The field names of the columns, "-" for a column without a field.
QStringList namesOf(const std::vector<std::size_t>& fields) {
  QStringList names;
  for (const std::size_t field : fields) names << (field == kColonnaSenzaCampo ? "-" : kFields[field].name);
  return names;
}

}  // namespace

class TestImportColumns : public QObject {
  Q_OBJECT

 private slots:
  void headingsPickTheFields_data() {
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("fields");
    const QStringList all = {"Prodotto", "Data", "Ora",       "Luogo",    "Quantita",     "Prezzo",
                             "Importo",  "UM",   "Tipologia", "Pagatore", "Beneficiario", "Pagamento"};
    QTest::newRow("the field names") << all << all;
    QTest::newRow("the export's headings, after its card-position column")
        << QStringList({"", "Prodotto o servizio", "Data", "Ora", "Ricevuta, fattura o scontrino",
                        QString::fromUtf8("Quantità"), "Prezzo unitario", "Importo totale",
                        QString::fromUtf8("Unità di misura"), "Tipologia spesa", "Pagatore", "Beneficiario",
                        QString::fromUtf8("Modalità di pagamento")})
        << QStringList({"-"}) + all;
    QTest::newRow("the export's headings with the blank the grid shows")
        << QStringList({" Prodotto o servizio", QString::fromUtf8(" Modalità di pagamento")})
        << QStringList({"Prodotto", "Pagamento"});
    QTest::newRow("letter case") << QStringList({"PRODOTTO", "data", "uM", "TIPOLOGIA SPESA"})
                                 << QStringList({"Prodotto", "Data", "UM", "Tipologia"});
    QTest::newRow("accents either way") << QStringList(
                                               {"Quantità", "UNITÀ DI MISURA", "Prèzzo", "Mòdalita di pagamento"})
                                        << QStringList({"Quantita", "UM", "Prezzo", "Pagamento"});
    QTest::newRow("blanks around and inside")
        << QStringList({"  Prodotto\t", "Prezzo   unitario", " Data "}) << QStringList({"Prodotto", "Prezzo", "Data"});
    QTest::newRow("empty headings anywhere fill no field")
        << QStringList({"", "Prodotto", " ", "Data"}) << QStringList({"-", "Prodotto", "-", "Data"});
    QTest::newRow("a few columns in any order") << QStringList({"Importo", "Prodotto", "Data", "Tipologia"})
                                                << QStringList({"Importo", "Prodotto", "Data", "Tipologia"});
  }
  void headingsPickTheFields() {
    QFETCH(QStringList, headings);
    QFETCH(QStringList, fields);
    QCOMPARE(namesOf(CampiDelleColonne(utf8(headings))), fields);
  }

  void headingsThatNameNoFieldAreRefused_data() {
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown") << QStringList({"Prodotto", "Colore"})
                             << "l'intestazione \"Colore\" della colonna 2 non corrisponde ad alcun campo";
    QTest::newRow("named as the bank does") << QStringList({"Data operazione", "Prodotto"})
                                            << "l'intestazione \"Data operazione\" della colonna 1 non corrisponde";
    QTest::newRow("a field twice, by name and by heading")
        << QStringList({"Prezzo", "Data", "Prezzo unitario"})
        << "l'intestazione \"Prezzo unitario\" della colonna 3 ripete il campo Prezzo della colonna 1";
    QTest::newRow("a heading the archive cannot hold")
        << QStringList({QString::fromUtf8("Prodotto ✓")}) << QString::fromUtf8("l'intestazione \"Prodotto ✓\"");
  }
  void headingsThatNameNoFieldAreRefused() {
    QFETCH(QStringList, headings);
    QFETCH(QString, message);
    try {
      CampiDelleColonne(utf8(headings));
      QFAIL("not refused");
    } catch (const ErroreImportazione& error) {
      QVERIFY2(QString::fromUtf8(error.what()).startsWith(message), error.what());
    }
  }
};

QTEST_APPLESS_MAIN(TestImportColumns)
#include "tst_importcolumns.moc"
