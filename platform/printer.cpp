/*
 * Collects Print calls into an in-memory job for the program's printer and advances the current
 * position using font metrics taken at a fixed 1200 dpi reference image. The first Print asks the
 * back end to start a job. EndDoc hands the collected job to submit and KillDoc hands it to
 * discard, and both clear the job and the position. printer_render::pages cuts a job into line
 * boxes and gives each group of boxes with a shared top a page. ThePrinter is a function-local
 * static; ScopedPrinterBackend swaps its back end around a test, resetting it on both ends.
 */
#include "platform/printer.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "platform/printer_render.h"

namespace plat {

namespace {

// kDefaultSize is the point size a new or reset printer uses; kLargestSize is the upper bound
// setFontSize accepts after rounding.
constexpr int kDefaultSize = 9;
constexpr int kLargestSize = 2048;

// Metrics are taken at 1200 dots per inch, whatever the device, so that the
// position after a Print does not depend on the back end.
constexpr double kReferenceDpi = 1200;

const QPaintDevice* referenceDevice() {
  static QImage image = [] {
    QImage img(1, 1, QImage::Format_Mono);
    // 1200 / 0.0254 is about 47244.09, stored as 47244 dots per metre on both axes.
    const int dpm = int(std::lround(kReferenceDpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
  }();
  return &image;
}

// Heights and advances come out in reference dots; toMm turns, for example, 120 dots into 120 *
// 25.4 / 1200 = 2.54 mm.
QFontMetricsF referenceMetrics(const QString& family, bool bold, int size) {
  return QFontMetricsF(printer_render::makeFont(family, bold, size), referenceDevice());
}

double toMm(double referenceDots) { return referenceDots * 25.4 / kReferenceDpi; }

}  // namespace

namespace printer_render {

QFont makeFont(const QString& family, bool bold, int size) {
  QFont f(family);
  f.setPointSizeF(size);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QStringList lines(const QString& text) {
  // CRLF is tried first so it counts as one break. An empty text gives one empty line, and a
  // trailing break adds an empty last line that still counts in heights.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  return text.split(breaks);
}

double lineHeightMm(const QString& family, bool bold, int size) {
  return toMm(referenceMetrics(family, bold, size).height());
}

double bottomMm(const PrintedText& t) {
  return t.y + lines(t.text).size() * lineHeightMm(t.font, t.bold, t.size);
}

QVector<PrintedPage> pages(const PrintJob& job, double height) {
  // Positions come from whole millimetres and sums of line heights: what
  // differs by less than this is the same place.
  constexpr double kSame = 1e-6;

  // Every non-empty line of every text as a line box of its own.
  struct Box {
    PrintedText line;
    double bottom;
    int order;  // in print order
    int page = 0;
  };
  QVector<Box> boxes;
  for (const PrintedText& t : job.texts) {
    const QStringList parts = lines(t.text);
    const double lineHeight = lineHeightMm(t.font, t.bold, t.size);
    for (int i = 0; i < parts.size(); ++i) {
      // An empty line still takes its line height through i * lineHeight, but gets no box, so it
      // can never start a page.
      if (parts[i].isEmpty()) continue;
      PrintedText line = t;
      line.text = parts[i];
      line.x = i == 0 ? t.x : 0;
      line.y = t.y + i * lineHeight;
      // order keeps the print order, which is restored after the stable sort by top.
      boxes.push_back(Box{line, line.y + lineHeight, int(boxes.size())});
    }
  }

  // Down the page, a group of boxes with the same top: when one of them does
  // not end within the page, the next page begins at their top.
  std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.line.y < b.line.y; });
  // A height of 0, a negative height, infinity or NaN turns paging off: every box stays on page 0
  // with its y unchanged.
  const bool paged = height > 0 && std::isfinite(height);
  int page = 0;
  double start = 0;  // where the current page's printable area begins
  for (int i = 0; i < boxes.size();) {
    const double top = boxes[i].line.y;
    int end = i;
    bool fits = true;
    // Gathers every box whose top lies within kSame of this top; the group fits only if each
    // bottom stays within start + height.
    for (; end < boxes.size() && boxes[end].line.y <= top + kSame; ++end)
      fits = fits && boxes[end].bottom <= start + height + kSame;
    // Example: height 100, start 0, a group with top 95 and bottom 105 starts page 1 at 95, and
    // its y becomes 0. A group already at the page's start does not move on, so a line taller than
    // the page stays and is cut.
    if (paged && !fits && top > start + kSame) {
      ++page;
      start = top;
    }
    for (; i < end; ++i) {
      boxes[i].page = page;
      boxes[i].line.y -= start;
    }
  }

  // order values are unique, so an unstable sort gives the print order back exactly.
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.order < b.order; });
  // With no boxes the result is one empty page.
  QVector<PrintedPage> out(page + 1);
  for (const Box& b : boxes) out[b.page].texts.push_back(b.line);
  return out;
}

}  // namespace printer_render

Printer::Printer(std::shared_ptr<PrinterBackend> backend)
    : backend_(std::move(backend)), size_(kDefaultSize), font_(DefaultFontName()) {}

Printer::~Printer() = default;

QString Printer::DefaultFontName() {
  static const QString preferred = QStringLiteral("WenQuanYi Zen Hei");
  if (QFontDatabase::families().contains(preferred)) return preferred;
  return QFont().family();
}

void Printer::setBackend(std::shared_ptr<PrinterBackend> backend) {
  // The open job is killed before the swap, so the back end that started it is the one that
  // discards it.
  KillDoc();
  backend_ = std::move(backend);
}

bool Printer::fail(const QString& message) {
  error_ = message;
  return false;
}

void Printer::resetPosition() {
  x_ = 0;
  y_ = 0;
}

void Printer::reset() {
  KillDoc();
  resetPosition();
  size_ = kDefaultSize;
  font_ = DefaultFontName();
  bold_ = false;
  quality_ = 0;
  error_.clear();
}

bool Printer::setScaleMode(int mode) {
  if (mode != kScaleMillimetre)
    return fail(QStringLiteral("打印机不支持坐标单位 %1，只支持毫米 (%2)").arg(mode).arg(kScaleMillimetre));
  return true;
}

void Printer::setCurrentX(double mm) { x_ = std::isfinite(mm) ? mm : 0; }
void Printer::setCurrentY(double mm) { y_ = std::isfinite(mm) ? mm : 0; }

bool Printer::setFontSize(double points) {
  // 8.4 becomes 8 and 8.5 becomes 9; 0.3 rounds to 0 and is raised to 1. 2048.4 is accepted, but
  // 2048.5 is refused.
  if (!std::isfinite(points) || points < 0 || std::floor(points + 0.5) > kLargestSize)
    return fail(QStringLiteral("无效的字体大小：%1").arg(points));
  size_ = std::max(1, int(std::floor(points + 0.5)));
  return true;
}

void Printer::setFontName(const QString& family) {
  // Blank or whitespace-only names fall back to the default; other names are kept untrimmed.
  font_ = family.trimmed().isEmpty() ? DefaultFontName() : family;
}

double Printer::TextWidth(const QString& text) const {
  const QFontMetricsF fm = referenceMetrics(font_, bold_, size_);
  double widest = 0;
  for (const QString& line : printer_render::lines(text))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return toMm(widest);
}

double Printer::TextHeight(const QString& text) const {
  return printer_render::lines(text).size() * printer_render::lineHeightMm(font_, bold_, size_);
}

bool Printer::Print(const QString& text, LineEnd end) {
  if (!open_) {
    if (!backend_) return fail(QStringLiteral("没有选择打印机"));
    QString why;
    if (!backend_->startJob(&why))
      return fail(why.isEmpty() ? QStringLiteral("打印机无法开始打印") : why);
    open_ = true;
    job_ = PrintJob();
  }
  // The text is recorded at the position it starts from, before the position advances.
  job_.texts.push_back(PrintedText{x_, y_, size_, text, font_, bold_, end});

  const QStringList parts = printer_render::lines(text);
  const double lineHeight = printer_render::lineHeightMm(font_, bold_, size_);
  if (end == LineEnd::Break) {
    x_ = 0;
    y_ += parts.size() * lineHeight;
  } else {
    // Example: with x_ at 10, "ab\ncd" ends at 0 + width of "cd", one line height lower.
    const double start = parts.size() == 1 ? x_ : 0;
    x_ = start + toMm(referenceMetrics(font_, bold_, size_).horizontalAdvance(parts.last()));
    y_ += (parts.size() - 1) * lineHeight;
  }
  return true;
}

bool Printer::EndDoc() {
  // The job is closed and the position reset before the back end is checked, so a failed EndDoc
  // still ends the job. Without an open job, an empty job is submitted.
  PrintJob job = std::move(job_);
  job_ = PrintJob();
  open_ = false;
  resetPosition();
  if (!backend_) return fail(QStringLiteral("没有选择打印机"));
  QString why;
  if (!backend_->submit(job, &why))
    return fail(why.isEmpty() ? QStringLiteral("打印失败") : why);
  return true;
}

void Printer::KillDoc() {
  if (!open_) return;
  PrintJob job = std::move(job_);
  job_ = PrintJob();
  open_ = false;
  resetPosition();
  if (backend_) backend_->discard(job);
}

Printer& ThePrinter() {
  // The printer is built on the first call and lives until the program ends.
  static Printer printer(std::make_shared<SystemPrinterBackend>());
  return printer;
}

void UseSystemPrinter() { ThePrinter().setBackend(std::make_shared<SystemPrinterBackend>()); }

void UsePdfFolder(const QString& folder) {
  ThePrinter().setBackend(std::make_shared<PdfPrinterBackend>(folder));
}

// --- recording -------------------------------------------------------------

bool RecordingPrinterBackend::startJob(QString* error) {
  if (failure_.isEmpty()) return true;
  if (error) *error = failure_;
  return false;
}

bool RecordingPrinterBackend::submit(const PrintJob& job, QString* error) {
  if (!failure_.isEmpty()) {
    if (error) *error = failure_;
    return false;
  }
  // Ended and killed jobs are both laid out with the page height in force now; a height of 0 gives
  // a single page.
  jobs_.push_back(Job{job.texts, End::EndDoc, printer_render::pages(job, pageHeight_)});
  return true;
}

void RecordingPrinterBackend::discard(const PrintJob& job) {
  jobs_.push_back(Job{job.texts, End::KillDoc, printer_render::pages(job, pageHeight_)});
}

QVector<PrintedText> RecordingPrinterBackend::printed() const {
  QVector<PrintedText> all;
  for (const Job& j : jobs_)
    if (j.end == End::EndDoc) all += j.texts;
  return all;
}

int RecordingPrinterBackend::endedJobs() const {
  return int(std::count_if(jobs_.begin(), jobs_.end(),
                           [](const Job& j) { return j.end == End::EndDoc; }));
}

ScopedPrinterBackend::ScopedPrinterBackend(std::shared_ptr<PrinterBackend> backend)
    : previous_(ThePrinter().backend()) {
  ThePrinter().reset();
  ThePrinter().setBackend(std::move(backend));
}

ScopedPrinterBackend::~ScopedPrinterBackend() {
  // The reset runs before the swap back, so a job left open by the test is discarded by the test's
  // back end.
  ThePrinter().reset();
  ThePrinter().setBackend(previous_);
}

}  // namespace plat
