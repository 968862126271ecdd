#pragma once

#include <QPrinter>

#include "PrintSession.h"

// Printing on a real QPrinter: the one chosen in the print dialog, or a PDF file.
class QtPrintSession : public PrintSession {
 public:
  QtPrintSession(std::unique_ptr<QPrinter> printer, int copies);
  int copies() const override { return copies_; }
  bool copiesInOneJob() const override { return !printer_->outputFileName().isEmpty(); }
  std::unique_ptr<PrintCanvas> beginJob(bool landscape, const QString& documentName) override;

 private:
  std::unique_ptr<QPrinter> printer_;
  int copies_;
};
