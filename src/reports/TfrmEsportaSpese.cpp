#include "TfrmEsportaSpese.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTableView>

#include "ExportGridModel.h"
#include "IconLink.h"
#include "Layout.h"
#include "OfficeFiles.h"
#include "Paths.h"
#include "Platform.h"
#include "TfrmHelpForm.h"

namespace {
const char* const kSheetName = "Archivio annuale spese";
const char* const kWorkbookType = "application/vnd.openxmlformats-officedocument.spreadsheetml.template";
const char* const kDocumentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.template";
}  // namespace

TfrmEsportaSpese::TfrmEsportaSpese(Platform& platform, TfrmHelpForm& help, QWidget* parent)
    : QDialog(parent), platform_(platform), help_(help) {
  layout::fixedWindow(this, "TfrmEsportaSpese", " Esportazione archivio annuale spese in Microsoft Word ed Excel",
                      QSize(783, 505), QColor(0xC0, 0xC0, 0xC0));
  buildLayout();
  connect(excel, &IconLink::released, this, &TfrmEsportaSpese::imgExcelMouseUp);
  connect(word, &IconLink::released, this, &TfrmEsportaSpese::imgWordMouseUp);
  connect(esci, &IconLink::released, this, &QDialog::close);
  connect(guida, &IconLink::released, this, [this] { help_.showTopic(guide::yearExport()); });
}

void TfrmEsportaSpese::open(const QString& archivePath) {
  archivePath_ = archivePath;
  platform_.showModal(*this);
}

void TfrmEsportaSpese::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  layout::centreOnScreen(this);
  fillGrid();
}

// The hint of the grid is the text of its current cell, not of the cell under the mouse.
bool TfrmEsportaSpese::eventFilter(QObject* watched, QEvent* event) {
  const bool overGrid = watched == grdRecords->viewport() && event->type() == QEvent::MouseMove;
  if (overGrid) panInfo->setText(" " + grdRecords->currentIndex().data().toString().trimmed());
  // A label turned red stays so until the mouse is over the controls' frame or the grid.
  if (overGrid || (watched == grpControlli && event->type() == QEvent::Enter))
    for (IconLink* link : {word, excel, guida, esci}) link->calm();
  return QDialog::eventFilter(watched, event);
}

// A year without cards keeps the headings and widths the grid had.
void TfrmEsportaSpese::fillGrid() {
  const GrigliaEsportazione grid = CaricaGriglia(archivePath_.toStdString());
  model->fill(grid);
  if (grid.cards.empty()) return;
  const int widths[] = {350, 150, 150, 250, 100, 150, 150, 150, 250, 350, 350, 350};
  for (int column = 0; column < 12; ++column) grdRecords->setColumnWidth(column, widths[column]);
  grdRecords->verticalHeader()->setFixedWidth(50);
}

// A file of its own for each export, in the user's private folder, never the program's.
QString TfrmEsportaSpese::exportFile(const QString& extension) const {
  QDir folder(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
  folder.mkpath("contalia-esportazioni");
  folder.cd("contalia-esportazioni");
  QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString year = QString::fromStdString(FileNameOf(archivePath_.toStdString())).section('.', 0, 0);
  const QString stem =
      QString("%1 %2 %3").arg(kSheetName, year, QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss"));
  QString file = folder.filePath(stem + "." + extension);
  for (int n = 2; QFileInfo::exists(file); ++n)
    file = folder.filePath(QString("%1 (%2).%3").arg(stem).arg(n).arg(extension));
  return file;
}

void TfrmEsportaSpese::imgExcelMouseUp() {
  BusyCursor busy(platform_);
  const QString file = exportFile("xltx");
  try {
    ScriviCartella(file.toStdString(), TestiGriglia(model->grid(), true), kSheetName, true);
  } catch (const OfficeFileError& failure) {
    platform_.unhandledError(QString::fromUtf8(failure.what()));
    return;
  }
  if (!platform_.openDocument(file, kWorkbookType))
    platform_.unhandledError(
        QString::fromUtf8("Nessun programma per i fogli di calcolo (per esempio LibreOffice Calc) è installato o "
                          "associato ai file .xltx: "
                          "impossibile aprire l'archivio esportato."));
}

void TfrmEsportaSpese::imgWordMouseUp() {
  BusyCursor busy(platform_);
  const QString file = exportFile("dotx");
  try {
    ScriviDocumento(file.toStdString(), TestiGriglia(model->grid(), false), true);
  } catch (const OfficeFileError& failure) {
    platform_.unhandledError(QString::fromUtf8(failure.what()));
    return;
  }
  if (!platform_.openDocument(file, kDocumentType))
    platform_.message(
        QString::fromUtf8("Attenzione: il sistema non consente di creare il file di Microsoft "
                          "Word.\n\r\n\rEsportazione dati non riuscita."));
}
