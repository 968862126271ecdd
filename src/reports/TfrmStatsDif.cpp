/*
 * Shows one year's monthly totals as a chart. open stores the archive path and year as text in
 * hidden labels, sets the titles and returns to the start state. cmdVisualizzaClick reads those
 * labels back, computes the totals, fills memMesi and the chart, and hides the start widgets so
 * the chart shows. showStart does the reverse, so the start widgets and the chart are never shown
 * together. The icon links switch the chart kind, print it, open the help or close the window.
 */
#include "TfrmStatsDif.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgWidget>

#include "ArchiveFile.h"
#include "DateRules.h"
#include "IconLink.h"
#include "MonthlyChart.h"
#include "MonthlyTotals.h"
#include "NumberText.h"
#include "Platform.h"
#include "PrintCopies.h"
#include "Texts.h"
#include "TfrmHelpForm.h"

namespace {

// Colours of the months, January to December.
const QColor kMonthColours[12] = {QColor(0xFF0000), QColor(0x0000FF), QColor(0xFFFFFF), QColor(0xFF00FF),
                                  QColor(0xC0DCC0), QColor(0xFFFF00), QColor(0x00FF00), QColor(0xC0C0C0),
                                  QColor(0xFFFBF0), QColor(0xA6CAF0), QColor(0x800000), QColor(0x008000)};

}  // namespace

// buildLayout must run before the connect calls, because they use the widgets and chart_ it
// creates. showStart then makes the window first appear with the start panel rather than an empty
// chart.
TfrmStatsDif::TfrmStatsDif(Platform& platform, TfrmHelpForm& help, QWidget* parent)
    : FramedWindow(":/pictures/sfondo.svg", QSize(1030, 742), QPoint(8, 18), parent), platform_(platform), help_(help) {
  setObjectName("TfrmStatsDif");
  setWindowTitle(QString::fromUtf8(" Contalia © - Statistiche esborsi mensili"));
  buildLayout();
  addCentredFrame(grpContainer);
  connect(cmdVisualizza, &QPushButton::clicked, this, &TfrmStatsDif::cmdVisualizzaClick);
  connect(barre, &IconLink::released, this, [this] { chart_->setKind(MonthlyChart::Kind::Bars); });
  connect(torta, &IconLink::released, this, [this] { chart_->setKind(MonthlyChart::Kind::Pie); });
  connect(stampa, &IconLink::released, this, &TfrmStatsDif::icoStampaMouseUp);
  connect(esci, &IconLink::released, this, &QWidget::close);
  connect(guida, &IconLink::released, this, [this] { help_.showTopic(guide::monthlyStatistics()); });
  showStart();
}

TfrmStatsDif::~TfrmStatsDif() = default;

// The year is trimmed each time and kept only as text in memAnno. cmdVisualizzaClick turns it back
// into a number with toInt, which gives 0 for text that is not a number.
void TfrmStatsDif::open(const QString& archivePath, const QString& year) {
  lblFile->setText(archivePath);
  setWindowTitle(QString::fromUtf8(" Contalia © - Statistiche esborsi mensili anno ") + year.trimmed());
  memAnno->setText(year.trimmed());
  chart_->setTitle("Statistiche esborsi mensili anno " + year.trimmed());
  showStart();
  platform_.showModal(*this);
}

void TfrmStatsDif::showStart() {
  for (QWidget* part : {static_cast<QWidget*>(panStart), static_cast<QWidget*>(lblIstruzioni),
                        static_cast<QWidget*>(icoMano), static_cast<QWidget*>(panVisualizza)})
    part->show();
  chart_->widget()->hide();
}

void TfrmStatsDif::cmdVisualizzaClick() {
  // The month labels are set to zero first, so an incomplete read leaves zeros rather than the
  // previous year's figures.
  for (QLabel* month : memMesi) month->setText("0");
  TotaliMensili totals;
  {
    // The busy cursor lives only in this block, so it is restored before any message below is
    // shown.
    BusyCursor busy(platform_);
    totals = CalcolaTotaliMensili(lblFile->text().trimmed().toStdString(), memAnno->text().trimmed().toInt());
  }
  // A chart short of some months' cards would look like a result.
  if (!totals.lettura.complete) {
    platform_.message(QString::fromStdString(SpiegaLettura(totals.lettura, testi::kGraficoIncompleto)));
    return;
  }
  QList<MonthlyChart::Point> points;
  for (int m = 0; m < 12; ++m) {
    // Month m takes its name and colour from index m, so kNomiMesi and kMonthColours must stay in
    // January-to-December order.
    const double value = totals.arrotondati[static_cast<std::size_t>(m)];
    memMesi[m]->setText(QString::fromStdString(NumeroInTesto(value)));
    points.append({value, kNomiMesi[m], kMonthColours[m]});
  }
  chart_->setPoints(points);
  chart_->widget()->show();
  for (QWidget* part : {static_cast<QWidget*>(panStart), static_cast<QWidget*>(lblIstruzioni),
                        static_cast<QWidget*>(icoMano), static_cast<QWidget*>(panVisualizza)})
    part->hide();
}

// Every copy a page with the chart as it is set up now, scaled into margins
// of 15 % of the page keeping its proportions.
void TfrmStatsDif::icoStampaMouseUp() {
  // When the print dialog gives no session, nothing is printed.
  const std::unique_ptr<PrintSession> session = platform_.printDialog();
  if (!session) return;
  try {
    printCopies(*session, true, "ChartStats", [this](PrintCanvas& canvas) {
      BusyCursor busy(platform_);
      const QSize page = canvas.pageSize();
      // The margins are 15 % on each side, which leaves 70 % of the page. For a 1000x1400 page
      // this is (150, 210, 700, 980). A 972x570 chart fits into it at 700x410, so it is drawn at
      // (150, 495), centred vertically.
      const QRect margins(page.width() * 15 / 100, page.height() * 15 / 100, page.width() * 70 / 100,
                          page.height() * 70 / 100);
      const QSize fitted = chart_->widget()->size().scaled(margins.size(), Qt::KeepAspectRatio);
      const QRect target(margins.x() + (margins.width() - fitted.width()) / 2,
                         margins.y() + (margins.height() - fitted.height()) / 2, fitted.width(), fitted.height());
      canvas.draw([&](QPainter& painter) { chart_->paint(painter, target); });
    });
  } catch (const std::runtime_error& failure) {
    // Only std::runtime_error is caught here, and it is passed on to the platform as an unhandled
    // error.
    platform_.unhandledError(QString::fromUtf8(failure.what()));
  }
}
