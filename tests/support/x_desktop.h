#pragma once
// What the program does on a Linux desktop, where the headless platform the
// tests run on cannot show it: the desktop's key scheme. Qt's offscreen
// platform (and minimal, vnc, linuxfb) gives the Windows scheme; Qt's xcb
// platform under a plain X server gives the X11 one, whose redo key is
// Ctrl+Shift+Z only.
//
// A test that must hold there too runs its cases headless as usual, and a
// second test runs this test program again, in a child process, with a
// filter naming those cases, under Qt's xcb platform on an X server of its
// own: Xvfb started on a free display number (-displayfd), listening on no
// TCP port, with nothing else on it, and stopped when the child is done.
// In the child the cases check first that they run under the X11 scheme
// (XKeySchemeInForce), so that passing proves something.
#include <QString>
#include <gtest/gtest.h>

namespace testenv {

// Whether this process is the test program run again on a private X server.
// The test program's main keeps the platform it is given then (otherwise it
// runs headless).
bool OnPrivateXDesktop();

// In the child: the platform is xcb and its key scheme has no Ctrl+Y for
// redo (QKeySequence::Redo), as on an X11 desktop.
::testing::AssertionResult XKeySchemeInForce();

struct XDesktopRun {
  bool started = false;  // false: no X server could start here (why says why)
  QString why;
  int exitCode = -1;     // the child's; -1 when it crashed or did not end
  QString output;        // the child's output, both channels
  int passed = 0;        // tests the child reports passed, skipped, failed
  int skipped = 0;
  int failed = 0;
};

// Runs the tests of this program that `filter` (a --gtest_filter) names in a
// child process on a private X server, and waits for it (at most two
// minutes).
XDesktopRun RunOnPrivateXDesktop(const QString& filter);

// The test body that runs `filter` on a private X server and expects every
// test it names to pass there; skips (with the reason) only where no X
// server can start.
void ExpectPassOnPrivateXDesktop(const QString& filter);

}  // namespace testenv
