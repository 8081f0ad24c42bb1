#pragma once
#include <QApplication>

class QTranslator;

// The program's application object. An exception that escapes an event
// handler (a failed statement the handler did not catch itself) is shown
// as the error number followed by its description, and the program goes
// on instead of ending. The operator's undo and redo keys are bound for
// every box (platform/edit_keys.h).
class StationApplication : public QApplication {
  Q_OBJECT
public:
  StationApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The program's font: the first installed Chinese face of the ones the set-up
// installs (WenQuanYi Zen Hei first), 10 points. Returns the family chosen,
// empty when none is installed (Qt's default font stays).
QString UseStationFont();

// Loads Qt's own texts (standard dialogs, text box context menus) in
// Simplified Chinese from Qt's translations folder. Returns the installed
// translator (owned by the application), nullptr when that translation is
// not installed.
QTranslator* LoadQtChinese();
