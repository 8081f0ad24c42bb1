// The company data window keeps full-width spaces at the ends of its texts.
#include "admin_support.h"
#include "frame/frm_dwxx.h"
#include "frame/ini.h"
#include "frame/paths.h"
#include "testenv.h"

namespace {

using namespace testenv;
using namespace admintest;

class CompanyTextsTest : public ProgramTest {};

// A full-width space (U+3000) indents a text on the receipt, so the save
// trims only ASCII blanks.
TEST_F(CompanyTextsTest, TheSaveTrimsOnlyAsciiBlanks) {
  const QString file = ProgramPath(QStringLiteral("report/dwxx.ini"));
  auto* w = static_cast<frm_dwxx*>(Open(QStringLiteral("frm_dwxx")));
  ASSERT_NE(w, nullptr);
  struct Case {
    plat::TextBox* box;
    const char* key;
    QString typed, stored;
  };
  const Case cases[] = {
      {w->Tex_dwmc, "dwmc", QStringLiteral("\u3000东方加油站\u3000"), QStringLiteral("\u3000东方加油站\u3000")},
      {w->Tex_dwdz, "dz", QStringLiteral(" \t\u3000人民路1号 "), QStringLiteral("\u3000人民路1号")},
      {w->Tex_dwdh, "dh", QStringLiteral("  0571-1234  "), QStringLiteral("0571-1234")},
      {w->Tex_gswz, "wz", QStringLiteral("\u3000"), QStringLiteral("\u3000")},
  };
  for (const Case& c : cases) TypeText(c.box, c.typed);
  Click(w->Com_qd);
  Pump();
  EXPECT_TRUE(script.boxes.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ini::Read(file, QStringLiteral("dwxx"), QString::fromLatin1(c.key), 50), c.stored);
  }
}

}  // namespace
