#pragma once
// The windows that issue, return and replace a card, driven as the operator
// does. Each is opened first (it stamps its time when it opens) and
// finished by a second call, so a test can post other windows in between.
#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

#include "accounts/card_moves.h"
#include "accounts/frm_bk.h"
#include "accounts/frm_tk.h"
#include "members/frm_tjhy.h"
#include "members/member_records.h"
#include "platform/values.h"
#include "members/members_fixture.h"
#include "testenv.h"

namespace memberstest {

// What 添加会员 is given; an empty text leaves its box as the window has it.
struct IssueEntry {
  QString xm;
  QString kh;
  QString cz;     // recharge
  QString jf;     // opening points
  QString jsrkh;  // referrer
  QString jljf;   // referral points
  QString zkkh;   // main card
  std::optional<QDateTime> blrq;  // 办理日期 picked, else the opening time
};

// Opens 添加会员: its 办理日期 is the clock's time now.
inline frm_tjhy* OpenIssueWindow() {
  auto* w = plat::Get<frm_tjhy>();
  w->Show();
  return w;
}

// Fills 添加会员 with level `hyjb` and the entry, and saves: the window
// closes once the card is issued.
inline void SaveIssue(frm_tjhy* w, const IssueEntry& e, const QString& hyjb = QStringLiteral("金卡")) {
  PickEntry(w->Comb_hyjb, hyjb);
  Enter(w->Tex_xm, e.xm);
  Enter(w->Tex_kh, e.kh);
  const std::pair<plat::TextBox*, QString> boxes[] = {
      {w->Tex_cz, e.cz}, {w->Tex_jf, e.jf}, {w->Tex_jsrkh, e.jsrkh}, {w->Tex_jljf, e.jljf}, {w->Tex_zkkh, e.zkkh}};
  for (const auto& [box, text] : boxes)
    if (!text.isEmpty()) Enter(box, text);
  if (e.blrq) w->DTPicker2->setValue(*e.blrq);
  testenv::Click(w->Com_bc);
  testenv::Pump();
  EXPECT_EQ(plat::Find<frm_tjhy>(), nullptr) << "card " << e.kh.toStdString() << " not issued";
}

// The card and its password looked up in 退卡 or 补卡: "card" Enter,
// "password" Enter.
inline void LookUpCard(plat::TextBox* kh, plat::TextBox* mm, const QString& card, const QString& password) {
  testenv::Type(kh, card);
  testenv::PressEnter(kh);
  testenv::Type(mm, password);
  testenv::PressEnter(mm);
}

// Opens 退卡 on card `kh` (looked up, refund 0).
inline frm_tk* OpenReturnWindow(const QString& kh, const QString& mm = QString()) {
  auto* w = static_cast<frm_tk*>(testenv::Open(QStringLiteral("frm_tk")));
  LookUpCard(w->Tex_kh, w->Tex_mm, kh, mm);
  testenv::Type(w->Tex_thje, QStringLiteral("0"));
  return w;
}

// Clicks the window's button that posts the card move: the window closes
// once the card is moved.
template <class W>
void FinishMove(W* w, plat::CommandButton* button) {
  const QString kh = w->Tex_kh->Text();
  testenv::Click(button);
  testenv::Pump();
  EXPECT_EQ(plat::Find<W>(), nullptr) << "card " << kh.toStdString() << " not moved";
}

inline void FinishReturn(frm_tk* w) { FinishMove(w, w->Com_tk); }

// Opens 补卡 on card `kh` (looked up) with its new number and fee.
inline frm_bk* OpenReplacementWindow(const QString& kh, const QString& xkh, const QString& fee,
                                     const QString& mm = QString()) {
  auto* w = static_cast<frm_bk*>(testenv::Open(QStringLiteral("frm_bk")));
  LookUpCard(w->Tex_kh, w->Tex_mm, kh, mm);
  testenv::Type(w->Tex_xkh, xkh);
  testenv::Type(w->Tex_bkf, fee);
  return w;
}

inline void FinishReplacement(frm_bk* w) { FinishMove(w, w->Com_bk); }

// A way the card on number `kh` leaves it: returned (退卡), replaced onto
// another number (补卡) or deleted.
struct Departure {
  const char* how;
  std::function<void()> run;
};

// The three departures from `kh`; the replacement goes to `xkh` with fee `fee`.
inline std::vector<Departure> DeparturesFrom(const QString& kh, const QString& xkh, const QString& fee) {
  return {
      {"退卡", [kh] { FinishReturn(OpenReturnWindow(kh)); }},
      {"补卡", [kh, xkh, fee] { FinishReplacement(OpenReplacementWindow(kh, xkh, fee)); }},
      {"删除", [kh] { ASSERT_EQ(DeleteMemberCard(LookedUp(kh)), DeleteResult::Deleted); }},
  };
}

// How the card on a number leaves it elsewhere, posted without a window.
enum class CardLeaves { Return, Replace, Delete };

// What follows a card's leaving its number: another member is issued the
// number, or nobody holds it.
enum class Afterwards { IssuedToLi, NobodyHoldsIt };

// The card on `kh` leaves it at `at`: returned, replaced onto `xkh`, or
// deleted.
inline void LeaveNumber(CardLeaves how, const QString& kh, const QString& xkh, const QDateTime& at,
                        const QString& czy) {
  switch (how) {
    case CardLeaves::Return:
      ASSERT_EQ(ReturnCard(LookedUp(kh), {.blrq = at, .czy = czy}), ReturnResult::Returned);
      break;
    case CardLeaves::Replace:
      ASSERT_EQ(ReplaceCard(LookedUp(kh), {.xkh = xkh, .blrq = at, .fkfs = QStringLiteral("现金"), .czy = czy}),
                ReplaceResult::Replaced);
      break;
    case CardLeaves::Delete: ASSERT_EQ(DeleteMemberCard(LookedUp(kh)), DeleteResult::Deleted); break;
  }
}

// The clock at a time of 2026-12-12 (a day later with `day` 13).
inline void ClockAt(int h, int m, int day = 12) {
  const QDateTime t(QDate(2026, 12, day), QTime(h, m));
  SetClock([t] { return t; });
}

}  // namespace memberstest
