#pragma once
// Shared pieces of the receipt tests: layout files written key by key, small
// stand-in windows with named controls, and a program test on the recording
// printer.
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <memory>

#include "frame/db/database.h"
#include "frame/ini.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/printer.h"
#include "receipts/layout/editors.h"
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

// The print mode and one receipt's switch and copies (e.g. "czdy", "czdysl").
inline void SetPrinting(const QString& mode, const char* flag, const QVariant& on, const char* copies,
                        const QVariant& count) {
  DbConnection().execute(
      QStringLiteral("update tbcssz set dyfs = ?, %1 = ?, %2 = ?").arg(QLatin1String(flag), QLatin1String(copies)),
      {mode, on, count});
}

// The company data of report/dwxx.ini the receipt tests print: name, address,
// telephone and one custom line.
inline void PutCompany(const QString& customKey, const QString& customLine) {
  const QString dwxx = QStringLiteral("dwxx.ini");
  Put(dwxx, QStringLiteral("dwxx"), QStringLiteral("dwmc"), QStringLiteral("东方加油站"));
  Put(dwxx, QStringLiteral("dwxx"), QStringLiteral("dz"), QStringLiteral("人民路1号"));
  Put(dwxx, QStringLiteral("dwxx"), QStringLiteral("dh"), QStringLiteral("0571-1234567"));
  Put(dwxx, QStringLiteral("dwxx"), customKey, customLine);
}

// Every entry of `fields` switched on after the heading (10, 1, size 12):
// entry n (from 2) at caption (2, 5n) and value (30, 5n).
inline void PutEveryEntry(const QString& file, const QVector<receipts::FieldLabel>& fields) {
  PutEntry(file, QStringLiteral("标题"), "1", 10, 1, 12);
  int n = 1;
  for (const receipts::FieldLabel& f : fields) {
    ++n;
    PutEntry(file, f.key, "1", 2, 5 * n, 9, 30, 5 * n);
  }
}

// Checks texts printed over PutEveryEntry's layout: the heading, then per
// expected entry (each with `caption` and `value`, nullptr for an entry
// without value) its caption at (2, 5n) and its value at (30, 5n).
template <class Expect, size_t N>
void ExpectEveryEntry(const QVector<plat::PrintedText>& texts, const Expect (&expected)[N]) {
  ASSERT_GE(texts.size(), 1);
  EXPECT_EQ(texts[0].text, QStringLiteral("东方加油站"));
  EXPECT_EQ(texts[0].x, 10);
  EXPECT_EQ(texts[0].size, 12);
  int i = 1;
  int n = 1;
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.caption);
    ++n;
    ASSERT_LT(i, texts.size());
    EXPECT_EQ(texts[i].text, QString::fromUtf8(e.caption));
    EXPECT_EQ(texts[i].x, 2);
    EXPECT_EQ(texts[i].y, 5 * n);
    ++i;
    if (e.value) {
      ASSERT_LT(i, texts.size());
      EXPECT_EQ(texts[i].text, QString::fromUtf8(e.value));
      EXPECT_EQ(texts[i].x, 30);
      EXPECT_EQ(texts[i].y, 5 * n);
      ++i;
    }
  }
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
  // The text printed right after the first text equal to `caption`: its
  // value, or a failure.
  QString valueAfter(const QString& caption) const {
    const auto texts = printed();
    for (int i = 0; i + 1 < texts.size(); ++i)
      if (texts[i].text == caption) return texts[i + 1].text;
    ADD_FAILURE() << "no caption " << caption.toStdString();
    return QStringLiteral("<none>");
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
