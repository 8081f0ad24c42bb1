#pragma once
// A card number passing from one member to another while a till holds it
// looked up: 张三's card M1 is issued as 添加会员 issues it; elsewhere M1
// leaves 张三's card (returned, replaced to M7, or deleted) and 李四 is
// issued M1 with a balance of 300, 3 uses and a password of his own, or
// nobody holds M1 afterwards.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <string>

#include "db_snapshot.h"
#include "card_windows.h"
#include "looked_up.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/values.h"
#include "sales/sales_fixture.h"

namespace salestest {

inline const QString kZhang = QStringLiteral("张三");
inline const QString kLi = QStringLiteral("李四");
inline const QString kZhangPassword = QStringLiteral("111");

// How card M1 leaves 张三's card elsewhere, and what follows.
using memberstest::Afterwards;
using memberstest::CardLeaves;

inline std::string MoveName(CardLeaves m) {
  switch (m) {
    case CardLeaves::Return: return "Returned";
    case CardLeaves::Replace: return "ReplacedToM7";
    case CardLeaves::Delete: return "Deleted";
  }
  return "";
}
inline void PrintTo(CardLeaves m, std::ostream* os) { *os << MoveName(m); }

// Issues card `kh` of level 金卡 (discount 90) with a recharge of `cz`: a
// member row with an identity of its own.
inline void IssueCard(const QString& xm, const QString& kh, const QString& mm, double cz, double sycs,
                      const QDate& jzrq) {
  MemberIssue m;
  m.xm = xm;
  m.kh = kh;
  m.mm = mm;
  m.blrq = Now();
  m.jzrq = jzrq;
  m.hyjb = QStringLiteral("金卡");
  m.zk = 90;
  m.sycs = sycs;
  m.cz = cz;
  m.fkfs = QStringLiteral("现金");
  m.czy = QStringLiteral("管理员");
  ASSERT_EQ(IssueMemberCard(m), IssueResult::Issued) << kh.toStdString();
}

// 张三's M1: 200 on the card, 5 uses, password 111.
inline void IssueZhang(const QDate& jzrq = QDate(2027, 6, 30)) {
  IssueCard(kZhang, QStringLiteral("M1"), kZhangPassword, 200, 5, jzrq);
}

// M1 leaves 张三's card; nobody is issued it.
inline void LeaveM1(CardLeaves move) {
  memberstest::LeaveNumber(move, QStringLiteral("M1"), QStringLiteral("M7"), Now(), QStringLiteral("管理员"));
}

// M1 leaves 张三's card and 李四 is issued M1 with 300 and `liPassword`.
inline void PassOn(CardLeaves move, const QString& liPassword = QStringLiteral("222")) {
  LeaveM1(move);
  if (::testing::Test::HasFatalFailure()) return;
  IssueCard(kLi, QStringLiteral("M1"), liPassword, 300, 3, QDate(2027, 6, 30));
}

// A case of a till that asks for the password at settlement: how the card
// passes on, and whether 李四's password is 张三's (then only the looked-up
// member row tells the two apart); or M1 left with nobody holding it.
struct PassOnCase {
  CardLeaves move;
  bool samePassword;
  Afterwards after = Afterwards::IssuedToLi;
};
inline const PassOnCase kPassOnCases[] = {{CardLeaves::Return, false}, {CardLeaves::Replace, false}, {CardLeaves::Delete, false},
                                          {CardLeaves::Return, true},  {CardLeaves::Replace, true},  {CardLeaves::Delete, true}};
// M1 left by 张三's card with nobody holding it afterwards.
inline const PassOnCase kNobodyHoldsM1Cases[] = {{CardLeaves::Return, false, Afterwards::NobodyHoldsIt},
                                                 {CardLeaves::Replace, false, Afterwards::NobodyHoldsIt},
                                                 {CardLeaves::Delete, false, Afterwards::NobodyHoldsIt}};
// The cases of a till that asks no password at settlement: each move, with
// 李四 issued M1 afterwards and with nobody holding it.
inline const PassOnCase kMoveCases[] = {{CardLeaves::Return, false},
                                        {CardLeaves::Replace, false},
                                        {CardLeaves::Delete, false},
                                        {CardLeaves::Return, false, Afterwards::NobodyHoldsIt},
                                        {CardLeaves::Replace, false, Afterwards::NobodyHoldsIt},
                                        {CardLeaves::Delete, false, Afterwards::NobodyHoldsIt}};
inline std::string PassOnCaseName(const ::testing::TestParamInfo<PassOnCase>& i) {
  if (i.param.after == Afterwards::NobodyHoldsIt) return MoveName(i.param.move) + "_NobodyHoldsIt";
  return MoveName(i.param.move) + (i.param.samePassword ? "_SamePassword" : "_OwnPassword");
}
inline void PrintTo(const PassOnCase& c, std::ostream* os) {
  *os << MoveName(c.move)
      << (c.after == Afterwards::NobodyHoldsIt ? ", nobody holds M1"
          : c.samePassword                     ? ", 李四 with 张三's password"
                                               : ", 李四 with his own password");
}
inline QString LiPassword(const PassOnCase& c) { return c.samePassword ? kZhangPassword : QStringLiteral("222"); }
inline std::string MoveCaseName(const ::testing::TestParamInfo<CardLeaves>& i) { return MoveName(i.param); }
// The name of a case of kMoveCases: the move, and whether nobody holds M1.
inline std::string MoveAfterwardsName(const ::testing::TestParamInfo<PassOnCase>& i) {
  return MoveName(i.param.move) + (i.param.after == Afterwards::NobodyHoldsIt ? "_NobodyHoldsIt" : "");
}

// M1 leaves 张三's card as the case says: 李四 is issued it (with the
// case's password) or nobody is.
inline void PassOn(const PassOnCase& c) {
  if (c.after == Afterwards::NobodyHoldsIt)
    LeaveM1(c.move);
  else
    PassOn(c.move, LiPassword(c));
}

// 李四's figures: name, balance, points, uses, total, consumption, owing;
// and those he was issued with.
inline QStringList LiFigures() {
  return Texts(Member(QStringLiteral("M1")), {"xm", "ye", "jf", "sycs", "xfze", "xfcs", "xfqk"});
}
inline const QStringList kLiIssued = {kLi, "300", "0", "3", "0", "0", "0"};

// What a posting said: any outcome enum of the tills has CardChanged and
// Posted.
enum class Said { CardChanged, Posted, Other };
template <class Outcome>
Said SaidOf(Outcome o) {
  return o == Outcome::CardChanged ? Said::CardChanged : o == Outcome::Posted ? Said::Posted : Said::Other;
}
inline void PrintTo(Said s, std::ostream* os) {
  *os << (s == Said::CardChanged ? "CardChanged" : s == Said::Posted ? "Posted" : "Other");
}

// A posting called without its window: given `zhang`, 张三's card looked up
// before M1 passed on, it refuses as CardChanged writing nothing; given M1
// looked up now (李四's), it posts.
inline void ExpectPostsOnlyOntoTheRowHoldingM1(const LookedUpCard& zhang,
                                               const std::function<Said(const LookedUpCard& looked)>& post) {
  const QString before = testenv::DatabaseSnapshot();
  EXPECT_EQ(post(zhang), Said::CardChanged);
  EXPECT_EQ(testenv::DatabaseSnapshot(), before);
  EXPECT_EQ(post(testenv::LookedUp(QStringLiteral("M1"))), Said::Posted);
}

// The till's refusal of a card that passed on (shown last, exclamation,
// 提示), with nothing written since the snapshot `before` (李四's card, when
// he was issued M1, as issued).
inline void ExpectCardChangedRefused(const plat::ShownBox& last, const QString& before,
                                     Afterwards after = Afterwards::IssuedToLi) {
  EXPECT_EQ(last.text, kLookedUpCardChanged);
  EXPECT_EQ(last.title, QStringLiteral("提示"));
  EXPECT_EQ(last.icon, plat::MsgIcon::Exclamation);
  if (after == Afterwards::IssuedToLi) EXPECT_EQ(LiFigures(), kLiIssued);
  EXPECT_EQ(testenv::DatabaseSnapshot(), before);
}

}  // namespace salestest
