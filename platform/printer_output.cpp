// The back ends that put jobs on paper or into PDF files.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>

#include "platform/printer.h"
#include "platform/printer_render.h"

namespace plat {

namespace printer_render {

// Positions are in millimetres and become dots through dotsPerMm; y is the top of the text, so the
// font's ascent, measured on the painter's device to be in the same dots, is added to reach the
// baseline drawText needs. At 1200 dpi, 10 mm is about 472 dots.
void draw(QPainter& painter, const PrintedPage& page, double dotsPerMm) {
  painter.setPen(Qt::black);
  for (const PrintedText& t : page.texts) {
    const QFont font = makeFont(t.font, t.bold, t.size);
    painter.setFont(font);
    const double ascent = QFontMetricsF(font, painter.device()).ascent();
    painter.drawText(QPointF(t.x * dotsPerMm, t.y * dotsPerMm + ascent), t.text);
  }
}

}  // namespace printer_render

// --- system printer --------------------------------------------------------

namespace {

constexpr int kPdfDpi = 1200;

// Draws the pages into `out`, page i on a PDF page of layouts[i]; the
// painter's origin is the corner of the area within the layout's margins.
bool writePdf(QIODevice* out, const QVector<PrintedPage>& pages, const QVector<QPageLayout>& layouts) {
  QPdfWriter writer(out);
  writer.setResolution(kPdfDpi);
  writer.setCreator(QStringLiteral("stationpos"));
  // begin() opens the first page, so its layout is set first; with no layouts, value(0) gives a
  // default QPageLayout.
  writer.setPageLayout(layouts.value(0));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  for (int i = 0; i < pages.size(); ++i) {
    // Each later page's layout is set before newPage() so the new page takes it; a failure of
    // either call stops the document.
    if (i > 0 && !(writer.setPageLayout(layouts.value(i)) && writer.newPage())) return false;
    printer_render::draw(painter, pages[i], kPdfDpi / 25.4);
  }
  // The PDF is complete only when end() succeeds.
  return painter.end();
}

}  // namespace

SystemPrinterBackend::SystemPrinterBackend(const QString& printerName)
    : SystemPrinterBackend(printerName, CupsPrintService()) {}

// The one-argument constructor passes CupsPrintService(); this one lets another PrintService do
// the lookup and submission.
SystemPrinterBackend::SystemPrinterBackend(const QString& printerName, std::shared_ptr<PrintService> service)
    : name_(printerName), service_(std::move(service)) {}

// True only for a found queue that is not stopped, accepts jobs and has a positive paper size;
// otherwise the reason goes to *error if error is non-null. The queue's state message is appended
// only for a found queue, and the service's detail only when the service is not running; an empty
// name_ means the default printer.
bool SystemPrinterBackend::findQueue(PrintService::Queue* queue, QString* error) {
  QString detail;
  QString message;
  switch (service_->find(name_, queue, &detail)) {
    case PrintService::Lookup::Found:
      if (queue->stopped)
        message = QStringLiteral("打印机“%1”已停止，无法打印").arg(queue->shown);
      else if (!queue->accepting)
        message = QStringLiteral("打印机“%1”不接受打印任务，无法打印").arg(queue->shown);
      else if (queue->paperWidth <= 0 || queue->paperHeight <= 0)
        message = QStringLiteral("无法读取打印机“%1”的纸张大小，无法打印").arg(queue->shown);
      else
        return true;
      if (!queue->stateMessage.isEmpty()) message += QStringLiteral("（%1）").arg(queue->stateMessage);
      break;
    case PrintService::Lookup::NoDefault:
      message = QStringLiteral("没有设置默认打印机，无法打印");
      break;
    case PrintService::Lookup::NotFound:
      message = QStringLiteral("找不到打印机“%1”，无法打印").arg(name_);
      break;
    case PrintService::Lookup::NotRunning:
      message = name_.isEmpty() ? QStringLiteral("打印服务没有运行，无法使用默认打印机")
                                : QStringLiteral("打印服务没有运行，无法使用打印机“%1”").arg(name_);
      if (!detail.isEmpty()) message += QStringLiteral("（%1）").arg(detail);
      break;
  }
  if (error) *error = message;
  return false;
}

// Only checks that the queue can take a job; submit looks it up again.
bool SystemPrinterBackend::startJob(QString* error) {
  PrintService::Queue queue;
  return findQueue(&queue, error);
}

bool SystemPrinterBackend::submit(const PrintJob& job, QString* error) {
  PrintService::Queue queue;
  if (!findQueue(&queue, error)) return false;
  // An empty job would only feed blank paper.
  if (job.texts.isEmpty()) return true;

  // The queue's own paper, as many pages of it as the job needs; the origin
  // at its smallest margins.
  const QPageLayout layout(QPageSize(QSizeF(queue.paperWidth, queue.paperHeight), QPageSize::Millimeter,
                                     QString(), QPageSize::ExactMatch),
                           QPageLayout::Portrait,
                           QMarginsF(queue.marginLeft, queue.marginTop, queue.marginRight, queue.marginBottom),
                           QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
  // Pages break at the paper height less the top and bottom margins: 297 mm paper with 5 mm
  // margins gives 287 mm per page.
  const QVector<PrintedPage> pages =
      printer_render::pages(job, queue.paperHeight - queue.marginTop - queue.marginBottom);
  // The file is removed when `file` goes out of scope, after the service has taken it; closing it
  // keeps it on disk.
  QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("stationpos-XXXXXX.pdf")));
  // flush() makes write errors show before the file is handed on.
  if (!file.open() || !writePdf(&file, pages, QVector<QPageLayout>(pages.size(), layout)) || !file.flush()) {
    if (error) *error = QStringLiteral("无法生成打印机“%1”的打印任务").arg(queue.shown);
    return false;
  }
  file.close();
  QString reason;
  if (!service_->submit(queue, file.fileName(), QStringLiteral("stationpos"), &reason)) {
    if (error) {
      *error = QStringLiteral("打印机“%1”没有接受打印任务，收据没有打印").arg(queue.shown);
      if (!reason.isEmpty()) *error += QStringLiteral("（%1）").arg(reason);
    }
    return false;
  }
  return true;
}

// --- PDF files -------------------------------------------------------------

namespace {

constexpr double kGrowMargin = 5;  // mm below the lowest text of a grown page
constexpr double kLongestPage = 5080;  // mm (200 inches, what PDF readers take)

// If the millisecond-stamped name is taken in dir, -2, -3 and so on are tried until a free one is
// found; the full path is returned.
QString freshName(const QDir& dir) {
  const QString base =
      QStringLiteral("print-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
  QString name = base + QStringLiteral(".pdf");
  for (int n = 2; dir.exists(name); ++n) name = base + QStringLiteral("-%1.pdf").arg(n);
  return dir.filePath(name);
}

}  // namespace

PdfPrinterBackend::PdfPrinterBackend(const QString& folder, Paper paper)
    : folder_(folder), paper_(paper) {}

bool PdfPrinterBackend::startJob(QString* error) {
  if (!folder_.isEmpty()) return true;
  if (error) *error = QStringLiteral("没有设置打印文件的保存目录");
  return false;
}

bool PdfPrinterBackend::submit(const PrintJob& job, QString* error) {
  if (!startJob(error)) return false;
  QDir dir(folder_);
  if (!dir.exists() && !QDir().mkpath(folder_)) {
    if (error) *error = QStringLiteral("无法创建打印文件目录“%1”").arg(QDir::toNativeSeparators(folder_));
    return false;
  }
  const QString path = freshName(dir);

  // A growing page takes texts down to the longest page, less the margin it
  // leaves below them; each page is as long as its own texts need.
  const double longest = std::max(paper_.height, kLongestPage);
  // longest is never below the paper height. With grow, pages break 5 mm short of it, so 100 mm
  // paper breaks at 5075 mm; without grow, pages break at the paper height.
  const QVector<PrintedPage> pages = printer_render::pages(job, paper_.grow ? longest - kGrowMargin : paper_.height);
  QVector<QPageLayout> layouts;
  for (const PrintedPage& page : pages) {
    // A grown page is as long as its lowest text plus 5 mm, kept between the paper height and
    // longest: text ending at 240 mm gives 245 mm.
    double height = paper_.height;
    if (paper_.grow)
      for (const PrintedText& t : page.texts) height = std::max(height, printer_render::bottomMm(t) + kGrowMargin);
    layouts.push_back(QPageLayout(QPageSize(QSizeF(paper_.width, std::min(height, longest)), QPageSize::Millimeter,
                                            QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  }

  // QSaveFile replaces the target only on commit(), so an early return leaves nothing half-written
  // at path.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error)
      *error = QStringLiteral("无法写入打印文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
  }
  if (!writePdf(&file, pages, layouts)) {
    if (error) *error = QStringLiteral("无法生成打印文件“%1”").arg(QDir::toNativeSeparators(path));
    return false;
  }
  if (!file.commit()) {
    if (error)
      *error = QStringLiteral("无法写入打印文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
  }
  last_ = path;
  return true;
}

}  // namespace plat
