#pragma once

#include <QDialog>
#include <QList>
#include <optional>
#include <string>
#include <unordered_set>

#include "ImportFile.h"

class HintLine;
class ImportPreviewModel;
class Platform;
class PictureButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableView;
class TfrmHelpForm;

// The import of a bank's statement or a spreadsheet into the open year:
// every row of the file previewed as the card it makes, with what becomes
// of it; the columns, the type of rows without one, the sign of the
// expenses and the decimal mark chosen by the user, preset by the import's
// rules or by what was chosen last time for the same headings. The checked
// rows are written in one go; the choices are then remembered.
class TfrmImportaSpese : public QDialog {
  Q_OBJECT

 public:
  TfrmImportaSpese(Platform& platform, TfrmHelpForm& help, std::string archivePath, int year,
                   QWidget* parent = nullptr);

  // The file dialog, then the file previewed; false when the user cancels
  // it or the file cannot be read (said so).
  bool chooseFile();
  // Reads the file and previews it with its remembered or proposed choices.
  bool loadFile(const QString& path);

  QLabel* lblFile = nullptr;
  QPushButton* cmdScegli = nullptr;
  QComboBox* cboFoglio = nullptr;
  QLabel* lblIntestazioni = nullptr;
  QScrollArea* scrColonne = nullptr;
  QList<QComboBox*> cboColonne;  // one a column of the heading row: cboColonna1, cboColonna2...
  QLineEdit* txtTipologia = nullptr;
  QComboBox* cboSegno = nullptr;
  QComboBox* cboDecimali = nullptr;
  QTableView* grdRighe = nullptr;
  ImportPreviewModel* model = nullptr;
  QLabel* lblConteggi = nullptr;
  PictureButton* imgGuida = nullptr;
  QPushButton* cmdImporta = nullptr;
  QPushButton* cmdChiudi = nullptr;
  QLabel* panInfo = nullptr;

 signals:
  // Cards were added, the first at this position.
  void cardsImported(std::size_t first);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void previewSheet();
  void buildColumnChoices(const Intestazioni& headings);
  SchedeImportate readRows(OpzioniImportazione chosen);
  void reread();
  void showCounts();
  ScelteImportazione choices() const;
  OpzioniImportazione options() const;

  // Handlers.
  void cboFoglioChange();
  void cmdImportaClick();

  Platform& platform_;
  TfrmHelpForm& help_;
  HintLine* hints_ = nullptr;
  std::string archivePath_;
  int year_;
  QString path_;
  FileDaImportare file_;
  std::size_t headingRow_ = 0;
  std::unordered_set<std::string> present_;
  QString failure_;        // why the rows cannot be read as chosen; empty when they can
  bool guessing_ = false;  // the sign and the decimal mark still the import's own guess
};
