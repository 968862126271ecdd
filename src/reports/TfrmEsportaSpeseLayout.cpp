/*
 * Builds the export window from top to bottom: a group of icon links, a read-only grid over
 * ExportGridModel drawn by the RowColours delegate, and a hint panel. Mouse tracking and event
 * filters are installed here on the grid's viewport and on the control group. They are needed
 * because eventFilter uses those mouse moves and Enter events to update the hint and calm the
 * links. Each link registers its hint twice, once for its icon and once for its label. Keyboard
 * shortcuts press the same links the mouse does.
 */
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QSvgWidget>
#include <QTableView>

#include "ExportGridModel.h"
#include "HintLine.h"
#include "IconLink.h"
#include "Keyboard.h"
#include "Layout.h"
#include "TfrmEsportaSpese.h"

namespace {

// Data cells in the colour of their row, the text 2 pixels in and clipped,
// framed in the same colour.
class RowColours : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Colours alternate by row: even rows (0, 2, …) take the first colour and odd rows the second,
  // whatever the column.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QColor colour = index.row() % 2 == 0 ? QColor(0xDF, 0xEB, 0xFF) : QColor(0xF9, 0xFF, 0xE1);
    painter->save();
    painter->fillRect(option.rect, colour);
    // The selection is a translucent layer (alpha 60 of 255) over the row colour, so the row
    // colour still shows through.
    if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, QColor(0, 0, 128, 60));
    // Clipping keeps long text from spilling into neighbouring cells.
    painter->setClipRect(option.rect);
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
    painter->setPen(colour);
    // The rectangle is shrunk by one pixel on the right and bottom because drawRect paints one
    // pixel past its width and height. This keeps the frame inside the cell.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    // Restoring undoes the clip, pen and font before the view paints the next cell.
    painter->restore();
  }
};

}  // namespace

void TfrmEsportaSpese::buildLayout() {
  grpControlli = new QGroupBox(this);
  grpControlli->setObjectName("grpControlli");
  grpControlli->setGeometry(4, 4, 773, 76);
  auto* imgLogo = new QSvgWidget(":/pictures/logo.svg", grpControlli);
  imgLogo->setObjectName("imgLogo");
  imgLogo->setGeometry(8, 12, 214, 57);
  word = new IconLink("imgWord", "lblWord", ":/pictures/ico_word.svg", "Esporta in Word", grpControlli,
                      IconLink::Feedback::Hover);
  word->place({438, 16}, {406, 52});
  // Only the two export icons are set to 28×28; Guida and Esci keep the size IconLink gives them.
  word->icon()->resize(28, 28);
  excel = new IconLink("imgExcel", "lblExcel", ":/pictures/esporta.svg", "Esporta in Excel", grpControlli,
                       IconLink::Feedback::Hover);
  excel->place({556, 16}, {524, 52});
  excel->icon()->resize(28, 28);
  guida =
      new IconLink("imgGuida", "lblGuida", ":/pictures/guida.svg", "Guida", grpControlli, IconLink::Feedback::Hover);
  guida->place({652, 16}, {652, 52});
  esci = new IconLink("imgEsci", "lblEsci", ":/pictures/porta.svg", "Esci", grpControlli, IconLink::Feedback::Hover);
  esci->place({724, 16}, {728, 52});

  // The model belongs to the window and is filled by fillGrid at each showing that the program
  // requests.
  model = new ExportGridModel(this);
  grdRecords = new QTableView(this);
  grdRecords->setObjectName("grdRecords");
  grdRecords->setGeometry(0, 88, 783, 391);
  grdRecords->setModel(model);
  grdRecords->setItemDelegate(new RowColours(grdRecords));
  // Cells cannot be edited, and several cells can be selected one by one, not whole rows.
  grdRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdRecords->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grdRecords->setSelectionBehavior(QAbstractItemView::SelectItems);
  grdRecords->setFrameShape(QFrame::NoFrame);
  // Mouse tracking makes the viewport receive MouseMove with no button pressed. eventFilter needs
  // those moves to update panInfo.
  grdRecords->setMouseTracking(true);
  grdRecords->viewport()->installEventFilter(this);
  QFont verdana("Verdana");
  verdana.setPixelSize(11);
  grdRecords->setFont(verdana);
  grdRecords->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Columns are 100 pixels wide until fillGrid sets each one's width for a year that has cards.
  grdRecords->horizontalHeader()->setDefaultSectionSize(100);
  grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grdRecords->verticalHeader()->setDefaultSectionSize(24);
  // 100 pixels applies until fillGrid narrows the header to 50 for a year with cards.
  grdRecords->verticalHeader()->setFixedWidth(100);
  grdRecords->setStyleSheet(
      "QTableView { background: white; gridline-color: #808080; }"
      " QHeaderView::section { background: #A6CAF0; color: black; border: 1px solid #808080; padding-left: 2px; }"
      " QTableCornerButton::section { background: #A6CAF0; border: 1px solid #808080; }");

  // The panel fills the window's last 26 pixels, from 479 to 505, directly under the grid, which
  // ends at 88 + 391 = 479.
  panInfo = layout::label(this, "panInfo", QString(), QRect(0, 479, 783, 26),
                          "background: #C0C0C0; border: 2px inset #a0a0a0; padding-left: 4px;");
  hints_ = new HintLine(panInfo, this);
  const std::pair<IconLink*, const char*> hinted[] = {
      {word, " Esporta l'archivio in un file di Microsoft Word."},
      {excel, " Esporta l'archivio in un foglio di lavoro di Microsoft Excel."},
      {guida, " Visualizza la guida in linea."},
      {esci, " Esce dalla schermata di lavoro corrente."}};
  for (const auto& [link, hint] : hinted) {
    hints_->add(link->icon(), hint);
    hints_->add(link->label(), hint);
  }
  // The group is registered with an empty text.
  hints_->add(grpControlli, QString());
  // The filter catches Enter on the group, where eventFilter calms every link.
  grpControlli->installEventFilter(this);

  // The window has no text box: D for the word processor's document is free.
  auto* keys = new Keyboard(this);
  keys->bind(word, QKeySequence(Qt::CTRL | Qt::Key_D));
  keys->bind(excel, QKeySequence(Qt::CTRL | Qt::Key_E));
  keys->bind(guida, QKeySequence(Qt::Key_F1));
  // Escape is bound through both parts of the Esci link.
  keys->closeOnEscape({esci->icon(), esci->label()});
}

#include "TfrmEsportaSpeseLayout.moc"
