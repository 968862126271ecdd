/*
 * Builds the test data and scoped helpers for the expense archive tests. Cards are made from a few
 * fields, encoded into archive files with optional raw bytes after them, and read back as a list
 * of products. Import rows go from bar-separated lines to rows and back to one text per row. A
 * temporary program folder holds each test's files. While they live, two guards hold a lowered
 * file-size limit or a whole-file lock with a shorter lock wait, and each restores the saved value
 * when destroyed.
 */
#include "ArchiveFixtures.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <csignal>

#include "ArchiveFile.h"
#include "LockedFile.h"

TSchedaSpesa makeCard(const std::string& prodotto, const std::string& data, const std::string& quantita,
                      const std::string& prezzo, const std::string& importo, const std::string& tipologia) {
  TSchedaSpesa card;
  card.Prodotto = prodotto;
  card.Data = data;
  // Every card gets the same time, so only the parameters tell cards apart.
  card.Ora = "10:30";
  card.Quantita = quantita;
  card.Prezzo = prezzo;
  card.Importo = importo;
  card.Tipologia = tipologia;
  return card;
}

void writeArchive(const QString& path, const std::vector<TSchedaSpesa>& cards, const QByteArray& tail) {
  QByteArray bytes;
  for (const auto& card : cards) {
    const RecordBytes record = EncodeRecord(card);
    bytes.append(record.data(), static_cast<int>(record.size()));
  }
  // The tail is written unchanged after the last encoded record.
  writeBytes(path, bytes + tail);
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // QVERIFY2 fails the test with the path as its message and leaves this function, so nothing is
  // written.
  QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
  QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

std::vector<RigaImportazione> rowsOfLines(const QStringList& lines) {
  std::vector<RigaImportazione> rows;
  for (int i = 0; i < lines.size(); ++i) {
    RigaImportazione row{static_cast<std::size_t>(i + 1), {}};
    // Empty cells are kept: "Pane||1" gives three cells, and an empty line gives one empty cell.
    for (const QString& cell : lines[i].split('|')) row.celle.push_back(cell.toStdString());
    rows.push_back(row);
  }
  return rows;
}

QStringList rowTexts(const std::vector<RigaImportazione>& rows) {
  QStringList texts;
  for (const RigaImportazione& row : rows) {
    QStringList cells;
    for (const std::string& cell : row.celle)
      cells << QString::fromStdString(cell).replace("\r", "\\r").replace("\n", "\\n");
    texts << QString::number(row.riga) + ": " + cells.join('|');
  }
  return texts;
}

QStringList productsIn(const std::string& path) {
  QStringList products;
  ArchivioSpese archive = ArchivioSpese::ApriArchivio(path, Accesso::Lettura);
  // Reads until ReadNextRecord returns null, decoding each record as it comes.
  while (const char* record = archive.ReadNextRecord())
    products << QString::fromStdString(DecodeRecord(record).Prodotto);
  archive.Close();
  return products;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  // A missing or unreadable file gives an empty array, the same as an empty file.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

ProgramFolder::ProgramFolder() { QVERIFY(dir_.isValid()); }

QString ProgramFolder::root() const { return dir_.path(); }

QString ProgramFolder::path(const QString& name) const { return dir_.filePath(name); }

std::string ProgramFolder::archive(const QString& year) const { return path(year + ".rsa").toStdString(); }

QStringList ProgramFolder::files() const {
  // Hidden and system entries are listed too, so leftovers such as dot files show up.
  return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

FileSizeLimit::FileSizeLimit(long long bytes) {
  // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is saved and changed; the hard limit stays as it was.
  before_ = static_cast<long long>(limit.rlim_cur);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(before_);
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

OtherProgramLock::OtherProgramLock(const QString& path)
    : fd_(::open(path.toLocal8Bit().constData(), O_RDWR)), wait_(LockWait()) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  // Start and length stay zero, and a length of zero covers the whole file to its end.
  lock.l_whence = SEEK_SET;
  // F_OFD_SETLK does not block. An open file description lock conflicts with this process's own
  // record locks. held_ is false if the open failed or the lock was refused.
  held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
  // The wait is shortened even when the lock was not taken.
  SetLockWait(std::chrono::milliseconds(200));
}

OtherProgramLock::~OtherProgramLock() {
  // Closing the descriptor releases its lock.
  SetLockWait(wait_);
  if (fd_ >= 0) ::close(fd_);
}

bool ProgramFolder::exists(const QString& name) const { return QFileInfo::exists(path(name)); }

std::vector<std::size_t> cardsOf(const RowStore& rows) {
  std::vector<std::size_t> cards;
  for (std::size_t row = 0; row < rows.size(); ++row) cards.push_back(rows.card(row));
  return cards;
}

RowStore rowsFrom(const std::vector<std::string>& texts) {
  RowStore rows;
  // Takes the size before adding, so the first text stands for card 1, the second for card 2.
  for (const std::string& text : texts) rows.add(text, rows.size() + 1);
  return rows;
}

std::vector<TSchedaSpesa> threeCards() {
  // Benzina: 30 × 1,80 = 54,00. All three take the default type Alimentari.
  return {makeCard("Pane", "05/03/2024", "2", "1,50", "3,00"), makeCard("Latte", "06/03/2024", "1", "1,20", "1,20"),
          makeCard("Benzina", "07/03/2024", "30", "1,80", "54,00")};
}
