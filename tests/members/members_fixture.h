#pragma once
// Rows the member tests start from, written straight into the tables, and
// the small readers and input helpers the member tests share.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <vector>

#include "date_rule_opening.h"
#include "frame/db/database.h"
#include "members/card_ties.h"
#include "members/levels.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/controls.h"
#include "looked_up.h"
#include "testenv.h"

namespace memberstest {

using testenv::LookedUp;

// The 22 columns of a level row, in the order the level windows write them.
inline const char* const kLevelColumns =
    "jbbm,jnmc,zsfs,czje,zsje,zsbl,zhekou,czcs,zscs,yxts,dyxm,jljf,qiyong,zcl,gkje,sktc,tcfs1,cztc,tcfs2,"
    "bxcs,ahyj,mrxc";

// A level row written the way another program might have: the 22 values in
// kLevelColumns order, any of them Null (an invalid QVariant).
inline void PutLevelRow(const QVariantList& v) {
  ASSERT_EQ(v.size(), 22);
  DbConnection().execute(QStringLiteral("insert into tblev (%1) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                             .arg(QLatin1String(kLevelColumns)),
                         v);
}

// A level to start from: manual bonus, no discount (100), both commissions
// by percentage; every other number 0, every tick off, no count-card item.
inline LevelRecord TestLevel(const QString& code, const QString& name) {
  LevelRecord l;
  l.jbbm = code;
  l.jnmc = name;
  l.zsfs = QStringLiteral("手工输入");
  l.zhekou = 100;
  l.tcfs1 = QStringLiteral("按比例");
  l.tcfs2 = QStringLiteral("按比例");
  return l;
}

inline void PutLevel(const LevelRecord& l) {
  PutLevelRow({l.jbbm, l.jnmc, l.zsfs, l.czje, l.zsje, l.zsbl, l.zhekou, l.czcs, l.zscs, l.yxts, l.dyxm, l.jljf,
               l.qiyong, l.zcl, l.gkje, l.sktc, l.tcfs1, l.cztc, l.tcfs2, l.bxcs, l.ahyj, l.mrxc});
}

// A member row of the columns given; the others stay empty (Null). As an
// issued card does, the row gets an identity unless "hyid" is given, and
// ties to the rows holding its main card's and its referrer's numbers now
// (zkhyid, jsrhyid) unless those are given.
inline void PutMemberRow(const QVariantMap& values) {
  QVariantMap row = values;
  db::Connection& c = DbConnection();
  if (!row.contains(QStringLiteral("hyid"))) row[QStringLiteral("hyid")] = NewMemberIdentity(c);
  for (const auto& [number, tie] : {std::pair{"zkkh", "zkhyid"}, std::pair{"jsrkh", "jsrhyid"}}) {
    const QString n = row.value(QLatin1String(number)).toString();
    if (row.contains(QLatin1String(tie)) || n.isEmpty() || n == row.value(QStringLiteral("kh")).toString()) continue;
    row[QLatin1String(tie)] = cardties::HolderOf(c, n);
  }
  testenv::PutRow(QStringLiteral("tbhuiyuan"), row);
}

// Makes file `old` (closed by this program) the file an older program left:
// no member identities and no record of one; then `olderProgram` writes
// rows as that program did.
inline void StripToOlderFile(db::Connection& old, const QStringList& olderProgram) {
  old.execute(QStringLiteral("drop index ux_tbhuiyuan_hyid"));
  for (const auto& [table, column] : testenv::kIdentityColumns)
    old.execute(QStringLiteral("alter table %1 drop column %2").arg(QLatin1String(table), QLatin1String(column)));
  old.execute(QStringLiteral("drop table tbhyid"));
  old.execute(QStringLiteral("drop table tbjbhy"));
  for (const QString& sql : olderProgram) old.execute(sql);
}

// Makes the open database the file an older program left: no member
// identities and no record of one (the upgrade of the next opening gives
// them). `olderProgram` then writes rows as that program did, and the file
// is opened again as this program opens it.
inline void ReopenAsOlderFile(const QStringList& olderProgram) {
  const QString path = DatabasePath();
  CloseDatabase();
  {
    db::Connection old(path);
    StripToOlderFile(old, olderProgram);
  }
  OpenDatabase();
}

// Makes the open database the file an older program left, as
// ReopenAsOlderFile does, and opens it as the program of commit 08c403c
// did: it numbered the member rows and tied them by their dates
// (testenv::OpenAsTheDateRuleBuildDid), recording no rule. That program
// then posts: `thatBuild` runs this program's postings on the file as it
// left it (the postings write the same rows and ties; the file is opened
// for them as one whose rule is this program's, so nothing checks its ties
// before they run). Then the file is opened as this program opens it.
inline void ReopenAsDateRuleFile(const QStringList& olderProgram, const std::function<void()>& thatBuild = {}) {
  const QString path = DatabasePath();
  CloseDatabase();
  {
    db::Connection old(path);
    StripToOlderFile(old, olderProgram);
    testenv::OpenAsTheDateRuleBuildDid(old);
  }
  if (thatBuild) {
    {
      db::Connection old(path);
      old.execute(QStringLiteral("alter table tbjbhy add column gzbb INTEGER"));
      old.execute(QStringLiteral("update tbjbhy set gzbb = ?"), {cardties::kOlderRowsRule});
    }
    OpenDatabase();
    thatBuild();
    CloseDatabase();
    db::Connection old(path);
    old.execute(QStringLiteral("alter table tbjbhy drop column gzbb"));
  }
  OpenDatabase();
}

// Makes the open database, a file this program opened, one whose older
// rows an earlier rule tied, which kept no record of itself: `earlierRule`
// writes the ties that rule made where they differ. The file is opened
// again as this program opens it.
inline void ReopenAsEarlierRuleFile(const QStringList& earlierRule) {
  const QString path = DatabasePath();
  CloseDatabase();
  {
    db::Connection old(path);
    for (const QString& sql : earlierRule) old.execute(sql);
    old.execute(QStringLiteral("alter table tbjbhy drop column gzbb"));
  }
  OpenDatabase();
}

// Makes the open database, a file this program opened, one whose older
// rows' ties the check of rule `version` left as `earlierRule` writes them
// where they differ, the file recording that version. The file is opened
// again as this program opens it.
inline void ReopenAsCheckedByRule(int version, const QStringList& earlierRule) {
  const QString path = DatabasePath();
  CloseDatabase();
  {
    db::Connection old(path);
    for (const QString& sql : earlierRule) old.execute(sql);
    old.execute(QStringLiteral("update tbjbhy set gzbb = ?"), {version});
  }
  OpenDatabase();
}

// The ways an older program's file comes to this program: opened by it
// first; opened first by the program of commit 08c403c, which tied its rows
// by their dates (ReopenAsDateRuleFile); or tied by this program's rule
// and opened again with no record of the rule (its ties are checked again
// and must stay as they were). `olderProgram` as for ReopenAsOlderFile.
struct OlderFileOpening {
  const char* how;
  std::function<void(const QStringList& olderProgram)> reopen;
};
// The way an older program's file comes to this program after an earlier
// build of it tied the file's rows by a proof that differs: `earlierRule`
// writes the ties that proof made where they differ from this one's, and
// the file keeps no record of the rule.
inline OlderFileOpening TiedFirstByAnEarlierProof(const char* how, const QStringList& earlierRule) {
  return {how, [earlierRule](const QStringList& older) {
            ReopenAsOlderFile(older);
            ReopenAsEarlierRuleFile(earlierRule);
          }};
}

inline std::vector<OlderFileOpening> OlderFileOpenings() {
  return {{"opened here first", [](const QStringList& older) { ReopenAsOlderFile(older); }},
          {"tied by dates first", [](const QStringList& older) { ReopenAsDateRuleFile(older); }},
          TiedFirstByAnEarlierProof("tied here first, the rule not recorded", {})};
}

// The delete of card `kh` as an older program made it: besides the rows
// this program's delete takes, every replacement record onto the number
// went, other cards' too.
inline void OlderProgramDelete(const QString& kh) {
  ASSERT_EQ(DeleteMemberCard(LookedUp(kh)), DeleteResult::Deleted);
  DbConnection().execute(QStringLiteral("delete from tbbkmx where xkh = ?"), {kh});
}

// Makes the open database the file an earlier build of this program left:
// member rows with identities and the ties its postings recorded, but no
// record of which rows the file carried when that build first opened it
// (no tbjbhy), and no tie of a sub-card to a card that came onto its main
// number later. `earlierBuild` then writes rows as that build did (a
// sub-card it left untied: "update tbhuiyuan set zkhyid = null ..."), and
// the file is opened again as this program opens it.
inline void ReopenAsEarlierBuildFile(const QStringList& earlierBuild) {
  const QString path = DatabasePath();
  CloseDatabase();
  {
    db::Connection old(path);
    old.execute(QStringLiteral("drop table tbjbhy"));
    for (const QString& sql : earlierBuild) old.execute(sql);
  }
  OpenDatabase();
}

// A card issued through the card issue's posting, as 添加会员 issues it: its
// 办理日期 (blrq) is the moment that window was opened or a date picked;
// the level is 金卡 unless `m` names one.
inline void Issue(MemberIssue m) {
  if (m.hyjb.isEmpty()) m.hyjb = QStringLiteral("金卡");
  ASSERT_EQ(IssueMemberCard(m), IssueResult::Issued) << m.kh.toStdString();
}

inline void PutStaff(const QString& code, const QString& name) {
  DbConnection().execute(QStringLiteral("insert into tbyuangong (ygbm, ygxm, lxdh) values (?, ?, '')"), {code, name});
}

inline db::Row Member(const QString& kh) {
  return DbConnection().queryOne(QStringLiteral("select * from tbhuiyuan where kh = ?"), {kh});
}

// The number of rows of `from`: a table, optionally followed by its where
// clause ("tbbkmx where xkh = ?").
inline int Count(const QString& from, const QVariantList& params = {}) {
  return int(
      DbConnection().queryOne(QStringLiteral("select count(*) as n from ") + from, params).num(QStringLiteral("n")));
}

// Enters a text into a box: typed key by key when it is plain ASCII, else
// put in at once as an input method does.
inline void Enter(plat::TextBox* box, const QString& text) {
  bool ascii = true;
  for (QChar ch : text) ascii = ascii && ch.unicode() < 128;
  if (ascii)
    testenv::Type(box, text);
  else
    box->setText(text);
}

// Picks the drop-down entry `text` as the operator does (its Click follows).
inline void PickEntry(plat::ComboBox* c, const QString& text) {
  const int i = c->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  c->Pick(i);
}

}  // namespace memberstest
