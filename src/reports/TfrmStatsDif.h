#pragma once

#include <QList>
#include <memory>

#include "FramedWindow.h"

class IconLink;
class MonthlyChart;
class Platform;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSvgWidget;
class TfrmHelpForm;

// The monthly statistics of the year open in the register: the year's
// amounts by month, rounded to whole euros, as a 3-D pie or 3-D bars, and
// printed. Created once and kept, so the chart kind last chosen stays for
// the next opening within the run.
class TfrmStatsDif : public FramedWindow {
  Q_OBJECT

 public:
  TfrmStatsDif(Platform& platform, TfrmHelpForm& help, QWidget* parent = nullptr);
  ~TfrmStatsDif() override;

  // The register's statistics button: archive and year, start state.
  void open(const QString& archivePath, const QString& year);

  QFrame* grpContainer = nullptr;
  QSvgWidget* titFatturaDif = nullptr;
  QLabel* lblIstruzioni = nullptr;
  QSvgWidget* icoMano = nullptr;
  QFrame* panVisualizza = nullptr;
  QPushButton* cmdVisualizza = nullptr;
  QFrame* panStart = nullptr;
  IconLink* guida = nullptr;
  IconLink* barre = nullptr;
  IconLink* torta = nullptr;
  IconLink* stampa = nullptr;
  IconLink* esci = nullptr;
  // Working values.
  QLabel* lblFile = nullptr;
  QLabel* memAnno = nullptr;
  QGroupBox* grpNascosto = nullptr;
  QList<QLabel*> memMesi;  // memGennaio .. memDicembre

  MonthlyChart& chart() { return *chart_; }

 private:
  void buildLayout();
  void showStart();

  // Handlers.
  void cmdVisualizzaClick();
  void icoStampaMouseUp();

  Platform& platform_;
  TfrmHelpForm& help_;
  std::unique_ptr<MonthlyChart> chart_;
};
