// The system's print service through the CUPS client library.
#include <cups/cups.h>

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QPageSize>
#include <QPrinterInfo>

#include "platform/printer.h"

namespace plat {

namespace {

QString option(const cups_dest_t* dest, const char* name) {
  return QString::fromUtf8(cupsGetOption(name, dest->num_options, dest->options));
}

// The queue's default paper with its smallest margins. CUPS gives sizes in
// hundredths of a millimetre; a queue that does not say falls back to the
// default page size of its description.
void readPaper(cups_dest_t* dest, PrintService::Queue* queue) {
  cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
  cups_size_t size{};
  const bool known = info && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) && size.width > 0 &&
                     size.length > 0;
  if (info) cupsFreeDestInfo(info);
  if (known) {
    queue->paperWidth = size.width / 100.0;
    queue->paperHeight = size.length / 100.0;
    queue->marginLeft = size.left / 100.0;
    queue->marginTop = size.top / 100.0;
    queue->marginRight = size.right / 100.0;
    queue->marginBottom = size.bottom / 100.0;
    return;
  }
  const QPageSize page = QPrinterInfo::printerInfo(queue->name).defaultPageSize();
  if (!page.isValid()) return;
  const QSizeF mm = page.size(QPageSize::Millimeter);
  queue->paperWidth = mm.width();
  queue->paperHeight = mm.height();
}

bool schedulerRunning(QString* detail) {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (!http) {
    const int err = errno;
    if (detail) *detail = QStringLiteral("%1: %2").arg(QString::fromUtf8(cupsServer()), QString::fromLocal8Bit(std::strerror(err)));
    return false;
  }
  httpClose(http);
  return true;
}

class CupsService : public PrintService {
public:
  Lookup find(const QString& name, Queue* queue, QString* detail) override {
    const QByteArray wanted = name.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : wanted.constData(), nullptr);
    if (!dest) {
      if (detail) *detail = QString::fromUtf8(cupsLastErrorString());
      // CUPS answers "no default destination" also when its scheduler is
      // not there at all; only a connection tells the two apart.
      if (!schedulerRunning(detail)) return Lookup::NotRunning;
      return name.isEmpty() ? Lookup::NoDefault : Lookup::NotFound;
    }
    queue->name = QString::fromUtf8(dest->name);
    const QString info = option(dest, "printer-info");
    queue->shown = info.isEmpty() ? queue->name : info;
    queue->accepting = option(dest, "printer-is-accepting-jobs") != QLatin1String("false");
    queue->stopped = option(dest, "printer-state") == QLatin1String("5");
    queue->stateMessage = option(dest, "printer-state-message");
    readPaper(dest, queue);
    cupsFreeDests(1, dest);
    return Lookup::Found;
  }

  bool submit(const Queue& queue, const QString& pdfFile, const QString& title, QString* error) override {
    cups_option_t* options = nullptr;
    int count = 0;
    // The page is the queue's own paper already: no scaling to fit.
    count = cupsAddOption("print-scaling", "none", count, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.name.toUtf8().constData(),
                                   QFile::encodeName(pdfFile).constData(), title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job > 0) return true;
    if (error) *error = QString::fromUtf8(cupsLastErrorString());
    return false;
  }
};

}  // namespace

std::shared_ptr<PrintService> CupsPrintService() {
  static const std::shared_ptr<PrintService> service = std::make_shared<CupsService>();
  return service;
}

}  // namespace plat
