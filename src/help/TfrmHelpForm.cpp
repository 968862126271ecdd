/*
 * Builds a fixed-size navy help window and fills it one topic at a time: a title strip, a
 * read-only scrolling text box, a link to the PDF guide and an OK button. A caller constructs it
 * with a Platform and then calls showTopic, which fills the title and text and shows the window
 * modally through that platform. The link is two labels, an icon and a text, and the text turns
 * red while the pointer is over either of them and white elsewhere. The window, the text box's
 * viewport and both labels all pass mouse moves into that colouring. Releasing the mouse on either
 * label opens Guida.pdf from the program folder.
 */
#include "TfrmHelpForm.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgWidget>
#include <QUrl>

#include "Layout.h"
#include "Paths.h"
#include "Platform.h"

namespace {
const QColor kNavy(0, 0, 128);
}

// Every position is in fixed pixels inside the 557×448 window. Mouse tracking makes mouseMoveEvent
// fire with no button held, so moving off the link whitens it again.
TfrmHelpForm::TfrmHelpForm(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
  layout::fixedWindow(this, "TfrmHelpForm", " Guida in linea", QSize(557, 448), kNavy);
  setMouseTracking(true);

  auto* imgLogo = new QSvgWidget(":/pictures/guida_banner.svg", this);
  imgLogo->setObjectName("imgLogo");
  imgLogo->setGeometry(7, 7, 543, 42);

  panTitle = new QLabel("Titolo argomento guida", this);
  panTitle->setObjectName("panTitle");
  panTitle->setGeometry(8, 52, 541, 25);
  panTitle->setAlignment(Qt::AlignCenter);
  panTitle->setStyleSheet("background: black; color: white; font-family: Verdana; font-size: 13px; font-weight: bold;");

  auto* panContainer = new QFrame(this);
  panContainer->setObjectName("panContainer");
  panContainer->setGeometry(8, 80, 541, 325);
  panContainer->setStyleSheet("QFrame#panContainer { background: #000080; border: 1px solid #4060a0; }");

  // The placeholder text is replaced by showTopic before the window is ever shown.
  memTopic = new QPlainTextEdit("memTopic", panContainer);
  memTopic->setObjectName("memTopic");
  memTopic->setGeometry(8, 8, 525, 309);
  memTopic->setReadOnly(true);
  memTopic->setFrameShape(QFrame::NoFrame);
  memTopic->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memTopic->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memTopic->setStyleSheet(
      "QPlainTextEdit { background: #000080; color: white; font-family: Verdana; font-size: 13px; }");
  // The text box covers most of the window and takes its own mouse moves. Its viewport therefore
  // reports them to eventFilter, which whitens the link.
  memTopic->viewport()->setMouseTracking(true);
  memTopic->viewport()->installEventFilter(this);

  imgPDF = new QLabel(this);
  imgPDF->setObjectName("imgPDF");
  imgPDF->setGeometry(10, 419, 16, 16);
  imgPDF->setPixmap(QPixmap(":/pictures/pdf.svg"));
  lblPDF = new QLabel("Visualizza guida in formato PDF", this);
  lblPDF->setObjectName("lblPDF");
  lblPDF->setGeometry(32, 418, 260, 18);
  for (QLabel* link : {imgPDF, lblPDF}) {
    link->setCursor(Qt::PointingHandCursor);
    link->setMouseTracking(true);
    link->installEventFilter(this);
  }
  // Starts white, the state for a pointer that is not over the link.
  setLinkColour(Qt::white);

  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setGeometry(468, 414, 81, 25);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmHelpForm::showTopic(const GuideTopic& topic) {
  panTitle->setText(topic.title);
  // The body keeps its CR LF pairs; the memo shows each pair as one line break.
  memTopic->setPlainText(topic.body().replace("\r\n", "\n"));
  platform_.showModal(*this);
}

// Watches the text box's viewport and both link labels. For example, a move over the viewport
// gives link false, so the link turns white and false is returned, and the text box still gets the
// move. A release on either label opens the PDF but is not consumed.
bool TfrmHelpForm::eventFilter(QObject* watched, QEvent* event) {
  const bool link = watched == imgPDF || watched == lblPDF;
  if (event->type() == QEvent::MouseMove) setLinkColour(link ? Qt::red : Qt::white);
  if (link && event->type() == QEvent::MouseButtonRelease) openGuidePdf();
  // A move over the link must not reach the window behind it, which would whiten it again.
  return link && event->type() == QEvent::MouseMove;
}

// Reached only for moves over the window's own background, outside its children.
void TfrmHelpForm::mouseMoveEvent(QMouseEvent* event) {
  setLinkColour(Qt::white);
  QDialog::mouseMoveEvent(event);
}

void TfrmHelpForm::setLinkColour(const QColor& colour) {
  lblPDF->setStyleSheet(
      QString("color: %1; font-family: Verdana; font-size: 11px; text-decoration: underline;").arg(colour.name()));
}

// The busy cursor lasts for the openUrl call; the call's result is not checked here.
void TfrmHelpForm::openGuidePdf() {
  BusyCursor busy(platform_);
  platform_.openUrl(
      QUrl::fromLocalFile(QString::fromStdString(JoinPath(platform_.programFolder().toStdString(), "Guida.pdf"))));
}
