/*
 * Builds the start screen from picture buttons, coloured bands and labels placed inside one white
 * frame, and turns each click into one of the window's request signals, leaving the windows behind
 * them to whoever listens. Exit is the only control that acts here: it closes the window directly.
 * The web label has no click signal of its own, so an event filter watches it and opens the
 * maker's address through Platform. A looping strip animation is rebuilt at each programmatic
 * showing and paused whenever the window is hidden, so it restarts from its first frame when the
 * screen comes back.
 */
#include "TfrmAvvio.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QSvgWidget>
#include <QUrl>
#include <utility>

#include "Keyboard.h"
#include "Layout.h"
#include "MakerContacts.h"
#include "PictureButton.h"
#include "Platform.h"

namespace {

// Stylesheets handed to the layout helpers: kBand for the title and footer bands, kRule for the
// two thin separators, kWhiteText for the captions drawn on the bands.
const QString kBand = "background: #000080; border: none;";
const QString kRule = "background: #1e5bd6; border: 1px solid #000080;";
const QString kWhiteText =
    "color: white; font-family: Verdana; font-size: 13px; background: transparent; border: none;";

}  // namespace

TfrmAvvio::TfrmAvvio(Platform& platform, QWidget* parent)
    : FramedWindow(":/pictures/avvio_sfondo.svg", QSize(1022, 738), QPoint(4, 18), parent), platform_(platform) {
  setObjectName("TfrmAvvio");
  setWindowTitle("Contalia");
  grpContainer = layout::frame(this, "grpContainer", QRect(10, 8, 995, 688),
                               "background: white; border: 1px solid #8a9bb0; border-radius: 4px;");

  imgInfo = layout::picture(grpContainer, "imgInfo", ":/pictures/avvio_info.svg", QRect(10, 16, 30, 33));
  (new QSvgWidget(":/pictures/avvio_logo02.svg", grpContainer))->setGeometry(74, 22, 132, 45);
  (new QSvgWidget(":/pictures/avvio_logo01.svg", grpContainer))->setGeometry(216, 26, 708, 44);
  imgGuida = layout::picture(grpContainer, "imgGuida", ":/pictures/guida.svg", QRect(954, 17, 29, 28));
  layout::frame(grpContainer, "shpSubTitle", QRect(12, 82, 970, 25), kBand);
  auto* subtitle =
      layout::label(grpContainer, "lblSubTitle",
                    "Software per tenere traccia di tutti gli esborsi sostenuti nel corso dell'anno solare "
                    "e ottenere riepiloghi per tipologia di spesa.",
                    QRect(84, 86, 829, 16), kWhiteText);
  subtitle->setAlignment(Qt::AlignCenter);
  layout::frame(grpContainer, "shpLinea01", QRect(12, 110, 970, 7), kRule);

  btnCrea = layout::picture(grpContainer, "btnCrea", ":/pictures/btn_crea.svg", QRect(59, 178, 420, 317));
  titCrea = layout::picture(grpContainer, "titCrea", ":/pictures/tit_crea.svg", QRect(59, 500, 419, 53));
  btnAccedi = layout::picture(grpContainer, "btnAccedi", ":/pictures/btn_accedi.svg", QRect(532, 178, 420, 317));
  titAccedi = layout::picture(grpContainer, "titAccedi", ":/pictures/tit_accedi.svg", QRect(524, 500, 419, 53));

  layout::frame(grpContainer, "shpLinea02", QRect(12, 610, 970, 7), kRule);
  layout::frame(grpContainer, "shpWeb", QRect(12, 620, 970, 25), kBand);
  // Only the host part of the address is shown: scheme and path are dropped, so the label reads
  // the maker's name, a dash and the bare host name.
  lblWeb = layout::label(grpContainer, "lblWeb", QString("%1 - %2").arg(maker::kName, QUrl(maker::kWebAddress).host()),
                         QRect(302, 624, 388, 16), kWhiteText);
  lblWeb->setAlignment(Qt::AlignCenter);
  lblWeb->setCursor(Qt::PointingHandCursor);
  // A QLabel emits no clicked signal, so releases on it are caught in eventFilter instead.
  lblWeb->installEventFilter(this);
  imgCopyright =
      layout::picture(grpContainer, "imgCopyright", ":/pictures/avvio_copyright.svg", QRect(12, 654, 23, 22));
  // Created with no text; it only ever displays the strip movie that showEvent attaches.
  imgAnimata = layout::label(grpContainer, "imgAnimata", QString(), QRect(274, 656, 451, 10), "border: none;");
  // Every frame of the strip covers it whole: nothing beneath is drawn again 20 times a second.
  imgAnimata->setAttribute(Qt::WA_OpaquePaintEvent);
  imgEsci = layout::picture(grpContainer, "imgEsci", ":/pictures/avvio_esci.svg", QRect(966, 656, 17, 18));

  // The pictures say what they do only in their drawing: the same words for
  // screen readers and for the end-to-end test, which finds controls by name.
  const std::pair<QWidget*, const char*> names[] = {{btnCrea, "Apri archivio annuale"},
                                                    {titCrea, "Apri archivio annuale"},
                                                    {btnAccedi, "Visualizza riepilogo spese"},
                                                    {titAccedi, "Visualizza riepilogo spese"},
                                                    {imgInfo, "Informazioni su Contalia"},
                                                    {imgGuida, "Guida"},
                                                    {imgCopyright, "Copyright"},
                                                    {imgEsci, "Esci"}};
  // Each picture and its title share one name because both emit the same request.
  for (const auto& [widget, name] : names) widget->setAccessibleName(QString::fromUtf8(name));
  imgInfo->setToolTip(" Informazioni su... ");
  imgGuida->setToolTip(" Guida ");
  imgCopyright->setToolTip(" Copyright ");
  imgEsci->setToolTip(" Esci ");
  lblWeb->setToolTip("  Visita il sito Internet dell'autore ");
  auto* keys = new Keyboard(this);
  keys->bind(btnCrea, QKeySequence(Qt::CTRL | Qt::Key_O));
  keys->bind(btnAccedi, QKeySequence(Qt::CTRL | Qt::Key_R));
  keys->bind(imgGuida, QKeySequence(Qt::Key_F1));
  keys->bind(imgEsci, QKeySequence(Qt::CTRL | Qt::Key_Q));
  keys->bind(imgInfo, QKeySequence(Qt::CTRL | Qt::Key_I));
  addCentredFrame(grpContainer);

  // Both the big picture and its title emit the same request, so either one is a click target.
  connect(btnCrea, &QAbstractButton::clicked, this, &TfrmAvvio::registerRequested);
  connect(titCrea, &QAbstractButton::clicked, this, &TfrmAvvio::registerRequested);
  connect(btnAccedi, &QAbstractButton::clicked, this, &TfrmAvvio::summaryRequested);
  connect(titAccedi, &QAbstractButton::clicked, this, &TfrmAvvio::summaryRequested);
  connect(imgInfo, &QAbstractButton::clicked, this, &TfrmAvvio::infoRequested);
  connect(imgCopyright, &QAbstractButton::clicked, this, &TfrmAvvio::splashRequested);
  connect(imgGuida, &QAbstractButton::clicked, this, &TfrmAvvio::guideRequested);
  // The only control not turned into a request signal: it closes this window itself.
  connect(imgEsci, &QAbstractButton::clicked, this, &QWidget::close);
}

// The strip is loaded afresh from its resource at every showing, so it
// starts again from its first frame.
void TfrmAvvio::showEvent(QShowEvent* event) {
  FramedWindow::showEvent(event);
  // A spontaneous show comes from the window system, for example when the window is restored after
  // being minimized; the strip paused by hideEvent resumes where it stopped instead of being
  // reloaded.
  if (event->spontaneous()) {
    if (strip_) strip_->setPaused(false);
    return;
  }
  // The label is cleared first so that it never keeps a pointer to the movie deleted on the next
  // line.
  imgAnimata->clear();
  delete strip_;
  // The movie is parented to the window, so the last one is freed with it; an empty format lets
  // QMovie detect the format from the data.
  strip_ = new QMovie(":/RESNAME", QByteArray(), this);
  strip_->setCacheMode(QMovie::CacheAll);  // decoded once, not at every loop
  imgAnimata->setMovie(strip_);
  strip_->start();
}

// Out of sight, hidden or minimized, the strip waits: it costs nothing.
void TfrmAvvio::hideEvent(QHideEvent* event) {
  FramedWindow::hideEvent(event);
  // strip_ is still null if the window is hidden before it was ever shown.
  if (strip_) strip_->setPaused(true);
}

// Only a left-button release on lblWeb opens the site. The event is still passed to the base
// filter, so the label sees it too.
bool TfrmAvvio::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblWeb && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    lblWebClick();
  return FramedWindow::eventFilter(watched, event);
}

void TfrmAvvio::lblWebClick() {
  // The guard lives until openUrl returns, covering just the call.
  BusyCursor busy(platform_);
  platform_.openUrl(QUrl(maker::kWebAddress));
}
