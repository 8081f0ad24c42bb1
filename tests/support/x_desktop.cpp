/*
 * Runs this test program again in a child process under Qt's xcb platform on a private Xvfb
 * server, and reports how the child's tests went. PrivateXServer starts Xvfb, learns the display
 * number it picks, and stops the server when it goes out of scope, which happens after the child
 * has finished. RunOnPrivateXDesktop gives the child a scrubbed environment carrying the marker
 * variable, then reads GoogleTest's summary lines from the child's output.
 * ExpectPassOnPrivateXDesktop turns that run into expectations and skips where no server starts.
 */
#include "x_desktop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <memory>

namespace testenv {

namespace {

// Set in the child to the display it runs on.
const char kMarker[] = "STATIONPOS_X_DESKTOP";

// The number a line "[  PASSED  ] 3 tests." of GoogleTest's summary gives.
int summaryCount(const QString& output, const QString& tag) {
  // Multiline, so ^ matches at each line start; "test" or "tests" both match. Only the first
  // matching line counts, and a summary without that tag gives 0.
  const QRegularExpression line(QStringLiteral("^\\[\\s*%1\\s*\\]\\s+(\\d+) tests?").arg(tag),
                                QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = line.match(output);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// An X server of the test's own, stopped when this goes.
class PrivateXServer {
public:
  // Asks the server to end, and kills it only if it has not ended within five seconds.
  ~PrivateXServer() {
    if (!server_ || server_->state() == QProcess::NotRunning) return;
    server_->terminate();
    if (!server_->waitForFinished(5000)) {
      server_->kill();
      server_->waitForFinished(5000);
    }
  }

  // Starts it; the display (":5") once it takes connections, else empty
  // with the reason.
  QString start(QString* why) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
      *why = QStringLiteral("Xvfb is not installed (deps.sh installs the package xvfb)");
      return QString();
    }
    server_ = std::make_unique<QProcess>();
    // -displayfd: the server picks a free display number and writes it to
    // the descriptor (its standard output here) once it takes connections.
    server_->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1024x768x24")});
    if (!server_->waitForStarted(10000)) {
      *why = QStringLiteral("Xvfb does not start: %1").arg(server_->errorString());
      return QString();
    }
    QByteArray said;
    // Reads until a whole line arrives, the server stops running, or ten seconds pass with nothing
    // new.
    while (!said.contains('\n') && server_->state() == QProcess::Running && server_->waitForReadyRead(10000))
      said += server_->readAllStandardOutput();
    bool ok = false;
    const int number = said.trimmed().toInt(&ok);
    // A number without its newline, or text that is not a number, is refused; the server's
    // standard error then gives the reason.
    if (!said.contains('\n') || !ok) {
      *why = QStringLiteral("Xvfb gave no display: %1")
                 .arg(QString::fromLocal8Bit(server_->readAllStandardError()).trimmed());
      return QString();
    }
    // For example, "5\n" becomes ":5".
    return QStringLiteral(":%1").arg(number);
  }

private:
  std::unique_ptr<QProcess> server_;
};

}  // namespace

// Only the child's environment, built by RunOnPrivateXDesktop, carries the marker.
bool OnPrivateXDesktop() { return qEnvironmentVariableIsSet(kMarker); }

::testing::AssertionResult XKeySchemeInForce() {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    return ::testing::AssertionFailure() << "the platform is " << QGuiApplication::platformName().toStdString()
                                         << ", not xcb";
  const QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
  // If Ctrl+Y redoes, the scheme is not plain X11, so a passing case would prove nothing about the
  // X11 scheme.
  if (redo.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
    return ::testing::AssertionFailure() << "the desktop's key scheme redoes with Ctrl+Y itself";
  return ::testing::AssertionSuccess();
}

XDesktopRun RunOnPrivateXDesktop(const QString& filter) {
  XDesktopRun run;
  PrivateXServer server;
  const QString display = server.start(&run.why);
  // started stays false and why holds the reason; the server object is destroyed on return.
  if (display.isEmpty()) return run;
  run.started = true;

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("DISPLAY"), display);
  env.insert(QString::fromLatin1(kMarker), display);
  // The plain X11 scheme, whatever desktop the tests were started from; and
  // the parent's test report and shard stay the parent's.
  for (const char* name : {"QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                           "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "WAYLAND_DISPLAY", "XAUTHORITY",
                           "GTEST_OUTPUT", "GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE",
                           "GTEST_FILTER"})
    env.remove(QString::fromLatin1(name));

  QProcess child;
  child.setProcessEnvironment(env);
  // Merged channels keep the summary lines and any diagnostics in one stream for parsing.
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  // A child still running after two minutes is killed; its exit status is then not NormalExit, so
  // exitCode becomes -1.
  if (!child.waitForFinished(120000)) {
    child.kill();
    child.waitForFinished(5000);
  }
  run.output = QString::fromLocal8Bit(child.readAll());
  run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
  run.passed = summaryCount(run.output, QStringLiteral("PASSED"));
  run.skipped = summaryCount(run.output, QStringLiteral("SKIPPED"));
  run.failed = summaryCount(run.output, QStringLiteral("FAILED"));
  return run;
}

void ExpectPassOnPrivateXDesktop(const QString& filter) {
  if (OnPrivateXDesktop()) {
    // In the child the filter would name this test again, and the child would start yet another
    // child, so this is reported as a failure.
    ADD_FAILURE() << "the filter of a run on the X server names the test that starts it";
    return;
  }
  const XDesktopRun run = RunOnPrivateXDesktop(filter);
  // GTEST_SKIP returns from this function, so no expectation below runs.
  if (!run.started) GTEST_SKIP() << "no X server here: " << run.why.toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  // Requiring at least one passed test catches a filter that matches nothing, which would
  // otherwise exit 0.
  EXPECT_GT(run.passed, 0) << "no test ran on the X server:\n" << run.output.toStdString();
  EXPECT_EQ(run.skipped, 0) << run.output.toStdString();
  EXPECT_EQ(run.failed, 0) << run.output.toStdString();
}

}  // namespace testenv
