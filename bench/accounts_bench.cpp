// The card account services: their lookups and lists beside raw SQLite
// running the same statement, and their postings beside raw SQLite running
// the same statements in one savepoint (both rolled back after each run).
// The card replacement and return rename the card number in eight or nine
// tables, the 1,000,000 bill lines among them.
#include "accounts/card_moves.h"
#include "accounts/loss.h"
#include "accounts/payoff.h"
#include "accounts/points.h"
#include "accounts/recharge.h"
#include "accounts/subcards.h"
#include "bench_support.h"
#include "platform/values.h"
#include "members/member_records.h"

namespace {

QString member(int i) { return bench::MemberCard(i * 7919 % bench::kMembers); }

// kWhen and kWhenText are the same moment: the services take the QDateTime and the raw steps bind
// the text, so both sides write the same blrq.
const QDateTime kWhen(QDate(2026, 6, 1), QTime(10, 0));
const QString kWhenText = QStringLiteral("2026-06-01 10:00:00");
const QString kOperator = QStringLiteral("系统管理员");

// Card kh made ready for the postings: no credit, not lost, money and points.
db::Row readyMember(const QString& kh) {
  // Credit is cleared so the recharge passes CreditOwedRefusal, and biaozhi is emptied so the card
  // is not lost. The raw steps' hard-coded results are built from the ye of 1000 and jf of 5000
  // set here.
  DbConnection().execute(
      QStringLiteral("update tbhuiyuan set qk = 0, xfqk = 0, biaozhi = '', ye = 1000, jf = 5000, mm = '' where kh = ?"),
      {kh});
  // The member is read again after the update, so the returned row carries the ready figures that
  // LookedUpCard::Of is built from.
  return FindMember(kh);
}

// The card's recharge journal in the order it was written, which the last
// recharge still standing is read from.
const char* const kStandingRecharges =
    "select rowid as id, jfje, zsje, qfje, gkje, gkcs, jbr1, tc1, jbr2, tc2, qecj from tbczmx "
    "where kh = ? order by rowid";

// The statements of a recharge posting onto card kh in raw SQLite: the card
// re-read, the last recharge read where a correction asks for it, the member
// row with its new figures, the journal row and the points row.
void rawRecharge(const QString& kh, const QString& xm, const RechargeEntry& r, bool correction,
                 const QVariantList& member, double gkje, double gkcs) {
  // The first two steps mirror the posting's re-reads: the check that the card is still the one
  // looked up, then the full member row. Reading at most two rows is enough to tell one holder
  // from several.
  std::vector<bench::Step> steps = {
      {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
      {"select * from tbhuiyuan where kh = ?", {kh}},
  };
  // Only a correction reads the journal, because only a correction looks for the recharge it takes
  // back whole.
  if (correction)
    steps.push_back({kStandingRecharges, {kh}});
  // The level goes first, then the caller's five member figures (ye, sycs, jf, qk, bxcs), then kh,
  // in the order of the update's placeholders.
  QVariantList update{r.hyjb};
  update << member << kh;
  steps.push_back({"update tbhuiyuan set hyjb = ?, ye = ?, sycs = ?, jf = ?, qk = ?, bxcs = ? where kh = ?", update});
  // The raw journal row books no credit and no sellers. gkje and gkcs come from the caller, so a
  // correction books minus those of its recharge, and qecj 1 marks the whole take-back.
  steps.push_back({"insert into tbczmx (kh,xm,hyjb,blrq,jfje,zsje,gkje,gkcs,qfje,fkfs,jbr1,tc1,jbr2,tc2,czy,qecj) "
                   "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   {kh, xm, r.hyjb, kWhenText, r.jfje, r.zsje, gkje, gkcs, 0, r.fkfs, "", 0, "", 0, r.czy,
                    correction ? 1 : 0}});
  // The points row books the bonus points zsjf with 充值积分 as its note.
  steps.push_back({"insert into tbjfmx (kh,xm,blrq,bcjf,czy,bz) values (?,?,?,?,?,?)",
                   {kh, xm, kWhenText, r.zsjf, r.czy, QStringLiteral("充值积分")}});
  bench::RawSteps(steps);
}

// ------------------------------------------------------------------ lookups

void BM_RechargeCardRefusal(benchmark::State& st) {
  // i advances on each iteration, so every iteration looks up another card, in both the service
  // call and the raw read.
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString kh = member(i++);
    cmp.Ours([&] { benchmark::DoNotOptimize(RechargeCardRefusal(kh)); });
    cmp.RawQuery("select * from tbhuiyuan where kh = ?", {kh});
  }
}
STATIONPOS_BENCHMARK(BM_RechargeCardRefusal);

void BM_CheckCardAndPassword(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString kh = member(i++);
    db::Row m;
    // m receives the member row the check reads. On the raw side an existence read comes before
    // the full-row read.
    cmp.Ours([&] { benchmark::DoNotOptimize(CheckCardAndPassword(kh, QString(), &m)); });
    cmp.Raw([&] {
      bench::RawQuery("select kh from tbhuiyuan where kh = ? limit 2", {kh});
      bench::RawQuery("select * from tbhuiyuan where kh = ? limit 2", {kh});
    });
  }
}
STATIONPOS_BENCHMARK(BM_CheckCardAndPassword);

void BM_VerifyCardAndPassword(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString kh = member(i++);
    cmp.Ours([&] { benchmark::DoNotOptimize(VerifyCardAndPassword(kh, QString())); });
    // The raw counterpart of the verification is a single read of the member row.
    cmp.RawQuery("select * from tbhuiyuan where kh = ? limit 2", {kh});
  }
}
STATIONPOS_BENCHMARK(BM_VerifyCardAndPassword);

// The recharge a correction may take back whole: the latest still standing
// of the card's journal, read by the card number's index.
void BM_LastRecharge(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString kh = member(i++);
    // The raw side runs the same ordered journal read over the card's rows that LastRecharge is
    // compared with.
    cmp.Ours([&] { benchmark::DoNotOptimize(LastRecharge(DbConnection(), kh)); });
    cmp.RawQuery(kStandingRecharges, {kh});
  }
}
STATIONPOS_BENCHMARK(BM_LastRecharge);

// ------------------------------------------------------------------ lists

// Every 50th member made a sub-card of the member before it, for the run.
void makeSubCards() {
  // Each row whose rowid is a multiple of 50 takes the number of the row one rowid before it. For
  // example, rowid 100 takes row 99's kh. Only zkkh is set, which is all the sub-card list filters
  // on.
  DbConnection().execute(QStringLiteral(
      "update tbhuiyuan set zkkh = (select p.kh from tbhuiyuan p where p.rowid = tbhuiyuan.rowid - 1) "
      "where rowid % 50 = 0"));
}

// The sub-cards issued in a year (about 250 of 12,500 members).
void BM_QuerySubCards(benchmark::State& st) {
  // setup is never committed, so the sub-cards made here exist only for this benchmark.
  db::Transaction setup(DbConnection());
  makeSubCards();
  SubCardQuery q;
  // The range runs to the year's last second, because the query includes both ends.
  q.from = QDateTime(QDate(2022, 1, 1), QTime(0, 0));
  q.to = QDateTime(QDate(2022, 12, 31), QTime(23, 59, 59));
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    cmp.Ours([&] { rows = QuerySubCards(q).size(); });
    // The raw statement binds the same range as text through DateTimeText, and keeps only rows
    // with zkkh not empty.
    cmp.RawQuery(
        "select rowid as jrowid, * from tbhuiyuan where blrq between ? and ? and zkkh <> '' order by rowid",
        {DateTimeText(q.from), DateTimeText(q.to)});
  }
  // The note records the row count of the last run.
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_QuerySubCards);

// 200 allocation records of one main card to its four sub-cards.
void BM_AllocationRecords(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  // The main card is member 5000. Record i goes to sub-card 5001 + i % 4 with amount 10 + i. For
  // example, i = 5 goes to 5002 with 15, so the amounts run from 10 to 209.
  const QString zkkh = bench::MemberCard(5000);
  for (int i = 0; i < 200; ++i)
    DbConnection().execute(
        QStringLiteral("insert into tbfpjl (zkkh, zkxm, zkh, xm, blrq, fpje) values (?, ?, ?, ?, ?, ?)"),
        {zkkh, bench::MemberName(5000), bench::MemberCard(5001 + i % 4), bench::MemberName(5001 + i % 4),
         kWhenText, 10 + i});
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    cmp.Ours([&] { rows = AllocationRecords(zkkh).size(); });
    cmp.RawQuery("select f.rowid as jrowid, f.*, coalesce(h.jzrq, '') as yxq from tbfpjl f "
                 "left join tbhuiyuan h on h.kh = f.zkh where f.zkkh = ? order by f.rowid",
                 {zkkh});
  }
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_AllocationRecords);

// ------------------------------------------------------------------ postings

void BM_PostRecharge(benchmark::State& st) {
  // The setup transaction holds readyMember's changes for the whole benchmark.
  db::Transaction setup(DbConnection());
  const db::Row m = readyMember(member(11));
  // LookedUpCard::Of is dereferenced at once, so the ready row must make a looked-up card.
  const LookedUpCard card = *LookedUpCard::Of(m);
  const QString& kh = card.Number();
  RechargeEntry r;
  r.hyjb = m.text(QStringLiteral("hyjb"));
  r.blrq = kWhen;
  r.jfje = 500;
  r.zsje = 50;
  r.zsjf = 100;
  r.fkfs = QStringLiteral("现金");
  r.czy = kOperator;
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      // A refusal marks the run as failed, so that a posting that wrote nothing is not timed as if
      // it had.
      if (!PostRecharge(card, r).refusal.isEmpty()) st.SkipWithError("refused");
    });
    // The raw figures follow from readyMember: ye 1000 + 500 + 50 = 1550, jf 5000 + 100 = 5100,
    // with qk and bxcs 0 and no card price or uses.
    cmp.RawUndone([&] { rawRecharge(kh, m.text(QStringLiteral("xm")), r, false, {1550, 0, 5100, 0, 0}, 0, 0); });
  }
}
STATIONPOS_BENCHMARK(BM_PostRecharge);

// A recharge of 500 + 50 (card price 20, 5 uses) taken back whole.
void BM_PostRechargeCorrection(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  const db::Row m = readyMember(member(13));
  const LookedUpCard card = *LookedUpCard::Of(m);
  const QString& kh = card.Number();
  const QString xm = m.text(QStringLiteral("xm"));
  RechargeEntry r;
  r.hyjb = m.text(QStringLiteral("hyjb"));
  r.blrq = kWhen;
  r.jfje = 500;
  r.zsje = 50;
  r.gkje = 20;
  r.gkcs = 5;
  r.fkfs = QStringLiteral("现金");
  r.czy = kOperator;
  // The recharge to take back is posted once, before timing. Each timed correction is undone, so
  // that recharge is still standing for the next run.
  if (!PostRecharge(card, r).refusal.isEmpty()) st.SkipWithError("the recharge to take back was refused");
  // after is read once the recharge is posted, so the raw correction subtracts from the raised
  // balance and uses.
  const db::Row after = FindMember(kh);
  // Paid and bonus are exactly minus the recharge's figures, and the credit stays 0. With qk 0,
  // the credit owed back is the smaller of 0 and 0, which is 0, so RechargeTakenBackWhole finds
  // the recharge.
  r.jfje = -500;
  r.zsje = -50;
  // As the window shows it: the recharge just booked, taken back whole.
  r.takesBackWhole = RechargeRowId(LastRecharge(DbConnection(), kh).value());
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (!PostRecharge(card, r).refusal.isEmpty()) st.SkipWithError("refused");
    });
    cmp.RawUndone([&] {
      // The raw correction subtracts 500 + 50 from ye and 5 from sycs. It leaves jf as it is
      // because zsjf stays 0, and books -20 and -5, the recharge's card price and uses negated.
      rawRecharge(kh, xm, r, true,
                  {after.num(QStringLiteral("ye")) - 550, after.num(QStringLiteral("sycs")) - 5,
                   after.num(QStringLiteral("jf")), 0, 0},
                  -20, -5);
    });
  }
}
STATIONPOS_BENCHMARK(BM_PostRechargeCorrection);

void BM_PostPointsDeduction(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  const db::Row m = readyMember(member(12));
  const LookedUpCard card = *LookedUpCard::Of(m);
  const QString& kh = card.Number();
  PointsDeductionEntry d;
  d.blrq = kWhen;
  // 1000 points are taken and 10 is paid back to the card. The raw figures are jf 5000 - 1000 =
  // 4000 and ye 1000 + 10 = 1010.
  d.points = 1000;
  d.cashBack = 10;
  d.mode = kCashBackToCard;
  d.czy = kOperator;
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (!PostPointsDeduction(card, d).refusal.isEmpty()) st.SkipWithError("refused");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select * from tbhuiyuan where kh = ?", {kh}},
          {"insert into tbjfmx (kh,xm,blrq,bcjf,bz,fxje,fxfs,dhsp,czy) values (?,?,?,?,?,?,?,?,?)",
           {kh, m.text(QStringLiteral("xm")), kWhenText, d.points, QStringLiteral("积分扣减"), d.cashBack, d.mode, "",
            d.czy}},
          {"update tbhuiyuan set jf = ?, ye = ? where kh = ?", {4000, 1010, kh}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_PostPointsDeduction);

void BM_PostLossChange(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  // This uses the same member as the correction benchmark, and readyMember resets it first. Here
  // it clears biaozhi, so the card can be reported lost.
  const db::Row m = readyMember(member(13));
  const LookedUpCard card = *LookedUpCard::Of(m);
  const QString& kh = card.Number();
  LossEntry e;
  e.change = LossChange::ReportLoss;
  e.blrq = kWhen;
  e.jbr = QStringLiteral("张三");
  e.czy = kOperator;
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (!PostLossChange(card, e).isEmpty()) st.SkipWithError("refused");
    });
    cmp.RawUndone([&] {
      // The raw side checks the card, writes the tbgjmx row marked 挂失 and sets biaozhi to "1".
      bench::RawSteps({
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select kh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select * from tbhuiyuan where kh = ? limit 2", {kh}},
          {"insert into tbgjmx (kh,xm,blrq,jbr,lb,czy) values (?,?,?,?,?,?)",
           {kh, m.text(QStringLiteral("xm")), kWhenText, e.jbr, QStringLiteral("挂失"), e.czy}},
          {"update tbhuiyuan set biaozhi = ? where kh = ?", {"1", kh}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_PostLossChange);

void BM_PostPayoff(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  const db::Row m = readyMember(member(14));
  const LookedUpCard card = *LookedUpCard::Of(m);
  const QString& kh = card.Number();
  PayoffEntry p;
  p.kind = CreditKind::CardIssue;
  // The issue credit of 120 must be set after readyMember, which clears qk, so the payoff has a
  // debt to pay.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set qk = 120 where kh = ?"), {kh});
  p.blrq = kWhen;
  p.amount = 120;
  p.fkfs = QStringLiteral("现金");
  p.toCard = true;
  p.czy = kOperator;
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (!PostPayoff(card, p).refusal.isEmpty()) st.SkipWithError("refused");
    });
    cmp.RawUndone([&] {
      // The raw payoff of 120 onto the card sets qk to 0 and ye to 1000 + 120 = 1120.
      bench::RawSteps({
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select * from tbhuiyuan where kh = ?", {kh}},
          {"update tbhuiyuan set qk = 0, ye = ? where kh = ?", {1120, kh}},
          {"insert into tbbjmx (kh,xm,hyjb,blrq,bjje,fkfs,bjbz,czy,bz) values (?,?,?,?,?,?,?,?,?)",
           {kh, m.text(QStringLiteral("xm")), m.text(QStringLiteral("hyjb")), kWhenText, p.amount, p.fkfs,
            QStringLiteral("办卡充值欠费补交"), p.czy, ""}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_PostPayoff);

// The raw renames of a card over the tables a move carries.
std::vector<bench::Step> renameSteps(const QString& from, const QString& to, bool withReplacements) {
  // These are the eight card-number columns renamed on every move. A return also renames
  // tbbkmx.xkh, making nine.
  static const char* const renames[] = {
      "update tbhuiyuan set kh = ? where kh = ?", "update tbbkjl set kh = ? where kh = ?",
      "update tbjfmx set kh = ? where kh = ?",    "update tbhyxf set kh = ? where kh = ?",
      "update tbxmxsmx set kh = ? where kh = ?",  "update tbczmx set kh = ? where kh = ?",
      "update tbgjmx set kh = ? where kh = ?",    "update tbbjmx set kh = ? where kh = ?"};
  std::vector<bench::Step> steps;
  // Each rename binds the new number first and the old one second, matching set kh = ? where kh =
  // ?.
  for (const char* sql : renames) steps.push_back({sql, {to, from}});
  if (withReplacements) steps.push_back({"update tbbkmx set xkh = ? where xkh = ?", {to, from}});
  return steps;
}

// The card of one of the earliest members (the most bills and lines) moved
// to a new number.
void BM_ReplaceCard(benchmark::State& st) {
  db::Row m;
  // There is no setup transaction here: each timed run is undone, so card 3 keeps its number and
  // its bill lines between runs.
  const LookedUpCard card = *LookUpMemberCard(DbConnection(), bench::MemberCard(3), &m);
  const QString& kh = card.Number();
  CardReplacement r;
  // The new number is the old one with "NEW" in front. The raw steps read it as the number to be
  // checked before the rename.
  r.xkh = QStringLiteral("NEW") + kh;
  r.blrq = kWhen;
  r.bkf = 10;
  r.fkfs = QStringLiteral("现金");
  r.czy = kOperator;
  // The bill lines held by the card are counted once, before timing, and noted as the size of the
  // tbxmxsmx rename.
  const int lines = bench::RawQuery("select rowid from tbxmxsmx where kh = ?", {kh});
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (ReplaceCard(card, r) != ReplaceResult::Replaced) st.SkipWithError("not replaced");
    });
    cmp.RawUndone([&] {
      std::vector<bench::Step> steps = {
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select kh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select kh from tbhuiyuan where kh = ? limit 2", {r.xkh}},
          {"select xm, hyjb from tbhuiyuan where kh = ?", {kh}}};
      for (bench::Step& s : renameSteps(kh, r.xkh, false)) steps.push_back(std::move(s));
      steps.push_back({"insert into tbbkmx (xkh,xm,hyjb,kh,blrq,bkf,fkfs,czy) values (?,?,?,?,?,?,?,?)",
                       {r.xkh, m.text(QStringLiteral("xm")), m.text(QStringLiteral("hyjb")), kh, kWhenText,
                        r.bkf, r.fkfs, r.czy}});
      // The sub-cards waiting for the new number.
      steps.push_back({"update tbhuiyuan set zkhyid = ? where zkkh = ? and zkhyid is null and hyid <> ? and "
                       "hyid > (select coalesce(max(hyid), 0) from tbjbhy)",
                       {card.Identity(), r.xkh, card.Identity()}});
      bench::RawSteps(steps);
    });
  }
  cmp.Note("lines", lines);
}
STATIONPOS_BENCHMARK(BM_ReplaceCard);

void BM_ReturnCard(benchmark::State& st) {
  db::Row m;
  const LookedUpCard card = *LookUpMemberCard(DbConnection(), bench::MemberCard(4), &m);
  const QString& kh = card.Number();
  CardReturn r;
  r.blrq = kWhen;
  r.thje = 50;
  r.czy = kOperator;
  // The retired number is worked out once, and the raw steps rename the card to it just as the
  // return does.
  const QString retired = RetiredCardNumber(kh);
  const int lines = bench::RawQuery("select rowid from tbxmxsmx where kh = ?", {kh});
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (ReturnCard(card, r) != ReturnResult::Returned) st.SkipWithError("not returned");
    });
    cmp.RawUndone([&] {
      std::vector<bench::Step> steps = {
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select kh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select kh from tbhuiyuan where kh = ? limit 2", {retired}},
          {"select xm, sj, hyjb, hyid, ye, yj from tbhuiyuan where kh = ?", {kh}}};
      // Passing true adds the tbbkmx.xkh rename, making nine tables.
      for (bench::Step& s : renameSteps(kh, retired, true)) steps.push_back(std::move(s));
      steps.push_back({"insert into tbtkmx (kh,xm,sj,hyjb,blrq,thje,czy) values (?,?,?,?,?,?,?)",
                       {retired, m.text(QStringLiteral("xm")), m.text(QStringLiteral("sj")),
                        m.text(QStringLiteral("hyjb")), kWhenText, r.thje, r.czy}});
      // The sub-cards waiting for the retired number.
      steps.push_back({"update tbhuiyuan set zkhyid = ? where zkkh = ? and zkhyid is null and hyid <> ? and "
                       "hyid > (select coalesce(max(hyid), 0) from tbjbhy)",
                       {card.Identity(), retired, card.Identity()}});
      bench::RawSteps(steps);
    });
  }
  cmp.Note("lines", lines);
}
STATIONPOS_BENCHMARK(BM_ReturnCard);

// An allocation of 100 from member 15 to its sub-card, member 16, tied to
// its main card's row as this program issues it.
void BM_AllocateToSubCard(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  const db::Row main = readyMember(member(15));
  readyMember(member(16));
  const QString zkkh = main.text(QStringLiteral("kh"));
  const QString zkh = member(16);
  // The sub-card is tied by zkkh and by zkhyid, the main card's hyid, as this program issues it. A
  // Null zkhyid would draw the UntiedSubCard refusal.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set zkkh = ?, zkhyid = ? where kh = ?"),
                         {zkkh, main.value(QStringLiteral("hyid")), zkh});
  db::Row sub;
  const LookedUpCard mainCard = *LookedUpCard::Of(main);
  const LookedUpCard subCard = *LookUpMemberCard(DbConnection(), zkh, &sub);
  Allocation a;
  a.amount = 100;
  a.at = kWhen;
  // The raw figures follow from readyMember's ye of 1000: the main card keeps 1000 - 100 = 900 and
  // the sub-card gets 1000 + 100 = 1100.
  const std::vector<bench::Step> steps = {
      {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {zkh}},
      {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {zkkh}},
      {"select kh, xm, ye, hyid, zkhyid from tbhuiyuan where kh = ?", {zkkh}},
      {"select kh, xm, ye, hyid, zkhyid from tbhuiyuan where kh = ?", {zkh}},
      {"update tbhuiyuan set ye = ? where kh = ?", {900, zkkh}},
      {"update tbhuiyuan set ye = ? where kh = ?", {1100, zkh}},
      {"insert into tbfpjl (zkkh,zkxm,zkh,xm,blrq,fpje,zkhyid,hyid) values (?,?,?,?,?,?,?,?)",
       {zkkh, main.text(QStringLiteral("xm")), zkh, sub.text(QStringLiteral("xm")), kWhenText, a.amount,
        main.value(QStringLiteral("hyid")), sub.value(QStringLiteral("hyid"))}}};
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      // Each run is undone, so both balances are back at 1000 before the next allocation.
      if (AllocateToSubCard(mainCard, subCard, a) != AllocationResult::Allocated) st.SkipWithError("not allocated");
    });
    cmp.RawUndone([&] { bench::RawSteps(steps); });
  }
}

STATIONPOS_BENCHMARK(BM_AllocateToSubCard);

void BM_UndoAllocation(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  const db::Row main = readyMember(member(17));
  const db::Row sub = readyMember(member(18));
  const QString zkkh = main.text(QStringLiteral("kh"));
  const QString zkh = sub.text(QStringLiteral("kh"));
  DbConnection().execute(QStringLiteral("update tbhuiyuan set zkkh = ?, zkhyid = ? where kh = ?"),
                         {zkkh, main.value(QStringLiteral("hyid")), zkh});
  Allocation a;
  a.amount = 100;
  a.at = kWhen;
  // One allocation is made in setup, so a record exists for every timed undo. Each undo is rolled
  // back, so the record comes back.
  if (AllocateToSubCard(*LookedUpCard::Of(main), *LookedUpCard::Of(sub), a) != AllocationResult::Allocated)
    st.SkipWithError("not allocated");
  // The records come in rowid order, so back() is the allocation just made.
  const db::Row rec = AllocationRecords(zkkh).back();
  AllocationUndo u;
  // blrq and fpje are kept as the listed texts, which UndoAllocation compares exactly before it
  // undoes anything.
  u.id = qint64(rec.num(QStringLiteral("jrowid")));
  u.zkh = zkh;
  u.blrq = rec.text(QStringLiteral("blrq"));
  u.fpje = rec.text(QStringLiteral("fpje"));
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (UndoAllocation(u) != UndoResult::Undone) st.SkipWithError("not undone");
    });
    cmp.RawUndone([&] {
      // The raw undo gives 100 back to each side: the main card's 900 + 100 and the sub-card's
      // 1100 - 100 both make 1000.
      bench::RawSteps({
          {"select zkkh, zkh, blrq, fpje, zkhyid, hyid from tbfpjl where rowid = ?", {u.id}},
          {"select kh, xm, ye, hyid, zkhyid from tbhuiyuan where kh = ?", {zkkh}},
          {"select kh, xm, ye, hyid, zkhyid from tbhuiyuan where kh = ?", {zkh}},
          {"delete from tbfpjl where rowid = ?", {u.id}},
          {"update tbhuiyuan set ye = ? where kh = ?", {1000, zkkh}},
          {"update tbhuiyuan set ye = ? where kh = ?", {1000, zkh}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_UndoAllocation);

}  // namespace
