#pragma once
#include <QApplication>

// The program's application object. An exception that escapes an event
// handler (a failed statement the handler did not catch itself) is shown
// as the error number followed by its description, and the program goes
// on instead of ending.
class StationApplication : public QApplication {
  Q_OBJECT
public:
  StationApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
