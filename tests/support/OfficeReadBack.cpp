/*
 * Reads exported office files back into rows of cell texts, using libzip to open the package and
 * QXmlStreamReader to read its parts. partOf takes one named part out of the zip. workbookCells
 * first collects the shared strings, then places each sheet cell at the column its reference
 * names. documentCells takes the rows and cells of the tables in a word document. exportHeadings
 * gives the heading row an export is expected to have.
 */
#include "OfficeReadBack.h"

#include <zip.h>

#include <QByteArray>
#include <QXmlStreamReader>

namespace {

QByteArray partOf(const QString& path, const char* name) {
  int error = 0;
  zip_t* package = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
  // A package that cannot be opened gives empty content, which the readers see as no rows.
  if (!package) return {};
  QByteArray content;
  zip_stat_t info;
  // A part missing from the package also gives empty content.
  if (zip_stat(package, name, 0, &info) == 0) {
    zip_file_t* file = zip_fopen(package, name, 0);
    content.resize(int(info.size));
    if (file) {
      zip_fread(file, content.data(), info.size);
      zip_fclose(file);
    }
  }
  zip_discard(package);
  return content;
}

// "C12" -> column 2 (from 0).
int columnOf(const QString& reference) {
  int column = 0;
  for (const QChar c : reference) {
    if (!c.isLetter()) break;
    // Letters are read as base 26 until the first digit: "C12" gives 3, so column 2, and "AB7"
    // gives 1·26+2 = 28, so column 27.
    column = column * 26 + (c.toLatin1() - 'A' + 1);
  }
  return column - 1;
}

}  // namespace

QList<QStringList> workbookCells(const QString& path) {
  QStringList shared;
  // Shared strings are numbered by the order of their si elements, and the text of all child runs
  // is joined.
  QXmlStreamReader strings(partOf(path, "xl/sharedStrings.xml"));
  while (!strings.atEnd())
    if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("si"))
      shared << strings.readElementText(QXmlStreamReader::IncludeChildElements);

  QList<QStringList> rows;
  QXmlStreamReader sheet(partOf(path, "xl/worksheets/sheet1.xml"));
  int column = 0;
  QString type;
  while (!sheet.atEnd()) {
    if (sheet.readNext() != QXmlStreamReader::StartElement) continue;
    if (sheet.name() == QLatin1String("row")) {
      rows << QStringList();
    } else if (sheet.name() == QLatin1String("c")) {
      column = columnOf(sheet.attributes().value("r").toString());
      // A type of "s" means the cell's value is an index into the shared strings.
      type = sheet.attributes().value("t").toString();
    } else if (sheet.name() == QLatin1String("is") || sheet.name() == QLatin1String("v")) {
      QString text = sheet.readElementText(QXmlStreamReader::IncludeChildElements);
      // An index outside the list gives an empty text.
      if (type == "s") text = shared.value(text.toInt());
      while (rows.last().size() <= column) rows.last() << QString();
      rows.last()[column] = text;
    }
  }
  return rows;
}

QList<QStringList> documentCells(const QString& path) {
  QList<QStringList> rows;
  QXmlStreamReader document(partOf(path, "word/document.xml"));
  while (!document.atEnd()) {
    if (document.readNext() != QXmlStreamReader::StartElement) continue;
    if (document.name() == QLatin1String("tr"))
      rows << QStringList();
    else if (document.name() == QLatin1String("tc"))
      rows.last() << document.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  return rows;
}

QStringList exportHeadings(bool blank) {
  QStringList texts = {"Prodotto o servizio",
                       "Data",
                       "Ora",
                       "Ricevuta, fattura o scontrino",
                       QString::fromUtf8("Quantità"),
                       "Prezzo unitario",
                       "Importo totale",
                       QString::fromUtf8("Unità di misura"),
                       "Tipologia spesa",
                       "Pagatore",
                       "Beneficiario",
                       QString::fromUtf8("Modalità di pagamento")};
  for (QString& text : texts)
    if (blank) text.prepend(' ');
  // The empty corner comes first, so the list holds 13 texts.
  return QStringList({""}) + texts;
}
