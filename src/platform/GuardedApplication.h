#pragma once

#include <QApplication>

class Platform;

// An exception escaping an event handler is shown with its own text by the
// platform, and the program carries on instead of terminating.
class GuardedApplication : public QApplication {
  Q_OBJECT

 public:
  GuardedApplication(int& argc, char** argv);
  void setPlatform(Platform* platform) { platform_ = platform; }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Platform* platform_ = nullptr;
};
