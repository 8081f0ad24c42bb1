#pragma once
// Shared pieces of the receipt tests: layout files written key by key, small
// stand-in windows with named controls, and a program test on the recording
// printer.
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <memory>

#include "frame/ini.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/printer.h"
#include "receipts/layout/printing.h"
#include "testenv.h"

namespace receipt_test {

// The folder app/dist/report of the source tree.
inline QString DistReportFolder() {
  return QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../app/dist/report"));
}

inline void Put(const QString& file, const QString& section, const QString& key, const QString& value) {
  ASSERT_TRUE(ini::Write(receipts::LayoutPath(file), section, key, value))
      << file.toStdString() << " [" << section.toStdString() << "] " << key.toStdString();
}

inline QString Get(const QString& file, const QString& section, const QString& key, int size = 50) {
  return ini::Read(receipts::LayoutPath(file), section, key, size);
}

// Writes one entry: its flag and its positions (nr_x, nr_y only when given).
inline void PutEntry(const QString& file, const QString& key, const QString& flag, int btX, int btY,
                     int size, int nrX = -1, int nrY = -1) {
  Put(file, QStringLiteral("chose"), key, flag);
  Put(file, key, QStringLiteral("bt_x"), QString::number(btX));
  Put(file, key, QStringLiteral("bt_y"), QString::number(btY));
  Put(file, key, QStringLiteral("fontsize"), QString::number(size));
  if (nrX >= 0) Put(file, key, QStringLiteral("nr_x"), QString::number(nrX));
  if (nrY >= 0) Put(file, key, QStringLiteral("nr_y"), QString::number(nrY));
}

// A stand-in for a window that a receipt reads: a loaded form with the given
// object name and controls added by name.
class FakeWindow : public plat::Form {
public:
  explicit FakeWindow(const QString& name) : plat::Form(name) {
    plat::forms::registerInstance(QStringLiteral("fake:") + name, this);
    Load();
  }
  plat::TextBox* box(const char* name, const QString& text) {
    auto* b = plat::make<plat::TextBox>(this, name);
    b->setText(text);
    return b;
  }
  plat::Label* label(const char* name, const QString& caption) {
    return plat::make<plat::Label>(this, name, caption);
  }
  plat::ComboBox* combo(const char* name, const QString& text) {
    auto* c = plat::make<plat::ComboBox>(this, name, false);
    c->setText(text);
    return c;
  }
  QDateEdit* date(const char* name, const QDate& value) {
    auto* d = plat::make<QDateEdit>(this, name);
    d->setDate(value);
    return d;
  }
};

// The operator label of the main window.
inline FakeWindow* FakeMain(const QString& operatorName) {
  auto* w = new FakeWindow(QStringLiteral("frm_main"));
  w->label("Lab_czy", operatorName);
  return w;
}

// A program test whose printer records its jobs.
class RecordingTest : public testenv::ProgramTest {
protected:
  void SetUp() override {
    testenv::ProgramTest::SetUp();
    recorder = std::make_shared<plat::RecordingPrinterBackend>();
    scope = std::make_unique<plat::ScopedPrinterBackend>(recorder);
  }
  void TearDown() override {
    scope.reset();
    testenv::ProgramTest::TearDown();
  }

  // Texts of the ended jobs.
  QVector<plat::PrintedText> printed() const { return recorder->printed(); }
  // The first printed text equal to `text`, or a failure.
  plat::PrintedText find(const QString& text) const {
    for (const auto& t : recorder->printed())
      if (t.text == text) return t;
    ADD_FAILURE() << "not printed: " << text.toStdString();
    return {};
  }
  bool wasPrinted(const QString& text) const {
    for (const auto& t : recorder->printed())
      if (t.text == text) return true;
    return false;
  }

  std::shared_ptr<plat::RecordingPrinterBackend> recorder;
  std::unique_ptr<plat::ScopedPrinterBackend> scope;
};

}  // namespace receipt_test
