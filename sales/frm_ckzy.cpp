/*
 * Runs the count-card window. Each Enter-driven swipe reads the member, the password match, the
 * level's daily limit and the count-card check in one database pass, then refuses with a warning
 * at the first failed condition. Only a check that passes is posted as one use, after which a
 * fresh frm_xxts opens. Form_Load must run first to set passwordMode_, which decides whether Enter
 * in the swipe box runs the swipe or moves to the password box.
 */
#include "sales/frm_ckzy.h"

#include <QFont>
#include <QHBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/rights.h"
#include "platform/values.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/ui.h"
#include "sales/frm_xxts.h"
#include "sales/quick_data.h"
#include "sales/salerecord.h"
#include "sales/till_data.h"

namespace {

// Shown both when the swipe finds no member and when the posting reports NoMember.
const QString kNoMember = QStringLiteral("此会员不存在，请先添加会员");
// A mobile number two members share names neither: the card number tells.
const QString kSharedMobile = QStringLiteral("多位会员使用此手机号，请输入卡号");
const QString kNoCountItem = QStringLiteral("此会员卡不包含划卡项目，请核实");
const QString kNoUsesLeft = QStringLiteral("剩余次数为0，请先充值");

}  // namespace

frm_ckzy::frm_ckzy() : plat::Form(QStringLiteral("frm_ckzy"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("次卡专用"));
  setTopDivisor(10);

  Tex_ckzy = make<plat::TextBox>(this, "Tex_ckzy");
  Lab_mm = make<plat::Label>(this, "Lab_mm", QStringLiteral("密码"));
  Tex_mm = make<plat::TextBox>(this, "Tex_mm");
  Tex_mm->setPasswordChar(true);
  const QFont big(QStringLiteral("宋体"), 18);
  Tex_ckzy->setFont(big);
  Tex_mm->setFont(big);
  Tex_ckzy->setMinimumWidth(330);
  Tex_mm->setFixedWidth(140);

  auto* h = new QHBoxLayout(this);
  h->addWidget(Tex_ckzy, 1);
  h->addWidget(Lab_mm);
  h->addWidget(Tex_mm);
  setTabOrder(Tex_ckzy, Tex_mm);

  connect(Tex_ckzy, &plat::TextBox::KeyPress, this, &frm_ckzy::Tex_ckzy_KeyPress);
  connect(Tex_mm, &plat::TextBox::KeyPress, this, &frm_ckzy::Tex_mm_KeyPress);
}

void frm_ckzy::Form_Load() {
  // If this read fails, passwordMode_ keeps its value (false on first load), so the password box
  // stays hidden.
  RunDb([this] {
    OpenDatabase();
    passwordMode_ = quick::ParameterFlag("yzmm");
  });
  Lab_mm->setHidden(!passwordMode_);
  Tex_mm->setHidden(!passwordMode_);
  Tex_ckzy->setFocus();
}

void frm_ckzy::Tex_ckzy_KeyPress(int& keyAscii) {
  // Only Enter (13) acts; setting keyAscii to 0 keeps the box from taking the key.
  if (keyAscii != 13) return;
  keyAscii = 0;
  if (passwordMode_)
    Tex_mm->setFocus();
  else
    swipe();
}

void frm_ckzy::Tex_mm_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  swipe();
}

void frm_ckzy::swipe() {
  // Everything is read and checked before anything is written; the posting
  // checks the count item and the uses again inside its transaction.
  quick::SwipedCard swiped;
  db::Row member;
  db::Row level;
  // Starts true so that outside password mode the password check always passes.
  bool passwordOk = true;
  int billsToday = 0;
  // Starts as Posted; a failed check replaces it and is copied into result.outcome, so the switch
  // below shows that refusal without posting anything.
  salerecord::CountOutcome check = salerecord::CountOutcome::Posted;
  // Any database failure ends the swipe here with nothing written.
  if (!RunDb([&] {
        swiped = quick::SwipedMember(Tex_ckzy->Text());
        member = swiped.member;
        if (member.size() == 0) return;
        const QString kh = member.text(QStringLiteral("kh"));
        if (passwordMode_) passwordOk = MemberPasswordMatches(kh, Tex_mm->Text());
        level = till::LevelByName(member.text(QStringLiteral("hyjb")));
        // The bills of the day of the swipe by the clock, whenever the till
        // was opened.
        if (level.num(QStringLiteral("mrxc")) > 0) billsToday = till::BillsOfCardOnDay(kh, Today());
        check = salerecord::CheckCountCard(DbConnection(), member);
      }))
    return;

  if (member.size() == 0) {
    plat::Warn(swiped.sharedMobile ? kSharedMobile : kNoMember);
    return;
  }
  if (!passwordOk) {
    plat::Warn(QStringLiteral("密码不正确"));
    return;
  }
  if (IsReportedLost(member)) {
    plat::Warn(QStringLiteral("此卡已经挂失"));
    return;
  }
  const double limit = level.num(QStringLiteral("mrxc"));
  // Example: with mrxc 3 and 3 bills already today, the swipe is refused; a limit of 0 or less
  // sets no limit and skips the bill count.
  if (limit > 0 && billsToday >= limit) {
    plat::Warn(QStringLiteral("此会员今日限制消费") + level.text(QStringLiteral("mrxc")) + QStringLiteral("次"));
    return;
  }
  if (!member.isNull(QStringLiteral("jzrq"))) {
    const QDate expiry = ParseDate(member.text(QStringLiteral("jzrq")));
    // An expiry of yesterday gives daysTo -1 and asks whether to continue; an expiry of today
    // gives 0 and passes. A date that does not parse is not checked.
    if (expiry.isValid() && Today().daysTo(expiry) < 0 && !plat::Ask(QStringLiteral("此卡已经到期，是否继续消费")))
      return;
  }

  salerecord::CountCardResult result;
  result.outcome = check;
  if (check == salerecord::CountOutcome::Posted &&
      !RunDbOrWarn(QStringLiteral("划卡失败："), [&] {
        result = salerecord::PostCountCardUse(*LookedUpCard::Of(member), CurrentOperator());
      }))
    return;
  switch (result.outcome) {
    case salerecord::CountOutcome::Posted:
      break;
    case salerecord::CountOutcome::NoMember:
      plat::Warn(kNoMember);
      return;
    case salerecord::CountOutcome::NoCountItem:
      plat::Warn(kNoCountItem);
      return;
    case salerecord::CountOutcome::NoUsesLeft:
      plat::Warn(kNoUsesLeft);
      return;
    case salerecord::CountOutcome::CardChanged:
      plat::Warn(kLookedUpCardChanged);
      return;
  }

  // Stored before the result box opens, since that box reads them through ChargedCard and
  // ChargedPoints.
  chargedCard_ = member.text(QStringLiteral("kh"));
  chargedPoints_ = result.points;
  // Any earlier result box is unloaded so the one shown reads this swipe's figures.
  if (auto* old = plat::Find<frm_xxts>()) old->Unload();
  plat::Get<frm_xxts>()->ShowModal();
}

STATIONPOS_FORM(frm_ckzy)
