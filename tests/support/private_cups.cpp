/*
 * Runs a private cupsd as root in a temporary folder, with cups-pdf queues writing into that
 * folder, and renders the PDFs they print into grayscale pages for measuring where ink falls.
 * start must succeed before addPdfQueue and waitForPdf are used: it writes the daemon's settings
 * and a cups-pdf settings file under /etc/cups, waits for the socket, then points CUPS_SERVER,
 * CUPS_SERVERROOT and this process's CUPS client at it. The destructor restores those variables,
 * stops the daemon and removes that settings file. RenderPdf and RenderPdfPages render through
 * pdftoppm at 300 dpi, and InkPage::inkWithin and the Expect helpers measure in millimetres.
 */
#include "private_cups.h"

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace testenv {

namespace {

const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kLpadmin = QStringLiteral("/usr/sbin/lpadmin");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// Whether something takes connections on the Unix socket `path`.
bool listening(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // sun_path must hold the name and a terminating zero, so a name that long counts as not
  // listening; addr is zero-initialised, so the byte after the copied name is already zero.
  if (size_t(name.size()) >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  // A successful connect means some process is bound and listening there; the descriptor is closed
  // either way.
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

bool writeFile(const QString& path, const QString& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // Both the write and the flush must succeed; an empty text writes 0 bytes and still counts as
  // written.
  return f.write(text.toUtf8()) >= 0 && f.flush();
}

// start names its settings file /etc/cups/cups-pdf-stationpos-test-<pid>.conf, so the owning
// process id follows this prefix.
const QString kConfPrefix = QStringLiteral("cups-pdf-stationpos-test-");

// The settings files of services whose test process is gone (it crashed or
// was killed at its time limit before it could remove its own).
void removeStaleSettings() {
  const QDir etc(QStringLiteral("/etc/cups"));
  for (const QString& f : etc.entryList({kConfPrefix + QStringLiteral("*.conf")}, QDir::Files)) {
    bool ok = false;
    // Strips the prefix and the five characters of ".conf" to read the process id:
    // cups-pdf-stationpos-test-4711.conf gives 4711.
    const qint64 pid = f.mid(kConfPrefix.size()).chopped(5).toLongLong(&ok);
    if (!ok || pid <= 0) continue;
    // A /proc entry means a process with that id still runs, so its file is kept.
    if (QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid))) continue;
    QFile::remove(etc.filePath(f));
  }
}

}  // namespace

PrivateCups::PrivateCups() : dir_(QStringLiteral("/tmp/stationpos-cups-XXXXXX")) {
  // name_ carries the process id, which removeStaleSettings reads back from the settings file's
  // name.
  name_ = QStringLiteral("stationpos-test-%1").arg(QCoreApplication::applicationPid());
}

PrivateCups::~PrivateCups() {
  // Only once start has redirected the client are the saved variables put back, or unset when they
  // were absent, and cupsSetServer(nullptr) returns the client to its default server.
  if (redirected_) {
    if (hadServer_) qputenv("CUPS_SERVER", oldServer_); else qunsetenv("CUPS_SERVER");
    if (hadServerRoot_) qputenv("CUPS_SERVERROOT", oldServerRoot_); else qunsetenv("CUPS_SERVERROOT");
    cupsSetServer(nullptr);
  }
  // Asks cupsd to stop and waits up to 10 s, then kills it and waits up to 5 s more.
  if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
    cupsd_->terminate();
    if (!cupsd_->waitForFinished(10000)) {
      cupsd_->kill();
      cupsd_->waitForFinished(5000);
    }
  }
  // confFile_ is set only when start writes that file and is cleared if the write fails, so only a
  // file this object wrote is removed.
  if (!confFile_.isEmpty()) QFile::remove(confFile_);
}

QString PrivateCups::outputFolder() const { return dir_.filePath(QStringLiteral("out")); }

bool PrivateCups::run(const QString& program, const QStringList& args, QString* output) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  // Waits up to 60 s; true only for a normal exit with code 0, and `output` gets the merged stdout
  // and stderr even on failure.
  const bool done = p.waitForFinished(60000);
  if (output) *output = QString::fromLocal8Bit(p.readAll());
  return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString PrivateCups::logTail() const {
  QFile f(dir_.filePath(QStringLiteral("log/error_log")));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  // Keeps the last 3000 bytes for failure messages; empty when the log does not exist yet.
  const QByteArray all = f.readAll();
  return QString::fromUtf8(all.right(3000));
}

bool PrivateCups::start(QString* why) {
  // Each failure below sets *why and returns false, so `why` must not be null.
  if (geteuid() != 0) {
    *why = QStringLiteral("the cups-pdf back end runs only under a cupsd started as root");
    return false;
  }
  removeStaleSettings();
  for (const QString& needed : {kCupsd, kLpadmin, kBackend, kPpd})
    if (!QFileInfo::exists(needed)) {
      *why = QStringLiteral("%1 is missing (install cups and printer-driver-cups-pdf)").arg(needed);
      return false;
    }
  if (!dir_.isValid()) {
    *why = QStringLiteral("no private folder: %1").arg(dir_.errorString());
    return false;
  }
  const QString root = dir_.path();
  // Filters run as lp: they must reach the spool inside this folder.
  QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  // The subfolders the settings below name: spool, cache, state and log for cupsd, out and
  // pdfspool for cups-pdf.
  for (const char* sub : {"etc", "spool", "spool/tmp", "cache", "state", "log", "out", "pdfspool"})
    QDir(root).mkpath(QString::fromLatin1(sub));
  const QString socket = root + QStringLiteral("/cups.sock");
  const QString etc = root + QStringLiteral("/etc");
  // cupsd listens only on a socket inside the folder, with no browsing, web interface or
  // authentication, and cups-files.conf moves every path it writes into the folder.
  const bool written =
      writeFile(etc + QStringLiteral("/cupsd.conf"),
                QStringLiteral("LogLevel info\n"
                               "Listen %1\n"
                               "Browsing No\n"
                               "WebInterface No\n"
                               "DefaultAuthType None\n"
                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                    .arg(socket)) &&
      writeFile(etc + QStringLiteral("/cups-files.conf"),
                QStringLiteral("ServerRoot %1/etc\n"
                               "RequestRoot %1/spool\n"
                               "TempDir %1/spool/tmp\n"
                               "CacheDir %1/cache\n"
                               "StateDir %1/state\n"
                               "ErrorLog %1/log/error_log\n"
                               "AccessLog %1/log/access_log\n"
                               "PageLog %1/log/page_log\n"
                               "Sandboxing Relaxed\n"
                               "User lp\nGroup lp\nSystemGroup root\n")
                    .arg(root));
  if (!written) {
    *why = QStringLiteral("cannot write the private cupsd configuration in %1").arg(root);
    return false;
  }
  // addPdfQueue gives each queue the device URI cups-pdf:/ followed by name_, the same suffix as
  // this file; the file sends output to out, spooling to pdfspool and logs to log.
  confFile_ = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(name_);
  if (!writeFile(confFile_, QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\nLog %1/log\n")
                                .arg(root))) {
    *why = QStringLiteral("cannot write %1").arg(confFile_);
    // Cleared so the destructor does not remove a file this object never wrote.
    confFile_.clear();
    return false;
  }

  cupsd_ = std::make_unique<QProcess>();
  cupsd_->setProcessChannelMode(QProcess::MergedChannels);
  // -f keeps cupsd in the foreground as this QProcess, so the destructor can stop it; -c and -s
  // name the two files written above.
  cupsd_->start(kCupsd, {QStringLiteral("-f"), QStringLiteral("-c"), etc + QStringLiteral("/cupsd.conf"),
                         QStringLiteral("-s"), etc + QStringLiteral("/cups-files.conf")});
  if (!cupsd_->waitForStarted(10000)) {
    *why = QStringLiteral("cupsd does not start: %1").arg(cupsd_->errorString());
    return false;
  }
  // Ready once its socket takes connections.
  QDeadlineTimer deadline(30000);
  bool ready = false;
  // Polls every 100 ms for up to 30 s, and stops early if cupsd exits.
  while (!ready && !deadline.hasExpired() && cupsd_->state() == QProcess::Running) {
    ready = listening(socket);
    if (!ready) QThread::msleep(100);
  }
  if (!ready) {
    *why = QStringLiteral("the private cupsd did not come up: %1 %2")
               .arg(QString::fromLocal8Bit(cupsd_->readAll()), logTail());
    return false;
  }

  // Saved before being overwritten so the destructor can restore them; the has-flags tell an unset
  // variable from an empty one.
  hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
  oldServer_ = qgetenv("CUPS_SERVER");
  hadServerRoot_ = qEnvironmentVariableIsSet("CUPS_SERVERROOT");
  oldServerRoot_ = qgetenv("CUPS_SERVERROOT");
  qputenv("CUPS_SERVER", socket.toUtf8());
  // Client settings (client.conf, lpoptions) come from the private folder too.
  qputenv("CUPS_SERVERROOT", etc.toUtf8());
  // Sets the server for this process's CUPS client calls, such as cupsGetJobs2 in waitForPdf; the
  // environment variables reach the lpadmin runs started later.
  cupsSetServer(socket.toUtf8().constData());
  redirected_ = true;
  return true;
}

bool PrivateCups::addPdfQueue(const QString& name, const QStringList& options, bool makeDefault, QString* why) {
  // -E enables the queue and makes it accept jobs, -v gives the cups-pdf device URI and -P the
  // PPD; extra options follow, and makeDefault adds a second run of lpadmin -d.
  QStringList args = {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                      QStringLiteral("cups-pdf:/") + name_, QStringLiteral("-P"), kPpd};
  args += options;
  QString out;
  if (!run(kLpadmin, args, &out)) {
    *why = QStringLiteral("lpadmin %1: %2").arg(args.join(QLatin1Char(' ')), out);
    return false;
  }
  if (makeDefault && !run(kLpadmin, {QStringLiteral("-d"), name}, &out)) {
    *why = QStringLiteral("lpadmin -d %1: %2").arg(name, out);
    return false;
  }
  return true;
}

bool PrivateCups::addDefaultRollQueue(const QString& name, QString* why) {
  return addPdfQueue(name, {QStringLiteral("-o"), QStringLiteral("media-default=custom_80x200mm_80x200mm")}, true,
                     why);
}

// Polls the active jobs every 200 ms, for up to 120 s, until none remain.
QString PrivateCups::waitForPdf(QString* why) {
  QDeadlineTimer deadline(120000);
  for (;;) {
    cups_job_t* jobs = nullptr;
    const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    // A negative count is freed as 0; it also ends the wait as if no job were active.
    cupsFreeJobs(active > 0 ? active : 0, jobs);
    if (active <= 0 || deadline.hasExpired()) break;
    QThread::msleep(200);
  }
  // QDir::Time lists the newest first, so the newest PDF is returned; after a timeout this may be
  // an older file.
  const QFileInfoList pdfs = QDir(outputFolder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
  if (pdfs.isEmpty()) {
    *why = QStringLiteral("no PDF came out; log: %1").arg(logTail());
    return QString();
  }
  return pdfs.first().absoluteFilePath();
}

QRectF InkPage::inkWithin(const QRectF& area) const {
  if (!valid()) return QRectF();
  // The area in millimetres becomes dot indices clamped to the image: at 300 dpi there are about
  // 11.81 dots per mm, so a left edge of 10 mm starts at dot 118.
  const int x0 = std::max(0, int(area.left() * dotsPerMm));
  const int y0 = std::max(0, int(area.top() * dotsPerMm));
  const int x1 = std::min(image.width() - 1, int(area.right() * dotsPerMm));
  const int y1 = std::min(image.height() - 1, int(area.bottom() * dotsPerMm));
  // Starts inverted so the first dark dot sets all four edges; right stays -1 when no dot is
  // darker than 128.
  int left = x1 + 1, right = -1, top = y1 + 1, bottom = -1;
  for (int y = y0; y <= y1; ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = x0; x <= x1; ++x) {
      if (line[x] >= 128) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return QRectF();
  // The +1 covers the last dot's full width: one dark dot at column 118 spans about 9.99 to 10.08
  // mm.
  return QRectF(QPointF(left / dotsPerMm, top / dotsPerMm), QPointF((right + 1) / dotsPerMm, (bottom + 1) / dotsPerMm));
}

namespace {

constexpr int kRenderDpi = 300;

// Renders pages `first` to `last` (0: to the end) of a PDF with pdftoppm.
QVector<InkPage> renderPages(const QString& file, int first, int last) {
  QVector<InkPage> pages;
  QTemporaryDir dir;
  if (!dir.isValid()) return pages;
  QStringList args = {QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-gray"),
                      QStringLiteral("-f"), QString::number(first)};
  if (last > 0) args << QStringLiteral("-l") << QString::number(last);
  args << file << dir.filePath(QStringLiteral("page"));
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return pages;
  // page-1.pgm, page-2.pgm … (numbers padded to the same width, so they sort).
  for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name)) {
    QImage image(dir.filePath(name));
    // One unreadable page image discards every page.
    if (image.isNull()) return {};
    InkPage page;
    page.image = image.convertToFormat(QImage::Format_Grayscale8);
    page.dotsPerMm = kRenderDpi / 25.4;
    // Page size in millimetres from the dot count: 945 dots across is about 80 mm.
    page.width = page.image.width() / page.dotsPerMm;
    page.height = page.image.height() / page.dotsPerMm;
    pages.push_back(page);
  }
  return pages;
}

}  // namespace

InkPage RenderPdf(const QString& file) {
  const QVector<InkPage> pages = renderPages(file, 1, 1);
  // Only the first page; a default InkPage when rendering fails.
  return pages.isEmpty() ? InkPage() : pages.first();
}

QVector<InkPage> RenderPdfPages(const QString& file) { return renderPages(file, 1, 0); }

QRectF ExpectTextInk(const InkPage& page, const plat::PrintedText& text, double x, double y) {
  const QString shown = text.text.trimmed();
  // Blank text returns an empty box and checks nothing.
  if (shown.isEmpty()) return QRectF();
  plat::Printer measure(nullptr);
  measure.setFontName(text.font);
  measure.setFontBold(text.bold);
  measure.setFontSize(text.size);
  // A value may start with blanks (" 110"): its ink starts after them.
  const double from = x + measure.TextWidth(text.text.left(text.text.indexOf(shown)));
  const double width = measure.TextWidth(shown);
  const double height = measure.TextHeight(shown);
  // Ink is looked for in the measured text box widened by 1.5 mm on each side and 0.5 mm above and
  // below.
  const QRectF ink = page.inkWithin(QRectF(from - 1.5, y - 0.5, width + 3, height + 1));
  if (ink.isEmpty()) {
    ADD_FAILURE() << "nothing printed at (" << x << ", " << y << ")";
    return ink;
  }
  // The ink's left edge must lie within 0.8 mm of where the shown text was measured to start.
  EXPECT_NEAR(ink.left(), from, 0.8);
  // Whole to its end: the ink reaches into the last character (a full-width
  // colon inks only its left half) and no further.
  EXPECT_GT(ink.right(), from + measure.TextWidth(shown.chopped(1)));
  EXPECT_LT(ink.right(), from + width + 0.8);
  // Whole from top to bottom: inside its line box and not cut short.
  EXPECT_GT(ink.top(), y);
  EXPECT_LT(ink.bottom(), y + height);
  EXPECT_GT(ink.height(), height / 3);
  return ink;
}

void ExpectClearEdges(const InkPage& page) {
  // A strip half a dot tall covers only the first or the last row of dots: for the bottom strip
  // both ends round to the last row.
  const double dot = 1 / page.dotsPerMm;
  EXPECT_TRUE(page.inkWithin(QRectF(0, 0, page.width, dot / 2)).isEmpty()) << "ink at the page's top edge";
  EXPECT_TRUE(page.inkWithin(QRectF(0, page.height - dot / 2, page.width, dot / 2)).isEmpty())
      << "ink at the page's bottom edge";
}

}  // namespace testenv
