/*
 * Prints on a QPrinter: each job sets orientation and document name, then hands out a canvas whose
 * QPainter begins in its constructor and ends in end(). Every failure goes through printerFailed,
 * which names the output file when printing to one, else the printer.
 */
#include "QtPrintSession.h"

#include <QFontMetrics>
#include <QPainter>
#include <stdexcept>

namespace {

[[noreturn]] void printerFailed(const QPrinter& printer, const char* what) {
  const QString name = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
  throw std::runtime_error(QString("%1: %2").arg(what, name).toStdString());
}

class QtPrintCanvas : public PrintCanvas {
 public:
  explicit QtPrintCanvas(QPrinter& printer) : printer_(printer) {
    if (!painter_.begin(&printer_)) printerFailed(printer_, "Impossibile avviare la stampa");
    painter_.setPen(Qt::black);
  }

  // Page geometry is the layout's paintable rectangle converted at the printer's resolution, so it
  // is in device dots like x and y.
  int pageHeight() const override { return printer_.pageLayout().paintRectPixels(printer_.resolution()).height(); }
  int verticalDpi() const override { return printer_.logicalDpiY(); }
  QSize pageSize() const override { return printer_.pageLayout().paintRectPixels(printer_.resolution()).size(); }
  // save and restore keep the picture's pen, font or transform changes from leaking into later
  // print calls.
  void draw(const std::function<void(QPainter&)>& picture) override {
    painter_.save();
    picture(painter_);
    painter_.restore();
  }

  void newPage() override {
    if (!printer_.newPage()) printerFailed(printer_, "Impossibile passare alla pagina successiva");
  }

  void print(int size, int x, int y, const QString& text) override {
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(size);
    painter_.setFont(font);
    // drawText takes a baseline, so the font's ascent on this printer is added to put the top of
    // the text at y.
    painter_.drawText(x, y + QFontMetrics(font, &printer_).ascent(), text);
  }

  // A painter can end cleanly while the printer is still left in its error state, so both are
  // checked.
  void end() override {
    if (!painter_.end() || printer_.printerState() == QPrinter::Error)
      printerFailed(printer_, "Errore della stampante");
  }

 private:
  QPrinter& printer_;
  QPainter painter_;
};

}  // namespace

QtPrintSession::QtPrintSession(std::unique_ptr<QPrinter> printer, int copies)
    : printer_(std::move(printer)), copies_(copies) {
  printer_->setCopyCount(1);  // each copy is a job of its own
}

std::unique_ptr<PrintCanvas> QtPrintSession::beginJob(bool landscape, const QString& documentName) {
  printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer_->setDocName(documentName);
  // The canvas holds a reference to this session's printer, so it must not outlive the session.
  return std::make_unique<QtPrintCanvas>(*printer_);
}
