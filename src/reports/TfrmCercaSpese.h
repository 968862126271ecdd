#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "ArchiveSearch.h"

class Platform;
class QFrame;
class QLabel;
class QLineEdit;
class ExpenseList;
class QPushButton;

// The archive search over the year open in the register window: the cards
// holding every filled criterion, find-next in the list, printing, and a
// double-click that picks a card for the register (cardPicked). The register
// creates one for each search and destroys it when it closes.
class TfrmCercaSpese : public QDialog {
  Q_OBJECT

 public:
  // archivePath: the year the register has open.
  TfrmCercaSpese(Platform& platform, std::string archivePath, QWidget* parent = nullptr);

  // Criteria panel.
  QFrame* grpCriteri = nullptr;
  QLineEdit* txtProdotto = nullptr;
  QLineEdit* txtData = nullptr;
  QLineEdit* txtLuogo = nullptr;
  QLineEdit* txtPrezzo = nullptr;
  QLineEdit* txtUM = nullptr;
  QLineEdit* txtTipologia = nullptr;
  QLineEdit* txtPagatore = nullptr;
  QLineEdit* txtBeneficiario = nullptr;
  QLineEdit* txtPagamento = nullptr;
  // Result panel.
  QFrame* grpElenco = nullptr;
  QLineEdit* txtTrova = nullptr;
  QPushButton* cmdTrova02 = nullptr;
  ExpenseList* lstRecords = nullptr;
  // Always shown.
  QPushButton* cmdIndietro = nullptr;
  QPushButton* cmdStampa = nullptr;
  QPushButton* cmdTrova = nullptr;
  QPushButton* cmdAnnulla = nullptr;
  // Working values.
  QLabel* lblConta;   // filled criteria of the search shown; "0" when none is
  QLabel* lblMemory;  // "spese" when the register opened the window

 signals:
  // A double-click on a found card, when the register opened the window:
  // the card as read, and its position in the archive.
  void cardPicked(const TSchedaSpesa& card, std::size_t position);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildCriteriaPanel();
  void buildResultPanel();
  void buildButtons();
  void bindKeys();
  std::array<QLineEdit*, kCriteriRicerca> criteriaBoxes() const;
  void showCriteria();

  // Handlers.
  void cmdTrovaClick();
  void cmdTrova02Click();
  void lstRecordsDblClick();
  void cmdStampaClick();
  void cmdIndietroClick();

  Platform& platform_;
  std::string archivePath_;
  std::array<QLineEdit*, kCriteriRicerca> criteria_{};  // in kCampiRicerca's order
  QString lastFind_;                                    // the lower-cased find text of the previous press
};
