// The front-desk till, the quick fuel till and the count card: their
// lookups, and the cart's goods entry and line edit, beside raw SQLite
// running the same statements, and their postings beside raw SQLite running
// the same statements in one savepoint (both rolled back after each run).
#include "bench_support.h"
#include "platform/values.h"
#include "goods/fuelprice.h"
#include "members/member_records.h"
#include "platform/testhooks.h"
#include "sales/frm_qiantai.h"
#include "sales/quick_data.h"
#include "sales/salerecord.h"
#include "sales/till_data.h"

namespace {

// Times the till lookups, the cart's goods entry and line edit, and the sale postings, each with
// its raw counterpart run in the same iteration. Lookups pick a different member or goods on each
// iteration by stepping an index as i * 7919 modulo the generated table size, and member() is that
// step for cards. Postings that need a member open a setup transaction, refill the member's
// balance and uses through postingMember, and then post in every iteration. The cart benchmarks
// drive the till window through TillWindow, which keeps the window and its script alive for the
// whole benchmark.
QString member(int i) { return bench::MemberCard(i * 7919 % bench::kMembers); }

// ------------------------------------------------------------------ lookups

void BM_TillMembersByCard(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    // The card is chosen before either side runs, so both look up the same number; limit 2 stops
    // the raw query at a second match.
    const QString kh = member(i++);
    cmp.Ours([&] { benchmark::DoNotOptimize(till::MembersByCard(kh)); });
    cmp.RawQuery("select * from tbhuiyuan where kh = ? limit 2", {kh});
  }
}
STATIONPOS_BENCHMARK(BM_TillMembersByCard);

void BM_TillMembersByMobile(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    // Same stepping as member(), applied to the mobile numbers.
    const QString sj = bench::MemberMobile(i++ * 7919 % bench::kMembers);
    cmp.Ours([&] { benchmark::DoNotOptimize(till::MembersByMobile(sj)); });
    cmp.RawQuery("select * from tbhuiyuan where sj = ? limit 2", {sj});
  }
}
STATIONPOS_BENCHMARK(BM_TillMembersByMobile);

// The day's bill count of a card (kh + blrq), as the daily visit limit
// counts it: cards on days they have bills, spread over the years.
void BM_TillBillsOfCardOnDay(benchmark::State& st) {
  // Read once, outside timing: every bill whose xfh is a multiple of 250, with the first ten
  // characters of blrq, a day such as 2025-03-07.
  const db::Rows sample = DbConnection().query(
      QStringLiteral("select kh, substr(blrq, 1, 10) as day from tbhyxf where xfh % 250 = 0 order by xfh"));
  bench::Compare cmp(st);
  size_t i = 0;
  for (auto _ : st) {
    // Cycles through the sample, reusing a bill after sample.size() runs.
    const db::Row& bill = sample[i++ % sample.size()];
    const QString kh = bill.text(QStringLiteral("kh"));
    // Midnight of the bill's day. The raw side counts the half-open span up to the next midnight,
    // so a bill at 23:59:59 counts and one at the next 00:00:00 does not.
    const QDateTime from(QDate::fromString(bill.text(QStringLiteral("day")), Qt::ISODate), QTime(0, 0));
    int n = 0;
    // The timed closure writes n, and the note after both sides keeps the count of the last card.
    cmp.Ours([&] { n = till::BillsOfCardOnDay(kh, from.date()); });
    cmp.RawQuery("select count(*) as n from tbhyxf where kh = ? and blrq >= ? and blrq < ?",
                 {kh, DateTimeText(from), DateTimeText(from.addDays(1))});
    cmp.Note("bills", n);
  }
}
STATIONPOS_BENCHMARK(BM_TillBillsOfCardOnDay);

void BM_TillGoodsByCode(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString code = bench::GoodsCode(i++ * 7919 % bench::kGoods);
    cmp.Ours([&] { benchmark::DoNotOptimize(till::GoodsByCode(code)); });
    cmp.RawQuery("select * from tbspmc where spbm = ?", {code});
  }
}
STATIONPOS_BENCHMARK(BM_TillGoodsByCode);

void BM_TillLevelByName(benchmark::State& st) {
  bench::Compare cmp(st);
  // The same level name is used in every iteration, so the same row is read each time.
  const QString name = QStringLiteral("金卡");
  for (auto _ : st) {
    cmp.Ours([&] { benchmark::DoNotOptimize(till::LevelByName(name)); });
    cmp.RawQuery("select * from tblev where jnmc = ?", {name});
  }
}
STATIONPOS_BENCHMARK(BM_TillLevelByName);

// The goods picker: every goods (no filter), then one category of stock goods.
void BM_TillPickerGoodsAll(benchmark::State& st) {
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    // An empty filter lists every goods; rows keeps the last size for the note after the loop.
    cmp.Ours([&] { rows = till::PickerGoods({}).size(); });
    cmp.RawQuery("select spbm, spmc, cksj, splb, kcl, hyj from tbspmc");
  }
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_TillPickerGoodsAll);

void BM_TillPickerGoodsFiltered(benchmark::State& st) {
  // On the raw side, splb becomes the category condition and stockOnly becomes cykcsl <> 0.
  till::GoodsFilter f;
  f.splb = QStringLiteral("饮料");
  f.stockOnly = true;
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    cmp.Ours([&] { rows = till::PickerGoods(f).size(); });
    cmp.RawQuery("select spbm, spmc, cksj, splb, kcl, hyj from tbspmc where splb = ? and cykcsl <> 0", {f.splb});
  }
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_TillPickerGoodsFiltered);

void BM_TillPickerGoodsByCode(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    // A fresh filter is built each iteration with only the code set, so no field carries over from
    // the previous run.
    till::GoodsFilter f;
    f.spbm = bench::GoodsCode(i++ * 7919 % bench::kGoods);
    cmp.Ours([&] { benchmark::DoNotOptimize(till::PickerGoods(f)); });
    cmp.RawQuery("select spbm, spmc, cksj, splb, kcl, hyj from tbspmc where spbm = ?", {f.spbm});
  }
}
STATIONPOS_BENCHMARK(BM_TillPickerGoodsByCode);

void BM_TillGoodsCategories(benchmark::State& st) {
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] { benchmark::DoNotOptimize(till::GoodsCategories()); });
    cmp.RawQuery("select distinct splb from tbspmc");
  }
}
STATIONPOS_BENCHMARK(BM_TillGoodsCategories);

// The 20 staff of the generated database.
void BM_TillStaffNames(benchmark::State& st) {
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] { benchmark::DoNotOptimize(till::StaffNames()); });
    cmp.RawQuery("select ygxm from tbyuangong");
  }
}
STATIONPOS_BENCHMARK(BM_TillStaffNames);

void BM_QuickMembersByKey(benchmark::State& st) {
  // The argument is cast straight to the key enum, matching the registration below: 0 card, 1
  // mobile, 2 plate.
  const quick::MemberKey key = quick::MemberKey(st.range(0));
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const int m = i++ * 7919 % bench::kMembers;
    QString text;
    const char* sql = nullptr;
    switch (key) {
      case quick::MemberKey::Card:
        text = bench::MemberCard(m);
        sql = "select * from tbhuiyuan where kh = ? limit 2";
        break;
      case quick::MemberKey::Mobile:
        text = bench::MemberMobile(m);
        // For mobile and plate, the raw statements also require a non-empty column, so members
        // with nothing stored there never match.
        sql = "select * from tbhuiyuan where sj = ? and sj <> '' limit 2";
        break;
      case quick::MemberKey::Plate:
        // A plate is the fixed prefix plus a five-digit number from 10000 to 99999; member 5 gives
        // 10005.
        text = QStringLiteral("京A%1").arg(10000 + m % 90000);
        sql = "select * from tbhuiyuan where cph = ? and cph <> '' limit 2";
        break;
    }
    // The switch fixes text and sql before either side runs, so both query the same key.
    cmp.Ours([&] { benchmark::DoNotOptimize(quick::MembersByKey(key, text)); });
    cmp.RawQuery(sql, {text});
  }
}
// 0 card, 1 mobile, 2 plate.
STATIONPOS_BENCHMARK(BM_QuickMembersByKey)->Arg(0)->Arg(1)->Arg(2);

// A swipe of a mobile number: the card lookup finds nothing, the mobile one
// finds the member.
void BM_QuickSwipedMember(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString sj = bench::MemberMobile(i++ * 7919 % bench::kMembers);
    cmp.Ours([&] { benchmark::DoNotOptimize(quick::SwipedMember(sj)); });
    // Two raw queries, card then mobile, timed together against the one swipe call.
    cmp.Raw([&] {
      bench::RawQuery("select * from tbhuiyuan where kh = ? limit 2", {sj});
      bench::RawQuery("select * from tbhuiyuan where sj = ? and sj <> '' limit 2", {sj});
    });
  }
}
STATIONPOS_BENCHMARK(BM_QuickSwipedMember);

// A swipe of a mobile number that two members share, set up for the run for
// 100 members: the card lookup finds nothing, the mobile one finds both and
// the swipe is refused.
void BM_QuickSwipedSharedMobile(benchmark::State& st) {
  // The setup transaction lives until the function returns and covers the inserts and every
  // iteration.
  db::Transaction setup(DbConnection());
  // Card SHARED followed by m gets the mobile of generated member m * 997. Each of these 100
  // mobiles is then held by two members.
  for (int m = 0; m < 100; ++m)
    DbConnection().execute(QStringLiteral("insert into tbhuiyuan (kh, sj) values (?, ?)"),
                           {QStringLiteral("SHARED%1").arg(m), bench::MemberMobile(m * 997)});
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    // Parsed as (i++ % 100) * 997, so the runs cycle over exactly the 100 shared mobiles; the
    // fourth run (i = 3) uses member 2991's.
    const QString sj = bench::MemberMobile(i++ % 100 * 997);
    cmp.Ours([&] { benchmark::DoNotOptimize(quick::SwipedMember(sj)); });
    cmp.Raw([&] {
      bench::RawQuery("select * from tbhuiyuan where kh = ? limit 2", {sj});
      bench::RawQuery("select * from tbhuiyuan where sj = ? and sj <> '' limit 2", {sj});
    });
  }
}
STATIONPOS_BENCHMARK(BM_QuickSwipedSharedMobile);

// Member prices of 100 fuels for the five levels, set up for the run.
void BM_FuelMemberPrice(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  const char* const levels[] = {"普通卡", "银卡", "金卡", "白金卡", "钻石卡"};
  // 100 fuels times 5 levels gives 500 rows. The codes are those of goods 0, 20, ..., 1980, the
  // level codes are 1 to 5 as text, and the member prices are 7.5, 7.4, 7.3, 7.2 and 7.1.
  for (int g = 0; g < 100; ++g)
    for (int l = 0; l < 5; ++l)
      DbConnection().execute(
          QStringLiteral("insert into tbyhcx (ypbm, ypmc, jbbm, jbmc, hyj) values (?, ?, ?, ?, ?)"),
          {bench::GoodsCode(g * 20), bench::GoodsName(g * 20), QString::number(l + 1),
           QString::fromUtf8(levels[l]), 7.5 - 0.1 * l});
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    // The code reads i before the next line increments it, so run i asks for fuel i % 100 at level
    // i % 5; run 7 asks for goods 140 at the third level.
    const QString code = bench::GoodsCode(i % 100 * 20);
    const QString level = QString::fromUtf8(levels[i++ % 5]);
    cmp.Ours([&] { benchmark::DoNotOptimize(FuelMemberPrice(code, level)); });
    // order by rowid limit 1 takes the first matching row; the setup inserts one row for each code
    // and level pair.
    cmp.RawQuery("select hyj from tbyhcx where ypbm = ? and jbmc = ? order by rowid limit 1", {code, level});
  }
}
STATIONPOS_BENCHMARK(BM_FuelMemberPrice);

// The points of a fill at the quick till by the goods' own rate, read again
// whenever points typed over are taken back by Ctrl+Z: the points rule, then
// the goods' rate by its code.
void BM_QuickSalePoints(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  // Every tbcssz row is switched to points by the goods' own rate, so the goods' rate is read on
  // each run.
  DbConnection().execute(QStringLiteral("update tbcssz set jffs = ?"), {QStringLiteral("按商品积分率")});
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    // Steps through the goods by 37 rather than 7919.
    const QString code = bench::GoodsCode(i++ * 37 % bench::kGoods);
    cmp.Ours([&] { benchmark::DoNotOptimize(quick::ReadSalePoints(QString(), code, 100, 15.5)); });
    cmp.Raw([&] {
      bench::RawQuery("select jffs from tbcssz");
      bench::RawQuery("select jfl, jffs from tbspmc where spbm = ?", {code});
    });
  }
}
STATIONPOS_BENCHMARK(BM_QuickSalePoints);

// ------------------------------------------------------------------ postings

// The member of the postings, with money and uses enough on the card.
db::Row postingMember(int i) {
  // Precondition: called inside a setup transaction, as every caller here is, because it
  // overwrites the stored balance and uses. The row is read back after the update, so it carries
  // ye 100000 and sycs 1000.
  const QString kh = member(i);
  DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = 100000, sycs = 1000 where kh = ?"), {kh});
  return FindMember(kh);
}

// A fixed bill time for the postings that take blrq from the record; the quick sale and count card
// raw steps stamp Now() instead.
const QString kWhen = QStringLiteral("2026-06-01 10:00:00");
const QString kOperator = QStringLiteral("系统管理员");

// A two-line member sale: card part, cash and points, both goods in stock.
void BM_PostMemberSale(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  const db::Row m = postingMember(1);
  // Dereferenced without a check, so the generated member must look up as a card.
  const LookedUpCard card = *LookedUpCard::Of(m);
  const QString& kh = card.Number();
  salerecord::MemberSale s;
  s.xm = m.text(QStringLiteral("xm"));
  s.hyjb = m.text(QStringLiteral("hyjb"));
  s.blrq = kWhen;
  // The 130 total is split into 100 from the card and 30 in cash. The two lines, 2 × 40 and 1 ×
  // 50, also come to 130, and 130 points are given.
  s.zhze = 130;
  s.czk = 100;
  s.xj = 30;
  s.zsjf = 130;
  s.czy = kOperator;
  s.lines = {{bench::GoodsName(1), 2, 40, 100, 80, false, false, QStringLiteral("张三"), 2, {}, 0},
             {bench::GoodsName(2), 1, 50, 100, 50, false, false, {}, 0, {}, 0}};
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] { salerecord::PostMemberSale(card, s); });
    cmp.RawUndone([&] {
      std::vector<bench::Step> steps = {
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select ye, sycs, bxcs from tbhuiyuan where kh = ?", {kh}},
          {"insert into tbhyxf (kh, xm, blrq, hyjb, hkje, xfcs, xjsf, yhksf, xfq, yhje, xfqk, jf, czy, kccs) "
           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {kh, s.xm, s.blrq, s.hyjb, s.czk, 0, s.xj, 0, 0, 0, 0, s.zsjf, s.czy, 0}},
          {"select * from tbhuiyuan where kh = ?", {kh}},
          {"update tbhuiyuan set sycs = ?, ye = ?, xfze = ?, xfcs = ?, jf = ?, xfqk = ?, bz = ? where kh = ?",
           {1000, 99900, 1000, 10, 1000, 0, QString(), kh}},
          {"select * from tbhuiyuan where kh = ?", {kh}}};
      // Each line adds two goods reads, the stock update and the line insert, so two lines add
      // eight steps to the six above.
      for (const salerecord::SaleLine& l : s.lines) {
        steps.push_back({"select splb, cykcsl, kcl from tbspmc where spmc = ?", {l.xfxm}});
        steps.push_back({"select splb, cykcsl, kcl from tbspmc where spmc = ?", {l.xfxm}});
        steps.push_back({"update tbspmc set kcl = ? where spmc = ?", {100, l.xfxm}});
        steps.push_back({"insert into tbxmxsmx (xfh, kh, xm, blrq, xfxm, xmlb, sl, yj, zk, je, hc, zp, jbr1, "
                         "tc1, jbr2, tc2, czy, kckc) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {"999999", kh, s.xm, s.blrq, l.xfxm, "", l.sl, l.yj, l.zk, l.je, 0, 0, l.jbr1, l.tc1,
                          l.jbr2, l.tc2, s.czy, 1}});
      }
      // One points row for the whole bill, written after all the line inserts.
      steps.push_back({"insert into tbjfmx (kh, xm, blrq, bcjf, bz, xfh, czy) values (?, ?, ?, ?, ?, ?, ?)",
                       {kh, s.xm, s.blrq, s.zsjf, salerecord::kSalePoints, "999999", s.czy}});
      bench::RawSteps(steps);
    });
  }
}
STATIONPOS_BENCHMARK(BM_PostMemberSale);

void BM_PostWalkInSale(benchmark::State& st) {
  // No member and no setup transaction: the whole 130 is cash, and the raw bill goes into tbskxf.
  salerecord::WalkInSale s;
  s.xm = QStringLiteral("散客");
  s.blrq = kWhen;
  s.xj = 130;
  s.czy = kOperator;
  s.lines = {{bench::GoodsName(1), 2, 40, 100, 80, false, false, {}, 0, {}, 0},
             {bench::GoodsName(2), 1, 50, 100, 50, false, false, {}, 0, {}, 0}};
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] { benchmark::DoNotOptimize(salerecord::PostWalkInSale(s)); });
    cmp.RawUndone([&] {
      std::vector<bench::Step> steps = {
          {"insert into tbskxf (xm, blrq, xjsf, yhksf, xfq, yhje, czy) values (?, ?, ?, ?, ?, ?, ?)",
           {s.xm, s.blrq, s.xj, 0, 0, 0, s.czy}}};
      for (const salerecord::SaleLine& l : s.lines) {
        steps.push_back({"select splb, cykcsl, kcl from tbspmc where spmc = ?", {l.xfxm}});
        steps.push_back({"select splb, cykcsl, kcl from tbspmc where spmc = ?", {l.xfxm}});
        steps.push_back({"update tbspmc set kcl = ? where spmc = ?", {100, l.xfxm}});
        // The walk-in line insert writes an empty kh literal instead of binding a card.
        steps.push_back({"insert into tbxmxsmx (xfh, kh, xm, blrq, xfxm, xmlb, sl, yj, zk, je, zp, jbr1, "
                         "tc1, jbr2, tc2, czy, kckc) values (?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {"999999", s.xm, s.blrq, l.xfxm, "", l.sl, l.yj, l.zk, l.je, 0, l.jbr1, l.tc1,
                          l.jbr2, l.tc2, s.czy, 1}});
      }
      bench::RawSteps(steps);
    });
  }
}
STATIONPOS_BENCHMARK(BM_PostWalkInSale);

// A quick fuel sale of 30 litres paid from the card.
void BM_PostQuickSale(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  const db::Row m = postingMember(2);
  const LookedUpCard member = *LookedUpCard::Of(m);
  const QString& kh = member.Number();
  salerecord::QuickSale s;
  s.xm = m.text(QStringLiteral("xm"));
  s.hyjb = m.text(QStringLiteral("hyjb"));
  s.cph = m.text(QStringLiteral("cph"));
  s.spmc = bench::GoodsName(0);
  s.splb = QStringLiteral("汽油");
  // 30 litres at 7.8 with a discount of 95 is 234 × 0.95 = 222.3 paid from the card. The 222
  // points are its whole part, and the raw update writes the balance 100000 less 222.3, which is
  // 99777.7.
  s.yj = 7.8;
  s.zk = 95;
  s.litres = 30;
  s.card = 222.3;
  s.points = 222;
  s.czy = kOperator;
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] { salerecord::PostQuickSale(member, s); });
    cmp.RawUndone([&] {
      // The time is read inside the raw closure, so formatting it is timed along with the steps.
      const QString now = DateTimeText(Now());
      bench::RawSteps({
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select * from tbhuiyuan where kh = ?", {kh}},
          {"select * from tblev where jnmc = ?", {s.hyjb}},
          {"select zcl from tbspmc where spmc = ?", {s.spmc}},
          {"select * from tbhuiyuan where kh = ?", {kh}},
          {"update tbhuiyuan set ye = ?, xfze = ?, xfcs = ?, jf = ?, xfqk = ? where kh = ?",
           {99777.7, 1000, 30, 1000, 0, kh}},
          {"select * from tbhuiyuan where kh = ?", {kh}},
          {"insert into tbhyxf (kh, xm, blrq, hyjb, hkje, xfcs, xjsf, xfqk, jf, zcje, czy, kccs) "
           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {kh, s.xm, now, s.hyjb, s.card, s.cph, 0, 0, s.points, 0, s.czy, 0}},
          {"select splb, cykcsl, kcl from tbspmc where spmc = ?", {s.spmc}},
          {"update tbspmc set kcl = ? where spmc = ?", {100, s.spmc}},
          {"insert into tbxmxsmx (xfh, kh, xm, blrq, xfxm, xmlb, sl, yj, zk, je, czy, kckc) "
           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {"999999", kh, s.xm, now, s.spmc, s.splb, s.litres, s.yj, s.zk, s.card, s.czy, 1}},
          {"insert into tbjfmx (kh, xm, blrq, bcjf, bz, xfh, czy, dhsp) values (?, ?, ?, ?, ?, ?, ?, ?)",
           {kh, s.xm, now, s.points, salerecord::kSalePoints, "999999", s.czy, s.spmc}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_PostQuickSale);

// ------------------------------------------------------------------ the cart

// 前台收银 open for a walk-in, its boxes answered by a script.
class TillWindow {
public:
  // The script is installed before the window is fetched and shown, so it is in place for anything
  // the window asks while it opens.
  TillWindow() {
    plat::InstallTestScript(&script);
    w = plat::Get<frm_qiantai>();
    w->Show();
    bench::Pump();
  }
  // Teardown runs in reverse order: the window is unloaded and its events pumped while the script
  // is still installed, and only then is the script removed.
  ~TillWindow() {
    w->Unload();
    bench::Pump();
    plat::InstallTestScript(nullptr);
  }
  // Not copyable, because a copy would unload the same window and remove the script a second time.
  TillWindow(const TillWindow&) = delete;
  TillWindow& operator=(const TillWindow&) = delete;
  // Enter in 快速添加商品 with `code` typed.
  void quickAdd(const QString& code) {
    w->Tex_kstj->setText(code);
    // 13 is the carriage-return key code, the Enter that adds the line.
    int key = 13;
    w->Tex_kstj_KeyPress(key);
  }
  // Handed to the platform by address in the constructor and removed only in the destructor, so it
  // stays installed for the wrapper's whole life.
  plat::TestScript script;
  frm_qiantai* w = nullptr;
};

// 快速添加商品, Enter: the goods read by its code and added as a cart line,
// the seller lists built again from the staff.
void BM_TillQuickAddLine(benchmark::State& st) {
  TillWindow till;
  plat::Grid* g = till.w->VSFlexGrid1;
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString code = bench::GoodsCode(i++ * 7919 % bench::kGoods);
    cmp.Ours([&] { till.quickAdd(code); });
    // One fixed row plus the new line makes 2; any other count means no line was added.
    if (g->Rows() != 2) st.SkipWithError("no line added");
    // Trimmed back to the header row outside the timed closure, so each iteration adds into an
    // empty cart and the grid never grows.
    g->setRows(1);
    cmp.Raw([&] {
      bench::RawQuery("select * from tbspmc where spbm = ?", {code});
      // The staff are read in rowid order for the seller lists rebuilt on each add.
      bench::RawQuery("select ygxm from tbyuangong order by rowid");
    });
  }
}
STATIONPOS_BENCHMARK(BM_TillQuickAddLine);

// A 数量 typed into a cart line and its edit ended: the rounding mode and
// the goods' commission read, the line's amount worked out again.
void BM_TillCartLineEdit(benchmark::State& st) {
  TillWindow till;
  // A single cart line is added once, before timing, for the quantity edits to work on.
  const QString code = bench::GoodsCode(17);
  till.quickAdd(code);
  // The edits go into the quantity column, and the closure is the raw counterpart of one edit.
  bench::CompareLineEdits(st, till.w->VSFlexGrid1, frm_qiantai::ColQty, [&] {
    bench::RawQuery("select ysfs from tbcssz");
    bench::RawQuery("select tcms, ticheng, cbj, kcb from tbspmc where spbm = ?", {code});
  });
  // If the script's boxes list is not empty after the edits, the run is reported as refused.
  if (!till.script.boxes.empty()) st.SkipWithError("refused");
}
STATIONPOS_BENCHMARK(BM_TillCartLineEdit);

// A count-card swipe: the member's level names the count item.
void BM_PostCountCardUse(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  const db::Row m = postingMember(3);
  const LookedUpCard card = *LookedUpCard::Of(m);
  const QString& kh = card.Number();
  const QString hyjb = m.text(QStringLiteral("hyjb"));
  const QString item = bench::GoodsName(8);
  // Sets the member's level to name goods 8, so the swipe has a count item to post.
  DbConnection().execute(QStringLiteral("update tblev set dyxm = ? where jnmc = ?"), {item, hyjb});
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      // Only the Posted outcome counts; any other outcome is reported as an error.
      if (salerecord::PostCountCardUse(card, kOperator).outcome != salerecord::CountOutcome::Posted)
        st.SkipWithError("not posted");
    });
    cmp.RawUndone([&] {
      // In the raw update, sycs 999 is one use taken from the refilled 1000.
      const QString now = DateTimeText(Now());
      const QString xm = m.text(QStringLiteral("xm"));
      bench::RawSteps({
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select * from tbhuiyuan where kh = ?", {kh}},
          {"select * from tblev where jnmc = ?", {hyjb}},
          {"select splb, cykcsl, kcl from tbspmc where spmc = ?", {item}},
          {"select * from tblev where jnmc = ?", {hyjb}},
          {"select spmc, splb, cksj from tbspmc where spmc = ?", {item}},
          {"select ckskjf from tbcssz", {}},
          {"insert into tbhyxf (kh, xm, blrq, hyjb, xfcs, czy, kccs) values (?, ?, ?, ?, ?, ?, ?)",
           {kh, xm, now, hyjb, 1, kOperator, 1}},
          {"insert into tbxmxsmx (xfh, kh, xm, blrq, xfxm, xmlb, sl, yj, zk, je, hc, czy, kckc) "
           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {"999999", kh, xm, now, item, QStringLiteral("洗车"), 1, 10, 100, 0, 1, kOperator, 0}},
          {"insert into tbjfmx (kh, xm, blrq, bcjf, bz, xfh, czy) values (?, ?, ?, ?, ?, ?, ?)",
           {kh, xm, now, 0, salerecord::kCountPoints, "999999", kOperator}},
          {"select * from tbhuiyuan where kh = ?", {kh}},
          {"update tbhuiyuan set xfcs = ?, jf = ?, sycs = ? where kh = ?", {11, 1000, 999, kh}},
          {"select * from tbhuiyuan where kh = ?", {kh}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_PostCountCardUse);

}  // namespace
