#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include "ImportRows.h"
#include "RowStore.h"
#include "TSchedaSpesa.h"

// A card with the fields the lists and totals look at; the rest empty.
TSchedaSpesa makeCard(const std::string& prodotto, const std::string& data, const std::string& quantita,
                      const std::string& prezzo, const std::string& importo,
                      const std::string& tipologia = "Alimentari");

// Pane, Latte and Benzina of 5 to 7 March 2024: the register's small year.
std::vector<TSchedaSpesa> threeCards();

// Writes the cards as an archive file, followed by extra raw bytes.
void writeArchive(const QString& path, const std::vector<TSchedaSpesa>& cards, const QByteArray& tail = QByteArray());

// The products of the archive's cards, in file order.
QStringList productsIn(const std::string& path);

// The card each row of a list stands for, in list order.
std::vector<std::size_t> cardsOf(const RowStore& rows);
// A list of the given rows, standing for cards 1, 2, 3...
RowStore rowsFrom(const std::vector<std::string>& texts);

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray fileBytes(const QString& path);

// Rows of a file to import from lines of cells between bars ("Pane|1,50"),
// the first on line 1.
std::vector<RigaImportazione> rowsOfLines(const QStringList& lines);

// The rows of a file to import spelled out, one text a row: its line, then
// its cells between bars ("3: Pane|1,50"), line breaks inside a cell as \n.
QStringList rowTexts(const std::vector<RigaImportazione>& rows);

// While it lives, writes past `bytes` fail as on a full disk (a file-size
// limit with SIGXFSZ ignored, so the write returns an error).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  long long before_;
};

// While it lives, another owner holds a write lock on the whole file (an open
// file description lock, which this process's own record locks wait for),
// as another program keeping the file busy would; this process waits for it
// a fifth of a second instead of five.
class OtherProgramLock {
 public:
  explicit OtherProgramLock(const QString& path);
  ~OtherProgramLock();
  OtherProgramLock(const OtherProgramLock&) = delete;
  OtherProgramLock& operator=(const OtherProgramLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_;
  std::chrono::milliseconds wait_;
  bool held_ = false;
};

// A temporary program folder that holds archives during one test.
class ProgramFolder {
 public:
  ProgramFolder();
  QString root() const;
  QString path(const QString& name) const;
  std::string archive(const QString& year = "2024") const;
  // Every name in the folder, sorted: shows leftovers.
  QStringList files() const;
  bool exists(const QString& name) const;

 private:
  QTemporaryDir dir_;
};
