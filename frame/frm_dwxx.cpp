/*
 * Edits the company details kept in section dwxx of report/dwxx.ini. CompanyFields pairs each text
 * box with its key, and the same four pairs drive the length limit, the reading on each activation
 * and the writing on confirm. The ini file is selected again before every read or write.
 */
#include "frame/frm_dwxx.h"

#include <QGridLayout>
#include <array>
#include <utility>

#include "frame/ini.h"
#include "frame/paths.h"
#include "platform/values.h"
#include "platform/ui.h"

namespace {
const QString kSection = QStringLiteral("dwxx");

// SelectIniFile sets the file that later ReadIni and WriteIni calls use, and other code selects
// other files, so each action here selects this one first.
void UseCompanyFile() { SelectIniFile(ProgramPath(QStringLiteral("report/dwxx.ini"))); }

// Each box and the key of [dwxx] it shows.
std::array<std::pair<QString, plat::TextBox*>, 4> CompanyFields(const frm_dwxx& w) {
  return {{{QStringLiteral("dwmc"), w.Tex_dwmc},
           {QStringLiteral("dz"), w.Tex_dwdz},
           {QStringLiteral("dh"), w.Tex_dwdh},
           {QStringLiteral("wz"), w.Tex_gswz}}};
}
}  // namespace

frm_dwxx::frm_dwxx() : plat::Form(QStringLiteral("frm_dwxx")) {
  setCaption(QStringLiteral("本单位信息"));
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("单位名称"));
  Tex_dwmc = plat::make<plat::TextBox>(this, "Tex_dwmc");
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("单位地址"));
  Tex_dwdz = plat::make<plat::TextBox>(this, "Tex_dwdz");
  Label3 = plat::make<plat::Label>(this, "Label3", QStringLiteral("单位电话"));
  Tex_dwdh = plat::make<plat::TextBox>(this, "Tex_dwdh");
  Label4 = plat::make<plat::Label>(this, "Label4", QStringLiteral("公司网址"));
  Tex_gswz = plat::make<plat::TextBox>(this, "Tex_gswz");
  Com_qd = plat::make<plat::CommandButton>(this, "Com_qd", QStringLiteral("确定"));
  Com_qx = plat::make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));
  Tex_dwmc->setMinimumWidth(300);
  // The receipts print what is read back: a box takes no more than that.
  for (const auto& [key, box] : CompanyFields(*this)) LimitToIniRead(box, kIniTextSize);
  auto* g = new QGridLayout(this);
  g->addWidget(Label1, 0, 0);
  g->addWidget(Tex_dwmc, 0, 1, 1, 2);
  g->addWidget(Label2, 1, 0);
  g->addWidget(Tex_dwdz, 1, 1, 1, 2);
  g->addWidget(Label3, 2, 0);
  g->addWidget(Tex_dwdh, 2, 1, 1, 2);
  g->addWidget(Label4, 3, 0);
  g->addWidget(Tex_gswz, 3, 1, 1, 2);
  g->addWidget(Com_qd, 4, 1);
  g->addWidget(Com_qx, 4, 2);
  setTabOrder(Tex_dwmc, Tex_dwdz);
  setTabOrder(Tex_dwdz, Tex_dwdh);
  setTabOrder(Tex_dwdh, Tex_gswz);
  setTabOrder(Tex_gswz, Com_qd);
  setTabOrder(Com_qd, Com_qx);
  connect(Com_qd, &plat::CommandButton::Click, this, &frm_dwxx::Com_qd_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_dwxx::Com_qx_Click);
}

void frm_dwxx::Form_Activate() {
  UseCompanyFile();
  // This runs at every activation, so the boxes show the file as it stands now.
  for (const auto& [key, box] : CompanyFields(*this)) box->setText(ReadIni(kSection, key, kWholeValue));
}

void frm_dwxx::Com_qd_Click() {
  UseCompanyFile();
  for (const auto& [key, box] : CompanyFields(*this)) {
    // Blanks are trimmed before writing. The first failed write stops the loop with the window
    // open, and keys written before it stay written.
    if (!WriteIni(kSection, key, TrimBlanks(box->Text()))) {
      plat::MsgBox(QStringLiteral("保存失败"));
      return;
    }
  }
  // The window closes only when all four keys were written.
  Unload();
}

void frm_dwxx::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_dwxx)
