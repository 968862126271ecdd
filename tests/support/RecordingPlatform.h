#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "Platform.h"

// The platform for tests: answers questions from a prepared list (Yes when
// the list is empty), never blocks, and records everything it was asked.
class RecordingPlatform : public Platform {
 public:
  enum class Kind { Warning, Information, Message, Question, Error };
  struct Shown {
    Kind kind;
    QString caption;
    QString text;
    bool questionIcon = false;
  };

  explicit RecordingPlatform(QString programFolder, Momento now = {2024, 3, 5, 9, 7, 4});

  void warningBox(const QString& caption, const QString& text) override;
  void informationBox(const QString& caption, const QString& text) override;
  void message(const QString& text) override;
  bool question(const QString& caption, const QString& text, bool questionIcon) override;
  void unhandledError(const QString& text) override;
  void showModal(QWidget& window) override;
  QString chooseFile(const QString& caption, const QString& folder, const QString& filter) override;
  std::unique_ptr<PrintSession> printDialog() override;
  void setBusyCursor(bool busy) override;
  bool openUrl(const QUrl& url) override;
  bool openDocument(const QString& path, const QString& mimeType) override;
  Momento now() const override { return now_; }
  QString programFolder() const override { return folder_; }

  // One text written on a recorded print job.
  struct PrintedText {
    int page;
    int size;
    int x;
    int y;
    QString text;
  };
  struct PrintJob {
    bool landscape = false;
    QList<PrintedText> texts;
    int pages = 1;
    bool ended = false;
    QString documentName;
    QImage drawing;  // what a picture drew on the page
  };

  QList<Shown> shown;
  int printCopies = 1;  // copies chosen in the print dialog; 0 cancels it
  int printDpi = 600;
  int printPageHeight = 6600;
  QSize printPageSize{4800, 6600};
  int failingJob = -1;  // the job (from 0) whose printer fails
  QString pdfOutput;    // print to this PDF file instead of recording
  QList<PrintJob> printJobs;
  QList<bool> answers;       // the next answers to questions
  QStringList modalWindows;  // objectName of each window shown modally
  QString fileToChoose;      // the file dialog's answer; empty cancels it
  QStringList fileDialogs;   // the folder each file dialog started in
  // Runs while a window is shown modally, as the user working in it would.
  std::function<void(QWidget&)> whileModal;
  QList<QUrl> openedUrls;
  QStringList openedDocuments;  // path, then type, of each document handed to the desktop
  bool refuseUrls = false;      // the desktop cannot open anything
  int busyDepth = 0;            // hourglass requests not yet restored
  int busyShown = 0;            // how often the hourglass was asked for
  Momento now_;

 private:
  QString folder_;
};
