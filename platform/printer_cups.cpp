// The system's print service through the CUPS client library.
#include <cups/cups.h>
#include <cups/ppd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <QFile>

#include "platform/printer.h"

namespace plat {

namespace {

QString option(const cups_dest_t* dest, const char* name) {
  return QString::fromUtf8(cupsGetOption(name, dest->num_options, dest->options));
}

// A paper size in hundredths of a millimetre, as CUPS gives it, and the
// media keyword a job asks for it by.
struct Media {
  QByteArray name;
  int width = 0;
  int length = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  bool marginsKnown = false;
  bool valid() const { return width > 0 && length > 0; }
};

// A media name as queues give it: a PWG keyword (iso_a4_210x297mm, and the
// self-describing custom_80x200mm_80x200mm, oe_/om_ names), a PPD page size
// name (A4, Custom.80x200mm) or a legacy name (a4, letter).
Media mediaNamed(const char* name) {
  Media m;
  if (!name || !*name) return m;
  const pwg_media_t* pwg = pwgMediaForPWG(name);
  if (!pwg) pwg = pwgMediaForPPD(name);
  if (!pwg) pwg = pwgMediaForLegacy(name);
  if (!pwg || pwg->width <= 0 || pwg->length <= 0) return m;
  m.name = pwg->pwg ? QByteArray(pwg->pwg) : QByteArray(name);
  m.width = pwg->width;
  m.length = pwg->length;
  return m;
}

// The paper of a media-col collection: its media-size and margins.
Media mediaOfCollection(ipp_t* col) {
  Media m;
  if (!col) return m;
  ipp_t* size = ippGetCollection(ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION), 0);
  if (!size) return m;
  m.width = ippGetInteger(ippFindAttribute(size, "x-dimension", IPP_TAG_INTEGER), 0);
  m.length = ippGetInteger(ippFindAttribute(size, "y-dimension", IPP_TAG_INTEGER), 0);
  if (const pwg_media_t* pwg = pwgMediaForSize(m.width, m.length)) m.name = pwg->pwg;
  struct {
    const char* attr;
    int* into;
  } const margins[] = {{"media-left-margin", &m.left},
                       {"media-top-margin", &m.top},
                       {"media-right-margin", &m.right},
                       {"media-bottom-margin", &m.bottom}};
  for (const auto& e : margins) {
    ipp_attribute_t* a = ippFindAttribute(col, e.attr, IPP_TAG_INTEGER);
    if (!a) continue;
    *e.into = ippGetInteger(a, 0);
    m.marginsKnown = true;
  }
  return m;
}

// The queue's default paper as the scheduler states it: media-default (the
// first value is the queue's own setting; later ones come from its driver),
// then media-col-default.
void askScheduler(cups_dest_t* dest, Media* byName, Media* byCollection) {
  const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
  char local[1024];
  if (!uri || !*uri) {
    httpAssembleURIf(HTTP_URI_CODING_ALL, local, sizeof local, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     dest->name);
    uri = local;
  }
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const wanted[] = {"media-default", "media-col-default"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (!response) return;
  if (ipp_attribute_t* a = ippFindAttribute(response, "media-default", IPP_TAG_ZERO))
    *byName = mediaNamed(ippGetString(a, 0, nullptr));
  if (ipp_attribute_t* a = ippFindAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION))
    *byCollection = mediaOfCollection(ippGetCollection(a, 0));
  ippDelete(response);
}

constexpr double kHundredthsPerPoint = 2540.0 / 72;

// The PPD functions are deprecated but are the only way to a driver queue's
// default page size when the scheduler calls it "unknown".
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// The queue's PPD, when it has one: its default page size (a custom size such
// as Custom.80x200mm included) and the margins of its imageable area.
class QueuePpd {
public:
  explicit QueuePpd(const char* queue) {
    const char* file = cupsGetPPD2(CUPS_HTTP_DEFAULT, queue);
    if (!file) return;
    file_ = QFile::decodeName(file);
    ppd_ = ppdOpenFile(file);
  }
  ~QueuePpd() {
    if (ppd_) ppdClose(ppd_);
    if (!file_.isEmpty()) QFile::remove(file_);
  }
  QueuePpd(const QueuePpd&) = delete;
  QueuePpd& operator=(const QueuePpd&) = delete;

  Media defaultPaper() const {
    Media m;
    if (!ppd_) return m;
    ppd_option_t* option = ppdFindOption(ppd_, "PageSize");
    if (!option || !*option->defchoice) return m;
    ppd_size_t* size = ppdPageSize(ppd_, option->defchoice);
    if (!size || size->width <= 0 || size->length <= 0) return m;
    m.width = int(std::lround(size->width * kHundredthsPerPoint));
    m.length = int(std::lround(size->length * kHundredthsPerPoint));
    const pwg_media_t* pwg = pwgMediaForPPD(option->defchoice);
    if (!pwg) pwg = pwgMediaForSize(m.width, m.length);
    if (pwg) m.name = pwg->pwg;
    setMargins(size, &m);
    return m;
  }

  // Margins for a paper of that size: those of the PPD's page size of that
  // size, or the PPD's margins for custom sizes.
  void marginsFor(Media* m) const {
    if (!ppd_) return;
    for (int i = 0; i < ppd_->num_sizes; ++i) {
      ppd_size_t* size = &ppd_->sizes[i];
      if (std::abs(size->width * kHundredthsPerPoint - m->width) < 50 &&
          std::abs(size->length * kHundredthsPerPoint - m->length) < 50 && size->width > 0) {
        setMargins(size, m);
        return;
      }
    }
    if (!ppd_->variable_sizes) return;
    m->left = int(std::lround(ppd_->custom_margins[0] * kHundredthsPerPoint));
    m->bottom = int(std::lround(ppd_->custom_margins[1] * kHundredthsPerPoint));
    m->right = int(std::lround(ppd_->custom_margins[2] * kHundredthsPerPoint));
    m->top = int(std::lround(ppd_->custom_margins[3] * kHundredthsPerPoint));
    m->marginsKnown = true;
  }

private:
  static void setMargins(const ppd_size_t* size, Media* m) {
    m->left = int(std::lround(size->left * kHundredthsPerPoint));
    m->bottom = int(std::lround(size->bottom * kHundredthsPerPoint));
    m->right = int(std::lround((size->width - size->right) * kHundredthsPerPoint));
    m->top = int(std::lround((size->length - size->top) * kHundredthsPerPoint));
    m->marginsKnown = true;
  }

  QString file_;
  ppd_file_t* ppd_ = nullptr;
};

#pragma GCC diagnostic pop

bool sameSize(const Media& a, const Media& b) {
  return std::abs(a.width - b.width) < 50 && std::abs(a.length - b.length) < 50;
}

// The queue's default paper with its smallest margins. The media option of
// the destination (the queue's default, or the user's own choice in
// lpoptions) comes first, then what the scheduler states as media-default and
// media-col-default, then the default page size of the queue's PPD. Roll
// printers describe their paper as a custom size (80x200 mm), which
// cupsGetDestMediaDefault does not know; it is only asked last.
void readPaper(cups_dest_t* dest, PrintService::Queue* queue) {
  Media chosen = mediaNamed(cupsGetOption("media", dest->num_options, dest->options));
  Media byName, byCollection;
  askScheduler(dest, &byName, &byCollection);
  QueuePpd ppd(dest->name);
  if (!chosen.valid()) chosen = byName;
  if (!chosen.valid()) chosen = byCollection;
  if (!chosen.valid()) chosen = ppd.defaultPaper();
  if (!chosen.valid()) {
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    cups_size_t size{};
    if (info && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) && size.width > 0 &&
        size.length > 0) {
      chosen.name = size.media;
      chosen.width = size.width;
      chosen.length = size.length;
      chosen.left = size.left;
      chosen.top = size.top;
      chosen.right = size.right;
      chosen.bottom = size.bottom;
      chosen.marginsKnown = true;
    }
    if (info) cupsFreeDestInfo(info);
  }
  if (!chosen.valid()) return;
  if (!chosen.marginsKnown && byCollection.marginsKnown && sameSize(chosen, byCollection)) {
    chosen.left = byCollection.left;
    chosen.top = byCollection.top;
    chosen.right = byCollection.right;
    chosen.bottom = byCollection.bottom;
    chosen.marginsKnown = true;
  }
  if (!chosen.marginsKnown) ppd.marginsFor(&chosen);
  queue->media = QString::fromUtf8(chosen.name);
  queue->paperWidth = chosen.width / 100.0;
  queue->paperHeight = chosen.length / 100.0;
  queue->marginLeft = chosen.left / 100.0;
  queue->marginTop = chosen.top / 100.0;
  queue->marginRight = chosen.right / 100.0;
  queue->marginBottom = chosen.bottom / 100.0;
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
    // On the paper the page was drawn for, also when it is a custom size.
    if (!queue.media.isEmpty()) count = cupsAddOption("media", queue.media.toUtf8().constData(), count, &options);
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
