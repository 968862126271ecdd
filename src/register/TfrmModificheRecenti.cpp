/*
 * Lists the archive's journal of changes with the last entry on top and undoes the selected change
 * on request. fill() reads the journal through LeggiModifiche and stores each entry's number in
 * its item. cmdAnnullaClick passes that number to AnnullaModifica, emits the resulting entry and
 * calls fill() again, whether the undo worked or not.
 */
#include "TfrmModificheRecenti.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "AnsiText.h"
#include "ArchiveFile.h"
#include "HintLine.h"
#include "Keyboard.h"
#include "Layout.h"
#include "Platform.h"
#include "Styles.h"

TfrmModificheRecenti::TfrmModificheRecenti(Platform& platform, std::string archivePath, QWidget* parent)
    : QDialog(parent), platform_(platform), archivePath_(std::move(archivePath)) {
  layout::fixedWindow(this, "TfrmModificheRecenti", " Modifiche recenti", QSize(900, 520), QColor(0xf4, 0xf1, 0xea));
  layout::label(this, "Modifiche recenti dell'archivio, la più recente per prima", QRect(15, 10, 700, 26),
                "color: #1d3557; font-size: 18px; font-weight: bold;");
  lstModifiche = new QTreeWidget(this);
  lstModifiche->setObjectName("lstModifiche");
  lstModifiche->setGeometry(15, 44, 870, 380);
  lstModifiche->setRootIsDecorated(false);
  lstModifiche->setHeaderLabels({"N.", "Quando", "Postazione", "Modifica"});
  lstModifiche->setColumnWidth(0, 50);
  lstModifiche->setColumnWidth(1, 130);
  lstModifiche->setColumnWidth(2, 160);
  lstModifiche->setAccessibleName("Modifiche recenti");
  lblNota = layout::label(this, "lblNota", "", QRect(15, 430, 870, 36), "color: #333; font-size: 13px;");
  lblNota->setWordWrap(true);
  cmdAnnulla = layout::button(this, "cmdAnnulla", "Annulla questa modifica", QRect(555, 470, 200, 34));
  cmdChiudi = layout::button(this, "cmdChiudi", "Chiudi", QRect(765, 470, 120, 34));
  // Hints share lblNota with the messages that fill() writes there.
  hints_ = new HintLine(lblNota, this);
  hints_->add(cmdAnnulla, QString::fromUtf8(" Annulla la modifica scelta, se le schede che ha lasciato sono ancora "
                                            "quelle: anche un annullamento si può annullare."));
  hints_->add(cmdChiudi, " Chiude la finestra.");
  connect(cmdAnnulla, &QPushButton::clicked, this, &TfrmModificheRecenti::cmdAnnullaClick);
  connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::close);
  // Annulla is usable only while an entry is selected.
  connect(lstModifiche, &QTreeWidget::currentItemChanged, this,
          [this] { cmdAnnulla->setEnabled(lstModifiche->currentItem() != nullptr); });
  auto* keys = new Keyboard(this);
  keys->bind(cmdAnnulla, QKeySequence(Qt::CTRL | Qt::Key_Return));
  keys->closeOnEscape({cmdChiudi});
  fill();
}

void TfrmModificheRecenti::fill() {
  lstModifiche->clear();
  LetturaGiornale journal;
  try {
    journal = LeggiModifiche(archivePath_);
  } catch (const FileError& failure) {
    lblNota->setText(QString::fromUtf8(failure.what()));
  }
  // Walks voci from the back, so the last entry read becomes the first row.
  for (auto it = journal.voci.rbegin(); it != journal.voci.rend(); ++it) {
    auto* item =
        new QTreeWidgetItem(lstModifiche, {QString::number(it->numero), fromAnsi(MomentoModifica(it->quando)),
                                           QString::fromStdString(it->postazione), fromAnsi(DescriviModifica(*it))});
    // The entry number is kept apart from the displayed text; cmdAnnullaClick reads it back from
    // here.
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(it->numero));
    item->setToolTip(3, item->text(3));
  }
  if (journal.voci.empty())
    lblNota->setText(QString::fromUtf8("Nessuna modifica registrata per quest'anno."));
  else if (journal.illeggibili > 0)
    lblNota->setText(QString::fromUtf8("Alcune modifiche del giornale sono illeggibili e non sono elencate."));
  // topLevelItem(0) is null on an empty list, which leaves Annulla disabled.
  lstModifiche->setCurrentItem(lstModifiche->topLevelItem(0));
  cmdAnnulla->setEnabled(lstModifiche->currentItem() != nullptr);
  lstModifiche->setFocus();
}

void TfrmModificheRecenti::cmdAnnullaClick() {
  const QTreeWidgetItem* chosen = lstModifiche->currentItem();
  if (chosen == nullptr) return;
  const std::uint64_t numero = chosen->data(0, Qt::UserRole).toULongLong();
  try {
    const VoceGiornale undo = AnnullaModifica(archivePath_, numero);
    // The undo comes back as a journal entry of its own, and listeners receive it.
    emit changeTakenBack(undo);
  } catch (const ModificaNonAnnullabile& refused) {
    platform_.warningBox("Annullamento non applicabile", QString::fromUtf8(refused.what()));
  } catch (const FileError& failure) {
    platform_.warningBox("Annullamento non riuscito", QString::fromUtf8(failure.what()));
  }
  // Refilled after success or failure alike, so the list and the note match the journal as it now
  // is.
  fill();
}
