#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

// One print job: a page canvas that writes text at printer-dot positions.
// Failures of the printing layer are thrown as std::runtime_error carrying
// the printer's own words.
class PrintCanvas {
 public:
  virtual ~PrintCanvas() = default;
  // Printable height of a page, in dots.
  virtual int pageHeight() const = 0;
  virtual int verticalDpi() const = 0;
  virtual void newPage() = 0;
  // Black Courier New, neither bold nor underlined, the top of the text at y.
  virtual void print(int size, int x, int y, const QString& text) = 0;
  // The printable area of a page, in dots.
  virtual QSize pageSize() const = 0;
  // Lets a picture draw itself on the page, in dots.
  virtual void draw(const std::function<void(QPainter&)>& picture) = 0;
  virtual void end() = 0;
};

// What the print dialog gave: a printer and a number of copies.
class PrintSession {
 public:
  virtual ~PrintSession() = default;
  virtual int copies() const = 0;
  // True when the target is a file: the copies are then consecutive pages of
  // one job, since each job would write the file anew.
  virtual bool copiesInOneJob() const = 0;
  // A job in the orientation given; documentName names it in the printer's queue.
  virtual std::unique_ptr<PrintCanvas> beginJob(bool landscape, const QString& documentName = QString()) = 0;
};
