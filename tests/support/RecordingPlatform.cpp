/*
 * A test Platform that records every message box, question, modal window, file dialog, document
 * and URL request in public lists, and answers from values the test prepared. Printing normally
 * goes through a recording session: each job it begins is appended to printJobs, and its canvas
 * writes pages, texts and drawings into that entry. When pdfOutput names a file, a real Qt PDF
 * printer is used instead. A printCopies value of 0 acts as a cancelled dialog.
 */
#include "RecordingPlatform.h"

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "QtPrintSession.h"

namespace {

class RecordingCanvas : public PrintCanvas {
 public:
  RecordingCanvas(RecordingPlatform& platform, int job) : platform_(platform), job_(job) {}
  // Page height and dpi are read from the platform on each call, so a test can change them between
  // jobs.
  int pageHeight() const override { return platform_.printPageHeight; }
  int verticalDpi() const override { return platform_.printDpi; }
  // Pages start at 1, so each text is tagged with the page count at the moment it was printed.
  void newPage() override { ++current().pages; }
  void print(int size, int x, int y, const QString& text) override {
    current().texts.append({current().pages, size, x, y, text});
  }
  void end() override { current().ended = true; }
  QSize pageSize() const override { return platform_.printPageSize; }
  void draw(const std::function<void(QPainter&)>& picture) override {
    // The picture is painted onto a white image of the page size. Only a job's last picture is
    // kept.
    QImage page(platform_.printPageSize, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    picture(painter);
    current().drawing = page;
  }

 private:
  // The job is looked up by its index on each call, so it stays reachable after later appends move
  // the list's storage.
  RecordingPlatform::PrintJob& current() { return platform_.printJobs[job_]; }
  RecordingPlatform& platform_;
  int job_;
};

class RecordingSession : public PrintSession {
 public:
  explicit RecordingSession(RecordingPlatform& platform) : platform_(platform) {}
  int copies() const override { return platform_.printCopies; }
  bool copiesInOneJob() const override { return false; }
  std::unique_ptr<PrintCanvas> beginJob(bool landscape, const QString& documentName) override {
    // The test sets failingJob to the number of jobs to let through: 1 lets the first job pass and
    // throws on the second. The default of -1 never matches.
    if (platform_.printJobs.size() == platform_.failingJob) throw std::runtime_error("Stampante non pronta");
    RecordingPlatform::PrintJob job;
    job.landscape = landscape;
    job.documentName = documentName;
    platform_.printJobs.append(job);
    // The index of the job just appended.
    return std::make_unique<RecordingCanvas>(platform_, platform_.printJobs.size() - 1);
  }

 private:
  RecordingPlatform& platform_;
};

}  // namespace

RecordingPlatform::RecordingPlatform(QString programFolder, Momento now)
    : now_(now), folder_(std::move(programFolder)) {}

void RecordingPlatform::warningBox(const QString& caption, const QString& text) {
  shown.append({Kind::Warning, caption, text});
}

void RecordingPlatform::informationBox(const QString& caption, const QString& text) {
  shown.append({Kind::Information, caption, text});
}

void RecordingPlatform::message(const QString& text) { shown.append({Kind::Message, "Contalia", text}); }

bool RecordingPlatform::question(const QString& caption, const QString& text, bool questionIcon) {
  shown.append({Kind::Question, caption, text, questionIcon});
  // Answers are used in order; once the list is empty, every question gets Yes.
  return answers.isEmpty() ? true : answers.takeFirst();
}

void RecordingPlatform::unhandledError(const QString& text) { shown.append({Kind::Error, "Contalia", text}); }

void RecordingPlatform::showModal(QWidget& window) {
  modalWindows.append(window.objectName());
  // Without whileModal, the window is only recorded and never shown, so the call returns at once.
  if (!whileModal) return;
  window.show();
  whileModal(window);
  window.close();
}

QString RecordingPlatform::chooseFile(const QString&, const QString& folder, const QString&) {
  fileDialogs << folder;
  return fileToChoose;
}

std::unique_ptr<PrintSession> RecordingPlatform::printDialog() {
  // A printCopies value of 0 stands for a cancelled print dialog.
  if (printCopies == 0) return nullptr;
  if (pdfOutput.isEmpty()) return std::make_unique<RecordingSession>(*this);
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(pdfOutput);
  printer->setResolution(printDpi);
  return std::make_unique<QtPrintSession>(std::move(printer), printCopies);
}

void RecordingPlatform::setBusyCursor(bool busy) {
  // Balanced requests to show and restore the hourglass bring busyDepth back to 0.
  busyDepth += busy ? 1 : -1;
  if (busy) ++busyShown;
}

bool RecordingPlatform::openDocument(const QString& path, const QString& mimeType) {
  openedDocuments << path << mimeType;
  // refuseUrls also makes documents fail to open.
  return !refuseUrls;
}

bool RecordingPlatform::openUrl(const QUrl& url) {
  openedUrls.append(url);
  return !refuseUrls;
}
