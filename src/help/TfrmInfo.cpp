#include "TfrmInfo.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>
#include <QUrl>

#include "Layout.h"
#include "MakerContacts.h"
#include "Platform.h"

namespace {

const QColor kNavy(0, 0, 128);

// Makes an empty-text label through layout::label and shows the picture in it instead.
QLabel* icon(QWidget* parent, const QString& name, const QString& picture, const QRect& geometry) {
  QLabel* made = layout::label(parent, name, QString(), geometry);
  made->setPixmap(QPixmap(picture));
  return made;
}

}  // namespace

TfrmInfo::TfrmInfo(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
  layout::fixedWindow(this, "TfrmInfo", " Informazioni su Contalia", QSize(300, 472), QColor(192, 192, 192));
  setMouseTracking(true);

  // The frame covers most of the window, so its moves are filtered too. It is neither link, so a
  // move over it sets both links back to navy and still reaches the frame.
  grpInfo = layout::frame(this, "grpInfo", QRect(10, 10, 280, 389), "border: 1px solid #8a8a8a;");
  grpInfo->setMouseTracking(true);
  grpInfo->installEventFilter(this);
  auto* portrait = layout::frame(grpInfo, "boxAutore", QRect(87, 10, 106, 106), "border: 2px solid white;");
  (new QSvgWidget(":/pictures/autore.svg", portrait))->setGeometry(2, 2, 102, 102);
  auto* about = layout::frame(grpInfo, "boxLogo", QRect(10, 126, 260, 253), "border: 2px solid white;");
  auto* logo = new QSvgWidget(":/pictures/info_logo.svg", about);
  logo->setObjectName("imgLogo");
  logo->setGeometry(4, 4, 19, 241);
  const QString text = "border: none; background: transparent; font-family: Verdana;";
  layout::label(about, "Contalia", QRect(34, 12, 220, 26),
                text + "font-size: 20px; font-weight: bold; color: #1d3557;");
  // %1 takes the build's version macro and %2 the maker's name; fromUtf8 keeps the © sign intact.
  auto* lines = layout::label(about,
                              QString::fromUtf8("Il registro delle spese dell'anno solare per la famiglia e la "
                                                "piccola impresa.\n\nVersione %1\n\n© %2\nTutti i diritti "
                                                "riservati.")
                                  .arg(QStringLiteral(CONTALIA_VERSION), maker::kName),
                              QRect(34, 44, 216, 170), text + "font-size: 12px; color: #222;");
  lines->setWordWrap(true);
  lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  imgEmail = icon(this, "imgEmail", ":/pictures/info_email.svg", QRect(12, 412, 16, 16));
  lblEmail = layout::label(this, "lblEmail", "Invia e-mail", QRect(34, 412, 150, 16));
  imgWeb = icon(this, "imgWeb", ":/pictures/info_web.svg", QRect(14, 440, 12, 12));
  lblWeb = layout::label(this, "lblWeb", "Visita sito Internet", QRect(34, 438, 150, 16));
  for (QLabel* link : {imgEmail, lblEmail, imgWeb, lblWeb}) {
    link->setCursor(Qt::PointingHandCursor);
    link->setMouseTracking(true);
    link->installEventFilter(this);
  }
  // Both links start navy, as no pointer is over them yet.
  colourLinks(kNavy, kNavy);

  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setGeometry(200, 424, 90, 28);
  cmdOK->setStyleSheet("font-family: Verdana;");
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

// The parts are joined raw, with their spaces unescaped. imgEmailMouseUp parses the result in
// QUrl's tolerant mode.
QString TfrmInfo::mailLink() {
  return QString("mailto:") + maker::kSupportMail + "?subject=" + "Software Contalia" +
         "&body=" + "Salve, desidererei avere le seguenti informazioni sul software in oggetto:";
}

void TfrmInfo::colourLinks(const QColor& email, const QColor& web) {
  const QString style = "font-family: Verdana; font-size: 11px; text-decoration: underline; color: %1;";
  lblEmail->setStyleSheet(style.arg(email.name()));
  lblWeb->setStyleSheet(style.arg(web.name()));
}

// For example, a move over imgWeb gives email false and web true. lblEmail then stays navy, lblWeb
// turns red, and true is returned, so the window does not turn it navy again. A release on a link
// starts its action and is then passed on to QDialog's filter, not consumed.
bool TfrmInfo::eventFilter(QObject* watched, QEvent* event) {
  const bool email = watched == imgEmail || watched == lblEmail;
  const bool web = watched == imgWeb || watched == lblWeb;
  if (event->type() == QEvent::MouseMove) {
    colourLinks(email ? Qt::red : kNavy, web ? Qt::red : kNavy);
    return email || web;  // a link's move must not reach the window behind it
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    if (email) imgEmailMouseUp();
    if (web) imgWebMouseUp();
  }
  return QDialog::eventFilter(watched, event);
}

// Moves over the window background, outside its children, return both links to navy.
void TfrmInfo::mouseMoveEvent(QMouseEvent* event) {
  colourLinks(kNavy, kNavy);
  QDialog::mouseMoveEvent(event);
}

// The busy cursor is scoped to building the link only. It is restored before openUrl runs and
// before any failure message shows.
void TfrmInfo::imgEmailMouseUp() {
  QString link;
  {
    BusyCursor busy(platform_);
    link = mailLink();
  }
  if (!platform_.openUrl(QUrl(link, QUrl::TolerantMode))) platform_.message("Invio e-mail non riuscito.");
}

// The result of openUrl is not checked here, unlike the mail link.
void TfrmInfo::imgWebMouseUp() {
  BusyCursor busy(platform_);
  platform_.openUrl(QUrl(maker::kWebAddress));
}
