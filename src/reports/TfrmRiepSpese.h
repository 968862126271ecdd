#pragma once

#include "FramedWindow.h"

class Platform;
class PictureButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TfrmHelpForm;

// The period summary: the cards of one expense type between two dates of a
// year, with their count and total. It works on its own year, never on the
// register's, and keeps its inputs between visits.
class TfrmRiepSpese : public FramedWindow {
  Q_OBJECT

 public:
  TfrmRiepSpese(Platform& platform, TfrmHelpForm& help, QWidget* parent = nullptr);

  QFrame* grpContainer;
  // Input panel.
  QFrame* grpAnno;
  QLineEdit* txtAnno;
  QLineEdit* txtTipologia;
  QComboBox* txtGiornoInizio;
  QComboBox* txtMeseInizio;
  QLabel* lblAnnoInizio;
  QComboBox* txtGiornoFine;
  QComboBox* txtMeseFine;
  QLabel* lblAnnoFine;
  QPushButton* cmdApri;
  QPushButton* cmdAnnulla;
  PictureButton* imgGuida;
  // Working values, kept as text like every other state of the window.
  QLabel* lblAnno;
  QLabel* lblDataInizio;
  QLabel* lblDataFine;
  // Result panel.
  QFrame* grpRiepiloghi;
  QLabel* repCodFisc;
  QLabel* repPeriodo;
  QListWidget* lstRecords;
  QLabel* lblTotVoci;
  QLabel* lblTotale;
  QPushButton* cmdIndietro;
  QPushButton* cmdStampa;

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
