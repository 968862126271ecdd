#include "TfrmEsportaSpese.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>

#include "ExportFolder.h"
#include "ExportGridModel.h"
#include "IconLink.h"
#include "Layout.h"
#include "OfficeFiles.h"
#include "Paths.h"
#include "Platform.h"
#include "Texts.h"
#include "TfrmHelpForm.h"

namespace {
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

// The window lives for the whole run: a year left in its grid would be held
// for nothing (its room stays, for the next showing). Minimizing keeps it.
void TfrmEsportaSpese::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) model->clearCards();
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
  model->fill(archivePath_.toStdString());
  reportIncompleteGrid();
  if (model->grid().empty()) return;
  const int widths[] = {350, 150, 150, 250, 100, 150, 150, 150, 250, 350, 350, 350};
  for (int column = 0; column < 12; ++column) grdRecords->setColumnWidth(column, widths[column]);
  grdRecords->verticalHeader()->setFixedWidth(50);
}

// The export is written where only this user can read it, and handed to
// the desktop's program for its type, which opens it as a new document.
// A grid that stopped early is never exported: the file would look like the whole year.
bool TfrmEsportaSpese::reportIncompleteGrid() {
  const LetturaSchede& reading = model->grid().lettura;
  if (!reading.complete) platform_.message(QString::fromStdString(SpiegaLettura(reading, testi::kGrigliaIncompleta)));
  return !reading.complete;
}

void TfrmEsportaSpese::exportForDesktop(TipoFileUfficio kind) {
  if (reportIncompleteGrid()) return;
  BusyCursor busy(platform_);
  const bool workbook = kind == TipoFileUfficio::Cartella;
  const std::string name = FileNameOf(archivePath_.toStdString());
  const std::string year = name.substr(0, name.rfind('.'));
  QString file;
  try {
    file = QString::fromStdString(EsportaPerIlDesktop(model->grid().righe(), {kind, true}, year, platform_.now()));
  } catch (const std::exception& failure) {
    platform_.unhandledError(QString::fromUtf8(failure.what()));
    return;
  }
  if (!platform_.openDocument(file, workbook ? kWorkbookType : kDocumentType))
    platform_.message(
        QString::fromUtf8(testi::kNessunProgramma)
            .arg(QString::fromUtf8(workbook ? "i fogli di calcolo (file .xltx)" : "i documenti di testo (file .dotx)"),
                 file));
}

void TfrmEsportaSpese::imgExcelMouseUp() { exportForDesktop(TipoFileUfficio::Cartella); }

void TfrmEsportaSpese::imgWordMouseUp() { exportForDesktop(TipoFileUfficio::Documento); }
