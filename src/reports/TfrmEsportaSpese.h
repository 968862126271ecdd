#pragma once

#include <QDialog>

#include "OfficeFiles.h"

class ExportGridModel;
class HintLine;
class IconLink;
class Platform;
class QGroupBox;
class QLabel;
class QTableView;
class TfrmHelpForm;

// The export of a year: the archive in a grid, one row a card, handed to the
// desktop's spreadsheet or word processor as a new, unsaved document.
// Created once and kept; the grid is filled afresh at every showing and
// its cards let go when the window closes.
class TfrmEsportaSpese : public QDialog {
  Q_OBJECT

 public:
  TfrmEsportaSpese(Platform& platform, TfrmHelpForm& help, QWidget* parent = nullptr);

  // The register's export link: the year's archive, then the window, modally.
  void open(const QString& archivePath);

  QGroupBox* grpControlli = nullptr;
  IconLink* word = nullptr;
  IconLink* excel = nullptr;
  IconLink* guida = nullptr;
  IconLink* esci = nullptr;
  QTableView* grdRecords = nullptr;
  QLabel* panInfo = nullptr;
  ExportGridModel* model = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void fillGrid();
  bool reportIncompleteGrid();
  void exportForDesktop(TipoFileUfficio kind);

  // Handlers.
  void imgExcelMouseUp();
  void imgWordMouseUp();

  Platform& platform_;
  TfrmHelpForm& help_;
  HintLine* hints_ = nullptr;
  QString archivePath_;
};
