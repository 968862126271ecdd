#pragma once

#include "FramedWindow.h"

class Platform;
class PictureButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class ExpenseList;
class QPushButton;
class TfrmHelpForm;

// The period summary: the cards of one expense type between two dates of a
// year, with their count and total. It works on its own year, never on the
// register's, and keeps its inputs between visits.
class TfrmRiepSpese : public FramedWindow {
  Q_OBJECT

 public:
  TfrmRiepSpese(Platform& platform, TfrmHelpForm& help, QWidget* parent = nullptr);

  QFrame* grpContainer = nullptr;
  // Input panel.
  QFrame* grpAnno = nullptr;
  QLineEdit* txtAnno = nullptr;
  QLineEdit* txtTipologia = nullptr;
  QComboBox* txtGiornoInizio = nullptr;
  QComboBox* txtMeseInizio = nullptr;
  QLabel* lblAnnoInizio = nullptr;
  QComboBox* txtGiornoFine = nullptr;
  QComboBox* txtMeseFine = nullptr;
  QLabel* lblAnnoFine = nullptr;
  QPushButton* cmdApri = nullptr;
  QPushButton* cmdAnnulla = nullptr;
  PictureButton* imgGuida = nullptr;
  // Working values, kept as text like every other state of the window.
  QLabel* lblAnno = nullptr;
  QLabel* lblDataInizio = nullptr;
  QLabel* lblDataFine = nullptr;
  // Result panel.
  QFrame* grpRiepiloghi = nullptr;
  QLabel* repCodFisc = nullptr;
  QLabel* repPeriodo = nullptr;
  ExpenseList* lstRecords = nullptr;
  QLabel* lblTotVoci = nullptr;
  QLabel* lblTotale = nullptr;
  QPushButton* cmdIndietro = nullptr;
  QPushButton* cmdStampa = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildInputPanel();
  void buildResultPanel();
  void FormCreate();
  void connectHandlers();

  // Handlers.
  void txtAnnoChange();
  void applyEnablingRule();
  bool txtAnnoKeyPress(QKeyEvent* key);
  bool dateListKeyPress(QComboBox* list, QKeyEvent* key);
  void cmdApriClick();
  void cmdIndietroClick();
  void cmdStampaClick();
  void imgGuidaClick();

  bool inputsComplete() const;
  void buildList();

  Platform& platform_;
  TfrmHelpForm& help_;
};
