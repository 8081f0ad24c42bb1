#pragma once
// A print service of the test's own: a cupsd on a private socket with its own
// configuration, spool, logs and queues, and cups-pdf writing the printed PDFs
// into the test's folder. The system's own cupsd and queues are never touched.
//
// cups-pdf reads its settings only from /etc/cups (built in): cups-pdf.conf,
// or cups-pdf-NAME.conf for a queue whose device is cups-pdf:/NAME. Each
// service therefore uses a name of its own and writes
// /etc/cups/cups-pdf-NAME.conf (output, spool and log folders inside the
// test's folder) for its lifetime, removing it again at the end.
//
// While a service runs, this process's CUPS client talks to it (CUPS_SERVER
// and cupsSetServer), so the program's normal print path prints there.
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <memory>

#include "platform/printer.h"

namespace testenv {

// The first page of a PDF as it looks on paper (rendered by pdftoppm from
// poppler-utils). Printed PDFs pass through PostScript on their way through a
// queue and lose their text layer, so what was printed where is read from the
// ink.
struct InkPage {
  QImage image;          // grey, one pixel per dot
  double dotsPerMm = 0;
  double width = 0;      // mm
  double height = 0;     // mm
  bool valid() const { return !image.isNull(); }
  // The smallest box (mm) holding every dark dot inside `area` (mm); empty
  // when `area` holds no ink.
  QRectF inkWithin(const QRectF& area) const;
};
InkPage RenderPdf(const QString& file);
// Every page of a PDF, in order (empty when it cannot be rendered).
QVector<InkPage> RenderPdfPages(const QString& file);

// Checks (as test failures) that `text`, printed with its top-left corner at
// (x, y) mm on `page` in its font and size, is there whole: its ink starts at
// x (after leading blanks), reaches into its last character and no further
// than its width, and lies within its line box, filling a good part of it.
// Returns the text's ink box (empty for a blank text or when none is there).
QRectF ExpectTextInk(const InkPage& page, const plat::PrintedText& text, double x, double y);
// Checks that no ink touches the page's top or bottom edge (its first and
// last row of dots), where a line running over the page's end was cut.
void ExpectClearEdges(const InkPage& page);

class PrivateCups {
public:
  PrivateCups();
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Starts the service. False with the reason when it cannot run here (not
  // root, cups or cups-pdf not installed, cupsd not starting).
  bool start(QString* why);

  // Adds a cups-pdf queue with the CUPS-PDF PPD and `options` for lpadmin
  // (e.g. -o media-default=custom_80x200mm_80x200mm); made the default queue
  // when `makeDefault`. False with lpadmin's words.
  bool addPdfQueue(const QString& name, const QStringList& options, bool makeDefault, QString* why);
  // Adds an 80 mm roll queue as a station sets it up: its default paper the
  // custom size 80x200 mm (media-default), made the default queue.
  bool addDefaultRollQueue(const QString& name, QString* why);

  // Waits until the service has no job left and returns the newest PDF in
  // the output folder ("" when none came out; *why then holds the log).
  QString waitForPdf(QString* why);

  QString outputFolder() const;

private:
  bool run(const QString& program, const QStringList& args, QString* output);
  QString logTail() const;

  QTemporaryDir dir_;
  QString name_;       // cups-pdf instance name
  QString confFile_;   // /etc/cups/cups-pdf-<name>.conf
  std::unique_ptr<QProcess> cupsd_;
  QByteArray oldServer_, oldServerRoot_;
  bool hadServer_ = false, hadServerRoot_ = false;
  bool redirected_ = false;
};

}  // namespace testenv
