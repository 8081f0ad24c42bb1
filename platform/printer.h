#pragma once
// The printer that receipts and reports are printed on.
//
// Printer works like a classic toolkit printer object:
//  - positions are millimetres from the top-left corner of the printable area
//    (ScaleMode 6 is the only scale mode), x to the right, y downwards;
//  - a printed text stands with the top-left corner of its line box (font
//    ascent included) at (CurrentX, CurrentY);
//  - Print(text) prints at the current position and then moves to the start
//    of the next line: CurrentX 0, CurrentY one line height lower.
//    Print(text, LineEnd::Stay) leaves CurrentY as it is and moves CurrentX
//    to the end of the text. A text holding line breaks prints its further
//    lines at x 0, one line height apart;
//  - FontSize is whole points: a fractional size is rounded to the nearest
//    point (halves up); a size below 1 point prints at 1 point; a negative
//    size or one above 2048 points is refused;
//  - the font face is WenQuanYi Zen Hei when it is installed, otherwise the
//    face Qt picks for Chinese text; FontBold is off;
//  - the first Print of a document starts a print job (the back end is asked
//    whether it can print); EndDoc ends the page and sends the job, even an
//    empty one; KillDoc throws an unfinished job away. A job that is neither
//    ended nor killed stays open and the next Print adds to the same page.
//    After EndDoc and KillDoc the position is (0, 0); font settings stay.
//  - a job longer than the page goes on on further pages, so that nothing
//    printed is cut at the page's end (a roll printer just goes on). Each line
//    of a text is a line box, from its top (CurrentY) one line height down.
//    Going down the page, the first line box that would reach below the
//    printable area (crossing its end or lying past it) starts the next page:
//    that page's printable area begins at the line box's top, so it stands at
//    the top margin and every line box below it follows, all moved up by the
//    same distance; their order and spacing stay and no line box is split.
//    Line boxes with the same top always share a page (a caption moves with
//    its value). A job takes as many pages as it needs. An empty line prints
//    nothing and starts no page; a line box taller than the whole page, or
//    reaching above the first page's top, is cut as on paper, and so is a
//    text wider than the page.
//
// Printed texts are collected in memory and handed to the back end as a whole
// at EndDoc, so nothing reaches paper or file before the job is ended and a
// killed job leaves no trace. Every operation returns at once and reports a
// failure (no printer, a refused setting, a file that cannot be written) by
// returning false; LastError() then holds a description for the operator.
//
// Back ends:
//  - SystemPrinterBackend: the system's default printer (or a named one)
//    through CUPS, on the printer's own paper;
//  - PdfPrinterBackend: every job becomes a PDF file of its own in a folder,
//    on 80 mm wide paper, 297 mm high, longer when the texts reach further
//    (see Paper); the page has no margins, so the printable area is the page;
//  - RecordingPrinterBackend: keeps every job with its texts, for tests.
//
// ThePrinter() is the program's one printer; it starts on the system's
// default printer. Only the user-interface thread uses it.
#include <QString>
#include <QVector>
#include <memory>

namespace plat {

// ScaleMode value for millimetres, the only scale mode the printer knows.
inline constexpr int kScaleMillimetre = 6;
// PrintQuality value for the printer's highest resolution.
inline constexpr int kPrintQualityHigh = -4;

enum class LineEnd { Break, Stay };

// One Print: where, how and what.
struct PrintedText {
  double x = 0;      // mm
  double y = 0;      // mm, top of the line box
  int size = 0;      // points
  QString text;
  QString font;      // font family
  bool bold = false;
  LineEnd end = LineEnd::Break;
};

// The texts of one job in the order they were printed.
struct PrintJob {
  QVector<PrintedText> texts;
};

// One page of a job as it comes out (see the top of this file): its lines,
// one text each, in the order they were printed, with y measured from the
// top of the page's own printable area.
struct PrintedPage {
  QVector<PrintedText> texts;
};

// Where jobs go.
class PrinterBackend {
public:
  virtual ~PrinterBackend() = default;
  // Whether a job can be started now; on false *error says why.
  virtual bool startJob(QString* error) = 0;
  // Prints a finished job (EndDoc); on false *error says why and the job is
  // lost.
  virtual bool submit(const PrintJob& job, QString* error) = 0;
  // An unfinished job was thrown away (KillDoc).
  virtual void discard(const PrintJob& job) { (void)job; }
};

// Paper of the PDF back end: width x height in mm. With grow on, a page whose
// texts reach lower than `height` gets as long as needed (texts + 5 mm), up to
// 5080 mm (200 inches, the longest page PDF readers show); what reaches
// further goes on on next pages, as it does with grow off past `height`.
// Texts beyond the page's left and right edges are cut off, as on paper.
struct Paper {
  double width = 80;
  double height = 297;
  bool grow = true;
};

class Printer {
public:
  explicit Printer(std::shared_ptr<PrinterBackend> backend = nullptr);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Replaces the back end. An open job is killed first.
  void setBackend(std::shared_ptr<PrinterBackend> backend);
  std::shared_ptr<PrinterBackend> backend() const { return backend_; }

  // Only kScaleMillimetre is accepted.
  int ScaleMode() const { return kScaleMillimetre; }
  bool setScaleMode(int mode);

  // Kept for the callers that set it; printing always uses the printer's
  // high resolution.
  int PrintQuality() const { return quality_; }
  void setPrintQuality(int quality) { quality_ = quality; }

  double CurrentX() const { return x_; }
  double CurrentY() const { return y_; }
  void setCurrentX(double mm);
  void setCurrentY(double mm);

  int FontSize() const { return size_; }
  bool setFontSize(double points);
  QString FontName() const { return font_; }
  void setFontName(const QString& family);
  bool FontBold() const { return bold_; }
  void setFontBold(bool bold) { bold_ = bold; }

  // Prints `text` at the current position (see the top of this file).
  bool Print(const QString& text, LineEnd end = LineEnd::Break);
  // Ends the page and sends the job, also when nothing was printed.
  bool EndDoc();
  // Throws the unfinished job away; does nothing when no job is open.
  void KillDoc();

  // Kills an open job and brings every setting back to its start: position
  // (0, 0), 9 points, the default font face, not bold.
  void reset();

  bool HasOpenJob() const { return open_; }
  // The texts printed since the job was started (empty when none is open).
  const PrintJob& PendingJob() const { return job_; }
  QString LastError() const { return error_; }

  // Size of `text` in the current font, in mm. A text of n lines is n line
  // heights high; its width is that of its widest line.
  double TextWidth(const QString& text) const;
  double TextHeight(const QString& text) const;

  // The font family printing starts with.
  static QString DefaultFontName();

private:
  bool fail(const QString& message);
  void resetPosition();

  std::shared_ptr<PrinterBackend> backend_;
  int quality_ = 0;
  double x_ = 0;
  double y_ = 0;
  int size_ = 9;
  QString font_;
  bool bold_ = false;
  bool open_ = false;
  PrintJob job_;
  QString error_;
};

// The program's printer.
Printer& ThePrinter();
// Points ThePrinter() at the system's default printer.
void UseSystemPrinter();
// Points ThePrinter() at PDF files in `folder`.
void UsePdfFolder(const QString& folder);

// The print service behind the system printer: CUPS (CupsPrintService()),
// or a stand-in that tests give SystemPrinterBackend.
class PrintService {
public:
  // A print queue as the service describes it.
  struct Queue {
    QString name;            // the queue's name
    QString shown;           // what messages call it (its description, else its name)
    bool accepting = true;   // takes new jobs
    bool stopped = false;    // paused: jobs would wait in the queue
    QString stateMessage;    // the service's word on the queue's state
    QString media;           // the media keyword of that paper (custom_80x200mm_80x200mm …)
    double paperWidth = 0;   // the queue's default paper, mm
    double paperHeight = 0;
    double marginLeft = 0;   // the smallest margins of that paper, mm
    double marginTop = 0;
    double marginRight = 0;
    double marginBottom = 0;
  };
  enum class Lookup { Found, NoDefault, NotFound, NotRunning };

  virtual ~PrintService() = default;
  // The queue of that name, or the default queue for an empty name.
  // *detail holds the service's own words when it is not Found.
  virtual Lookup find(const QString& name, Queue* queue, QString* detail) = 0;
  // Hands a PDF file to the queue as one job. False when the service does
  // not take it; *error then holds the service's reason.
  virtual bool submit(const Queue& queue, const QString& pdfFile, const QString& title, QString* error) = 0;
};

// The system's CUPS service.
std::shared_ptr<PrintService> CupsPrintService();

// The default printer of the system through CUPS, or the printer named.
// A job is drawn on a page of the queue's own default paper, with positions
// measured from the corner of the area within the paper's smallest margins,
// and handed to the service as a PDF file that asks for that paper (its
// media keyword). The default paper of a CUPS queue is its media option
// (lpoptions included), else its media-default, else its media-col-default,
// else its PPD's default page size, so that the custom size of a roll
// printer (custom_80x200mm_80x200mm, Custom.80x200mm) is found. A job longer
// than that page goes on on further pages of the same paper, in one print
// job (see the top of this file). A job fails with a message when
// there is no such printer or no default one, when the print service is not
// running, when the printer is stopped or does not accept jobs, and when the
// service refuses the job.
class SystemPrinterBackend : public PrinterBackend {
public:
  explicit SystemPrinterBackend(const QString& printerName = QString());
  SystemPrinterBackend(const QString& printerName, std::shared_ptr<PrintService> service);
  bool startJob(QString* error) override;
  bool submit(const PrintJob& job, QString* error) override;

private:
  bool findQueue(PrintService::Queue* queue, QString* error);
  QString name_;
  std::shared_ptr<PrintService> service_;
};

// Every job becomes a new file <folder>/print-<yyyyMMdd-HHmmss-zzz>.pdf (a
// "-2", "-3" ... suffix keeps an existing file intact). The folder is made
// when missing.
class PdfPrinterBackend : public PrinterBackend {
public:
  explicit PdfPrinterBackend(const QString& folder, Paper paper = Paper());
  bool startJob(QString* error) override;
  bool submit(const PrintJob& job, QString* error) override;
  QString folder() const { return folder_; }
  // Path of the file the last successful job went to.
  QString lastFile() const { return last_; }

private:
  QString folder_;
  Paper paper_;
  QString last_;
};

// Keeps every ended and killed job; can pretend to be a missing printer.
// With a page height set, it lays every job out on pages of that printable
// height as the system printer does.
class RecordingPrinterBackend : public PrinterBackend {
public:
  enum class End { EndDoc, KillDoc };
  struct Job {
    QVector<PrintedText> texts;  // as printed
    End end = End::EndDoc;
    // The job laid out on pages; a single page while no page height is set.
    QVector<PrintedPage> pages;
  };

  bool startJob(QString* error) override;
  bool submit(const PrintJob& job, QString* error) override;
  void discard(const PrintJob& job) override;

  // Jobs in the order they were ended or killed.
  const QVector<Job>& jobs() const { return jobs_; }
  // Texts of the ended jobs, killed jobs left out.
  QVector<PrintedText> printed() const;
  // Number of jobs ended with EndDoc.
  int endedJobs() const;
  void clear() { jobs_.clear(); }

  // While an error text is set, starting and ending jobs fail with it.
  void setFailure(const QString& error) { failure_ = error; }
  // The printable height of a page in mm for the jobs ended from now on;
  // 0 (the start) for pages without end.
  void setPageHeight(double mm) { pageHeight_ = mm; }

private:
  QVector<Job> jobs_;
  QString failure_;
  double pageHeight_ = 0;
};

// Points ThePrinter() at a back end for the life of this object (tests), then
// back at the one it had before. The printer is reset() on both ends.
class ScopedPrinterBackend {
public:
  explicit ScopedPrinterBackend(std::shared_ptr<PrinterBackend> backend);
  ~ScopedPrinterBackend();
  ScopedPrinterBackend(const ScopedPrinterBackend&) = delete;
  ScopedPrinterBackend& operator=(const ScopedPrinterBackend&) = delete;

private:
  std::shared_ptr<PrinterBackend> previous_;
};

}  // namespace plat
