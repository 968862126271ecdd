#pragma once

#include <QDialog>
#include <string>

#include "Journal.h"

class HintLine;
class Platform;
class QLabel;
class QPushButton;
class QTreeWidget;

// "Modifiche recenti": the year's journal, newest first (when, station,
// what, the card's row as the list shows it), and any of its changes taken
// back.
class TfrmModificheRecenti : public QDialog {
  Q_OBJECT

 public:
  TfrmModificheRecenti(Platform& platform, std::string archivePath, QWidget* parent = nullptr);

  // Reads the journal again.
  void fill();

  QTreeWidget* lstModifiche = nullptr;
  QLabel* lblNota = nullptr;
  QPushButton* cmdAnnulla = nullptr;
  QPushButton* cmdChiudi = nullptr;

 signals:
  // A change was taken back: every window that shows the year reads it again.
  void changeTakenBack(const VoceGiornale& undo);

 private:
  void cmdAnnullaClick();

  Platform& platform_;
  std::string archivePath_;
  HintLine* hints_ = nullptr;
};
