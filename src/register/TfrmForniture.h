#pragma once

#include <QList>
#include <array>
#include <optional>

#include "ArchiveFile.h"
#include "FramedWindow.h"
#include "Journal.h"
#include "Navigation.h"
#include "RowStore.h"
#include "TSchedaSpesa.h"

class ExpenseList;
class HintLine;
class IconLink;
class Platform;
struct RifiutoSalvataggio;
class PictureButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TfrmHelpForm;

// The register window: opens a year, lists its cards with their total, and
// enters, browses, corrects and deletes cards. Its state lives in the texts
// of its controls; other windows reach them by name.
class TfrmForniture : public FramedWindow {
  Q_OBJECT

 public:
  TfrmForniture(Platform& platform, TfrmHelpForm& help, QWidget* parent = nullptr);

  // Year panel.
  QFrame* grpAnno = nullptr;
  QLineEdit* txtAnno = nullptr;
  QPushButton* cmdApri = nullptr;
  QLabel* lblInfo = nullptr;
  PictureButton* imgGuida = nullptr;
  PictureButton* imgEsci = nullptr;
  QFrame* grpExcel = nullptr;
  IconLink* esportaExcel;  // imgEsportaExcel and lblEsportaExcel

  // Working area.
  QFrame* grpContainer = nullptr;
  QLabel* lblFile = nullptr;
  QLabel* panClasse = nullptr;
  QLabel* lblPosizione = nullptr;
  ExpenseList* lstStudenti = nullptr;
  QLabel* repTotale = nullptr;
  QLabel* panInfo = nullptr;
  PictureButton* btnNuovo = nullptr;
  PictureButton* btnSalva = nullptr;
  PictureButton* btnVuota = nullptr;  // "Trova": opens the search, whatever its name says
  PictureButton* btnStampa = nullptr;
  PictureButton* btnEsporta = nullptr;  // "Statistiche": opens the chart, not the export
  PictureButton* btnImporta = nullptr;
  PictureButton* imgPrimo = nullptr;
  PictureButton* imgIndietro = nullptr;
  PictureButton* imgAvanti = nullptr;
  PictureButton* imgUltimo = nullptr;
  PictureButton* cmdElimina = nullptr;
  PictureButton* cmdAnnullaModifica = nullptr;
  PictureButton* cmdModifiche = nullptr;
  PictureButton* cmdGuida = nullptr;
  PictureButton* cmdEsci = nullptr;
  QPushButton* cmdCalcola = nullptr;

  // The twelve card boxes, in record field order.
  QLineEdit* txtProdotto = nullptr;
  QLineEdit* txtData = nullptr;
  QLineEdit* txtOra = nullptr;
  QLineEdit* txtLuogo = nullptr;
  QLineEdit* txtQuantita = nullptr;
  QLineEdit* txtPrezzo = nullptr;
  QLineEdit* txtImporto = nullptr;
  QLineEdit* txtUM = nullptr;
  QLineEdit* txtTipologia = nullptr;
  QLineEdit* txtPagatore = nullptr;
  QLineEdit* txtBeneficiario = nullptr;
  QLineEdit* txtPagamento = nullptr;

  // The card on screen, as the boxes hold it, and the other way round.
  TSchedaSpesa cardOnScreen() const;
  void showCard(const TSchedaSpesa& card);
  // Shows a card as read from the archive at that position; a later save or
  // delete changes it only while the archive still holds it there.
  void showStoredCard(const TSchedaSpesa& card, std::size_t position);
  // Rebuilds the list and its total from the archive named in lblFile;
  // false when the archive could not be read.
  bool AggiornaElenco();

 signals:
  // The statistics button: the year in txtAnno, its archive named by lblFile's rule.
  void statisticsRequested(const QString& archivePath, const QString& year);
  // The year panel's export link, with a year of four characters in txtAnno.
  void exportRequested(const QString& archivePath);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildYearPanel();
  void buildWorkingArea();
  void buildCardBlocks(QWidget* parent);
  void bindKeys();
  void connectHandlers();

  // The twelve card boxes in the field table's order.
  QList<QLineEdit*> cardBoxes() const;
  QLineEdit* cardBox(QWidget* parent, std::string TSchedaSpesa::*member, const QRect& geometry, int captionWidth);
  QLineEdit* boxFor(std::string TSchedaSpesa::*field) const;
  void putCardDefaults();
  std::string archivePath() const;
  void showAccessMessage();
  SchedaAttesa cardShown() const;
  void cardChangedElsewhere();
  // Rebuilds the list and total, selecting the row of card.
  void refreshListOn(std::size_t card);
  void leaveFocusedBox();
  // A card or amount Save would refuse: its message, and the focus on its box.
  void showRefusal(const RifiutoSalvataggio& refusal);

  // Handlers.
  void txtAnnoChange();
  bool txtAnnoKeyPress(QKeyEvent* key);
  void cmdApriClick();
  void btnNuovoClick();
  void btnSalvaClick();
  void cmdEliminaClick();
  void cmdCalcolaClick();
  void txtQuantitaExit();
  void txtPrezzoExit();
  void txtImportoExit();
  void arrowClick(Freccia arrow);
  void lstStudentiClick();
  void btnVuotaClick();
  void btnEsportaClick();
  void imgEsportaExcelMouseUp();
  void btnStampaClick();
  void btnImportaClick();
  void cmdAnnullaModificaClick();
  void cmdModificheClick();
  void showChangeTakenBack(const VoceGiornale& undo);
  void cmdGuidaClick();

  Platform& platform_;
  TfrmHelpForm& help_;
  HintLine* workingHints_ = nullptr;
  HintLine* yearHints_ = nullptr;
  std::array<QLineEdit*, kFieldCount> cardBoxes_{};
  std::optional<TSchedaSpesa> storedCard_;  // as read, while lblPosizione names it
  RowStore spareRows_;                      // the rows shown before, whose room the next rebuild reuses
};
