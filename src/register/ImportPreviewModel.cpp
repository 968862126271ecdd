/*
 * Presents evaluated import rows as a flat table model: column 0 is the check box, 1 the source
 * line, 2 the state, then one column per shown card field. A vector of check flags, one per row,
 * is rebuilt by show and toggled through setData. counts, checkedCards and checkedDuplicates read
 * those flags, and checksChanged tells listeners after each change. Only rows to import and
 * duplicates can be checked.
 */
#include "ImportPreviewModel.h"

#include <QBrush>
#include <QColor>

#include "AnsiText.h"
#include "ImportValues.h"

namespace {

// The card's fields the preview shows, after the check box, the line and the state.
const std::size_t kShown[] = {IndiceCampo(&TSchedaSpesa::Data),         IndiceCampo(&TSchedaSpesa::Ora),
                              IndiceCampo(&TSchedaSpesa::Prodotto),     IndiceCampo(&TSchedaSpesa::Quantita),
                              IndiceCampo(&TSchedaSpesa::Prezzo),       IndiceCampo(&TSchedaSpesa::Importo),
                              IndiceCampo(&TSchedaSpesa::Tipologia),    IndiceCampo(&TSchedaSpesa::Pagatore),
                              IndiceCampo(&TSchedaSpesa::Beneficiario), IndiceCampo(&TSchedaSpesa::Pagamento)};
// Columns before the fields: check box, line and state; with the ten shown fields the table has 13
// columns.
constexpr int kFirstField = 3;
constexpr int kColumns = kFirstField + int(std::size(kShown));

}  // namespace

void ImportPreviewModel::show(SchedeImportate imported) {
  beginResetModel();
  imported_ = std::move(imported);
  checked_.assign(imported_.righe.size(), false);
  // Rows start checked only when they are to be imported; duplicates start unchecked, though they
  // can be checked later.
  for (std::size_t r = 0; r < checked_.size(); ++r) checked_[r] = imported_.righe[r].esito == EsitoRiga::DaImportare;
  endResetModel();
  // Emitted even when no flag changed, so totals shown elsewhere are recomputed for the new rows.
  emit checksChanged();
}

// An empty result: no rows, and every count is zero.
void ImportPreviewModel::clear() { show(SchedeImportate{}); }

ImportCounts ImportPreviewModel::counts() const {
  ImportCounts counts;
  for (std::size_t r = 0; r < checked_.size(); ++r) {
    const RigaValutata& row = imported_.righe[r];
    if (checked_[r]) {
      ++counts.checked;
      // An amount Centesimi cannot read adds nothing to the checked total instead of failing.
      counts.checkedCents += Centesimi(imported_.schedaDi(row).Importo).value_or(0);
      counts.checkedRefused = counts.checkedRefused || row.esito == EsitoRiga::Rifiutata;
    }
    // These totals count every row, checked or not; income and refunds share one count.
    counts.duplicates += row.esito == EsitoRiga::Doppione;
    counts.income += row.esito == EsitoRiga::Entrata || row.esito == EsitoRiga::Rimborso;
    counts.otherYears += row.esito == EsitoRiga::AltroAnno;
    counts.refused += row.esito == EsitoRiga::Rifiutata;
  }
  return counts;
}

std::vector<TSchedaSpesa> ImportPreviewModel::checkedCards() const {
  std::vector<TSchedaSpesa> cards;
  for (std::size_t r = 0; r < checked_.size(); ++r)
    if (checked_[r]) cards.push_back(imported_.schedaDi(imported_.righe[r]));
  return cards;
}

// Walks rows in the same order as checkedCards, so entry i here tells whether card i there is a
// duplicate.
std::vector<bool> ImportPreviewModel::checkedDuplicates() const {
  std::vector<bool> duplicates;
  for (std::size_t r = 0; r < checked_.size(); ++r)
    if (checked_[r]) duplicates.push_back(imported_.righe[r].esito == EsitoRiga::Doppione);
  return duplicates;
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has children.
  return parent.isValid() ? 0 : int(imported_.righe.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

bool ImportPreviewModel::checkable(const RigaValutata& row) const {
  return row.esito == EsitoRiga::DaImportare || row.esito == EsitoRiga::Doppione;
}

QString ImportPreviewModel::stateOf(const RigaValutata& row) const {
  QString reasons;
  // Reasons are joined with "; ", e.g. {"a","b"} gives "a; b"; only the other-year and refused
  // states show them.
  for (const std::string& reason : row.motivi)
    reasons += (reasons.isEmpty() ? "" : "; ") + QString::fromStdString(reason);
  switch (row.esito) {
    case EsitoRiga::DaImportare:
      return row.tagliata ? "da importare, testo tagliato" : "da importare";
    case EsitoRiga::Doppione:
      return QString::fromUtf8("già presente");
    case EsitoRiga::Entrata:
      return "entrata";
    case EsitoRiga::Rimborso:
      return "rimborso";
    case EsitoRiga::AltroAnno:
      return "altro anno: " + reasons;
    case EsitoRiga::Riepilogo:
      return "saldo o totale";
    case EsitoRiga::Rifiutata:
      return "rifiutata: " + reasons;
  }
  // Reached only for a value outside the enumeration.
  return QString();
}

// The row whole, for its tool tip: a narrow column cuts what it shows.
QString ImportPreviewModel::wholeRow(int row) const {
  const RigaValutata& line = imported_.righe[std::size_t(row)];
  QStringList parts = {QString("Riga %1: %2").arg(line.riga).arg(stateOf(line))};
  // Refused and summary rows have no card to read, so the tip holds just the line and the state.
  if (line.esito != EsitoRiga::Rifiutata && line.esito != EsitoRiga::Riepilogo) {
    const TSchedaSpesa& card = imported_.schedaDi(line);
    for (const std::size_t field : kShown) {
      const QString value = fromAnsi(card.*kFields[field].member);
      if (!value.isEmpty()) parts << fromAnsi(kFields[field].heading) + ": " + value;
    }
  }
  return parts.join('\n');
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const std::size_t r = std::size_t(index.row());
  const RigaValutata& row = imported_.righe[r];
  // Only column 0 has a check state; the tool tip and the grey text of an unchecked row apply to
  // every column.
  if (role == Qt::CheckStateRole && index.column() == 0) return checked_[r] ? Qt::Checked : Qt::Unchecked;
  if (role == Qt::ToolTipRole) return wholeRow(index.row());
  if (role == Qt::ForegroundRole && !checked_[r]) return QBrush(QColor(0x80, 0x80, 0x80));
  if (role != Qt::DisplayRole) return QVariant();
  if (index.column() == 1) return QString::number(row.riga);
  if (index.column() == 2) return stateOf(row);
  // The check-box column has no text, and refused or summary rows leave every field column blank.
  if (index.column() < kFirstField || row.esito == EsitoRiga::Rifiutata || row.esito == EsitoRiga::Riepilogo)
    return QVariant();
  // The column minus 3 indexes kShown, e.g. column 3 is the date and column 12 the payment.
  return fromAnsi(imported_.schedaDi(row).*kFields[kShown[index.column() - kFirstField]].member);
}

bool ImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
  const std::size_t r = std::size_t(index.row());
  // Rows that cannot be checked refuse the change, so their flags stay as show set them.
  if (!checkable(imported_.righe[r])) return false;
  checked_[r] = value.toInt() == Qt::Checked;
  // The whole row is refreshed, since the grey text of every column follows its check.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumns - 1));
  emit checksChanged();
  return true;
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only the check-box cell of a checkable row lets the user toggle it.
  if (index.column() == 0 && checkable(imported_.righe[std::size_t(index.row())])) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QVariant();
  if (section == 0) return QString();
  if (section == 1) return "Riga";
  if (section == 2) return "Stato";
  // Sections from 3 on take their heading from the same kShown mapping that data uses.
  return fromAnsi(kFields[kShown[section - kFirstField]].heading);
}
