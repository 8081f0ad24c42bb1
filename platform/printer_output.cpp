// The back ends that put jobs on paper or into PDF files.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <algorithm>

#include "platform/printer.h"
#include "platform/printer_render.h"

namespace plat {

namespace printer_render {

void draw(QPainter& painter, const PrintJob& job, double dotsPerMm) {
  painter.setPen(Qt::black);
  for (const PrintedText& t : job.texts) {
    const QFont font = makeFont(t.font, t.bold, t.size);
    painter.setFont(font);
    const double ascent = QFontMetricsF(font, painter.device()).ascent();
    const double lineHeight = lineHeightMm(t.font, t.bold, t.size);
    const QStringList parts = lines(t.text);
    for (int i = 0; i < parts.size(); ++i) {
      if (parts[i].isEmpty()) continue;
      const double x = i == 0 ? t.x : 0;
      const double y = t.y + i * lineHeight;
      painter.drawText(QPointF(x * dotsPerMm, y * dotsPerMm + ascent), parts[i]);
    }
  }
}

}  // namespace printer_render

// --- system printer --------------------------------------------------------

namespace {

bool findPrinter(const QString& name, QPrinterInfo* info, QString* error) {
  *info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
  if (!info->isNull()) return true;
  if (error)
    *error = name.isEmpty() ? QStringLiteral("没有设置默认打印机，无法打印")
                            : QStringLiteral("找不到打印机“%1”，无法打印").arg(name);
  return false;
}

}  // namespace

SystemPrinterBackend::SystemPrinterBackend(const QString& printerName) : name_(printerName) {}

bool SystemPrinterBackend::startJob(QString* error) {
  QPrinterInfo info;
  return findPrinter(name_, &info, error);
}

bool SystemPrinterBackend::submit(const PrintJob& job, QString* error) {
  QPrinterInfo info;
  if (!findPrinter(name_, &info, error)) return false;
  // An empty job would only feed blank paper.
  if (job.texts.isEmpty()) return true;

  QPrinter printer(info, QPrinter::HighResolution);
  printer.setFullPage(false);  // origin at the printable area
  printer.setDocName(QStringLiteral("stationpos"));
  const QString shown = info.description().isEmpty() ? info.printerName() : info.description();
  if (!printer.isValid()) {
    if (error) *error = QStringLiteral("打印机“%1”不可用").arg(shown);
    return false;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    if (error) *error = QStringLiteral("打印机“%1”无法开始打印").arg(shown);
    return false;
  }
  printer_render::draw(painter, job, printer.resolution() / 25.4);
  if (!painter.end()) {
    if (error) *error = QStringLiteral("无法把打印任务送到打印机“%1”").arg(shown);
    return false;
  }
  return true;
}

// --- PDF files -------------------------------------------------------------

namespace {

constexpr int kPdfDpi = 1200;
constexpr double kGrowMargin = 5;  // mm below the lowest text of a grown page
constexpr double kLongestPage = 5080;  // mm (200 inches, what PDF readers take)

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

  double height = paper_.height;
  if (paper_.grow)
    for (const PrintedText& t : job.texts)
      height = std::max(height, printer_render::bottomMm(t) + kGrowMargin);
  height = std::min(height, std::max(paper_.height, kLongestPage));

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error)
      *error = QStringLiteral("无法写入打印文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
  }
  {
    QPdfWriter writer(&file);
    writer.setResolution(kPdfDpi);
    writer.setCreator(QStringLiteral("stationpos"));
    writer.setPageLayout(QPageLayout(
        QPageSize(QSizeF(paper_.width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
      if (error) *error = QStringLiteral("无法生成打印文件“%1”").arg(QDir::toNativeSeparators(path));
      return false;
    }
    printer_render::draw(painter, job, kPdfDpi / 25.4);
    painter.end();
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
