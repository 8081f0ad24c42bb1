/*
 * Builds a synthetic station database once and hands benchmarks the helpers to time the program
 * against plain SQL. ProgramFolderWithData reuses a temp-folder file whose bench_info version
 * matches kDataVersion; otherwise generate writes a fresh ".part" file, where fillTables and then
 * fillJournals fill every table from fixed-seed Random sequences inside one transaction, and the
 * file is renamed into place. Member and goods keys are pure functions of an index, so benchmarks
 * can name rows with MemberCard, GoodsName and the rest. RawQuery and RawQueryText run on the
 * program's own connection, so OpenDatabase must have run first. Compare gathers per-iteration
 * timings of both paths and turns their medians into counters.
 */
#include "bench_support.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <stdexcept>

#include "frame/db/database.h"
#include "frame/db/schema.h"
#include "platform/grid.h"

namespace bench {

namespace {

// Raise when the generated data changes, so that old caches are not reused.
constexpr int kDataVersion = 3;

// A fixed sequence of pseudo-random numbers (splitmix64).
class Random {
public:
  explicit Random(uint64_t seed) : s_(seed) {}
  // Each call advances the state by a constant and mixes it, so a given seed always yields the
  // same sequence.
  uint64_t next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Result lies in [0, n); n must be positive, e.g. below(5) gives 0 to 4.
  int below(int n) { return int(next() % uint64_t(n)); }
  // An amount with two decimals in [0, maxCents / 100).
  double cents(int maxCents) { return below(maxCents) / 100.0; }

private:
  uint64_t s_;
};

// The 20 entries match the i % 20 in memberName; kGiven's 24 match its % 24 terms.
const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                  "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳",
                              "杰", "娟", "涛", "明", "超", "秀", "霞", "平", "刚", "桂", "英", "华"};
// Five levels, matching the rnd.below(5) and m % 5 indexes below; kPayments and kOperators
// likewise match below(4).
const char* const kLevels[] = {"普通卡", "银卡", "金卡", "白金卡", "钻石卡"};
const char* const kPayments[] = {"现金", "微信", "支付宝", "银行卡"};
const char* const kOperators[] = {"系统管理员", "张三", "李四", "王五"};
const char* const kCategories[] = {"汽油", "柴油", "润滑油", "饮料", "食品", "香烟", "日用品", "汽车用品",
                                   "洗车", "配件", "零食", "酒类", "纸品", "电池", "玩具", "文具",
                                   "冷饮", "方便面", "水果", "其他"};

// The first day of the generated years and their length.
const QDate kFirstDay(2019, 1, 1);
// Join days, bill days and journal days are all spread evenly over these 2920 days.
constexpr int kDays = 8 * 365;

// Cards step by 7, e.g. i = 3 gives "100000021"; distinct for every index.
QByteArray memberCard(int i) { return QByteArray::number(100000000 + i * 7); }
// Example: i = 1 gives "13899999987".
QByteArray memberMobile(int i) { return "13" + QByteArray::number(900000000 - i * 13); }
// Three characters chosen by digits of i in a 20 × 24 × 24 mix, so names repeat every 11520
// members (i and i + 11520 share a name).
QByteArray memberName(int i) {
  return QByteArray(kSurnames[i % 20]) + kGiven[(i / 20) % 24] + kGiven[(i / 480) % 24];
}
QByteArray goodsCode(int i) { return "SP" + QByteArray::number(100000 + i); }
QByteArray goodsName(int i) { return QByteArray(kCategories[i % 20]) + "商品" + QByteArray::number(i); }

// Day offset from kFirstDay plus seconds past midnight; QTime::addSecs wraps at midnight without
// moving the day, so callers keep seconds below 24 hours.
QByteArray dateTime(int day, int second) {
  return QDateTime(kFirstDay.addDays(day), QTime(0, 0).addSecs(second))
      .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
      .toLatin1();
}

// One prepared insert, bound by position and stepped once per row.
class Insert {
public:
  // A failed prepare throws with the connection's error message.
  Insert(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) fail();
  }
  // Each Insert lives inside a fill function, so it is finalized before generate's connection
  // closes.
  ~Insert() { sqlite3_finalize(st_); }
  Insert& text(const QByteArray& v) {
    // Positions count up from 1 as sqlite expects; SQLITE_TRANSIENT copies the bytes, so
    // temporaries such as goodsCode(i) may be passed.
    sqlite3_bind_text(st_, ++pos_, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Insert& text(const char* v) { return text(QByteArray(v)); }
  Insert& num(double v) {
    sqlite3_bind_double(st_, ++pos_, v);
    return *this;
  }
  Insert& integer(qint64 v) {
    sqlite3_bind_int64(st_, ++pos_, v);
    return *this;
  }
  // Any result but SQLITE_DONE throws. Reset keeps earlier bindings, so a chain must bind every
  // placeholder each row; pos_ returns to 0 so the next chain starts at parameter 1.
  void run() {
    if (sqlite3_step(st_) != SQLITE_DONE) fail();
    sqlite3_reset(st_);
    pos_ = 0;
  }

private:
  [[noreturn]] void fail() { throw std::runtime_error(sqlite3_errmsg(db_)); }
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
  int pos_ = 0;
};

// May run several statements; the sqlite-allocated error text is copied, freed and thrown, with
// "?" when none was given.
void exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    const std::string why = err ? err : "?";
    sqlite3_free(err);
    throw std::runtime_error(why);
  }
}

// Goods, members and bills draw from one sequence, so adding, removing or reordering any draw
// changes every later row; kDataVersion must then be raised.
void fillTables(sqlite3* db) {
  Random rnd(20261212);

  Insert level(db, "insert into tblev (jbbm, jnmc, zhekou, qiyong) values (?, ?, ?, 1)");
  // Level i + 1 gets discount 100 - 2i, e.g. 100, 98, …, 92, the same rule members and bill lines
  // use.
  for (int i = 0; i < 5; ++i) level.text(QByteArray::number(i + 1)).text(kLevels[i]).num(100 - 2 * i).run();
  Insert category(db, "insert into tbxmlb (xmlb) values (?)");
  for (const char* c : kCategories) category.text(c).run();

  Insert goods(db,
               "insert into tbspmc (spbm, spmc, splb, yxdz, cksj, cbj, kcl, jfl, zcl, tcms, cykcsl, "
               "ticheng, kcb, hyj, zticheng, jffs) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // Price falls in [1, 501); cbj is 0.8 of it and hyj 0.95. About one good in ten gets yxdz 1, and
  // two in three get the i % 3 flag.
  for (int i = 0; i < kGoods; ++i) {
    const double price = 1 + rnd.cents(50000);
    goods.text(goodsCode(i)).text(goodsName(i)).text(kCategories[i % 20]).integer(rnd.below(10) == 0)
        .num(price).num(price * 0.8).num(rnd.below(1000)).num(1).num(0).text("固定金额")
        .integer(i % 3 != 0).num(rnd.cents(500)).integer(0).num(price * 0.95).num(0).text("按金额")
        .run();
  }

  Insert member(db,
                "insert into tbhuiyuan (xm, kh, csrq, cph, sj, mm, blrq, jzrq, hyjb, zk, sycs, bxcs, ye, qk, "
                "yj, jf, fkfs, czy, xfcs, xfze, photo, jsrkh, jljf, xfqk, zkkh, bz, biaozhi) values "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '', 0, ?, '', ?, ?)");
  for (int i = 0; i < kMembers; ++i) {
    // Members join through the years in card order.
    const int day = int(qint64(i) * kDays / kMembers);
    const int level = rnd.below(5);
    // In C++17 each chained call's object is evaluated before its arguments, so draws in separate
    // calls happen left to right.
    member.text(memberName(i)).text(memberCard(i))
        .text(QDate(1960 + rnd.below(45), 1 + rnd.below(12), 1 + rnd.below(28)).toString(Qt::ISODate).toLatin1())
        .text("京A" + QByteArray::number(10000 + rnd.below(90000))).text(memberMobile(i)).text("")
        .text(dateTime(day, 8 * 3600 + rnd.below(12 * 3600)))
        .text(kFirstDay.addDays(day + 3 * 365).toString(Qt::ISODate).toLatin1()).text(kLevels[level])
        .num(100 - 2 * level).num(rnd.below(3) == 0 ? rnd.below(20) : 0).integer(rnd.below(20) == 0)
        .num(rnd.cents(500000)).num(rnd.below(50) == 0 ? rnd.cents(20000) : 0)
        .num(rnd.below(4) == 0 ? 50 : 0).num(rnd.below(5000)).text(kPayments[rnd.below(4)])
        .text(kOperators[rnd.below(4)]).num(rnd.below(2000)).num(rnd.cents(5000000))
        .num(rnd.below(40) == 0 ? rnd.cents(30000) : 0).text(rnd.below(10) == 0 ? "老客户" : "")
        .text(rnd.below(100) == 0 ? "1" : "")
        .run();
  }

  Insert bill(db,
              "insert into tbhyxf (kh, xm, blrq, hyjb, hkje, xfcs, xjsf, yhksf, xfq, yhje, xfqk, jf, zcje, czy) "
              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  Insert line(db,
              "insert into tbxmxsmx (xfh, kh, xm, blrq, xfxm, xmlb, sl, yj, zk, je, hc, zp, jbr1, jbr2, "
              "tc1, tc2, czy) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?)");
  for (int b = 0; b < kBills; ++b) {
    // Bills in time order over the years, by members who joined before.
    const int day = int(qint64(b) * kDays / kBills);
    // Limits buyers to members who have roughly joined by this day; std::max keeps below() from
    // getting 0 on the earliest days.
    const int maxMember = std::max(1, int(qint64(day + 1) * kMembers / kDays));
    const int m = rnd.below(maxMember);
    const QByteArray when = dateTime(day, 6 * 3600 + rnd.below(16 * 3600));
    const QByteArray kh = memberCard(m);
    const QByteArray xm = memberName(m);
    // The bill's level comes from the card index, and its discount is 100 - 2 * level.
    const int level = m % 5;
    const QByteArray op = kOperators[rnd.below(4)];
    double total = 0;
    const QByteArray xfh = QByteArray::number(b + 1);
    for (int l = 0; l < kLinesPerBill; ++l) {
      const int g = rnd.below(kGoods);
      const double qty = 1 + rnd.below(5);
      const double price = 1 + rnd.cents(20000);
      // Rounded to cents, e.g. qty 2, price 10.50, level 1: 2 × 10.50 × 98 = 2058 → 20.58.
      const double amount = qRound64(qty * price * (100 - 2 * level)) / 100.0;
      total += amount;
      line.text(xfh).text(kh).text(xm).text(when).text(goodsName(g)).text(kCategories[g % 20]).num(qty)
          .num(price).num(100 - 2 * level).num(amount).text(kOperators[rnd.below(4)]).text("")
          .num(rnd.cents(300)).num(0).text(op)
          .run();
    }
    // Re-rounded to strip floating drift from summing the lines.
    total = qRound64(total * 100) / 100.0;
    // The whole amount goes to yhksf with xjsf 0, and jf is the total rounded to whole points,
    // e.g. 20.58 gives 21.
    bill.text(kh).text(xm).text(when).text(kLevels[level]).num(total).integer(1).num(0).num(total).num(0)
        .num(0).num(0).num(qRound64(total)).num(0).text(op)
        .run();
  }
}

// The journals beside the bills, from a sequence of their own (the members,
// goods and member bills stay as version 1 made them): a points row per
// member bill, a card issue per member, recharges, walk-in bills with their
// lines, points deductions, loss reports, payoffs, replacements and card
// returns, and the staff.
void fillJournals(sqlite3* db) {
  // A separate seed keeps the tables written by fillTables unchanged when the journals change.
  Random rnd(20261213);
  // Same rule as the member bills: only members who have roughly joined by that day.
  auto someMember = [&rnd](int day) { return rnd.below(std::max(1, int(qint64(day + 1) * kMembers / kDays))); };
  // Returns its first string about one time in three.
  auto pay = [&rnd] { return rnd.below(3) == 0 ? "银行卡" : "现金"; };

  Insert staff(db, "insert into tbyuangong (ygbm, ygxm, lxdh) values (?, ?, '')");
  // The first four staff carry the operator names, so the two lists match; the rest take scattered
  // member names.
  for (int i = 0; i < 20; ++i)
    staff.text("YG" + QByteArray::number(i + 1)).text(i < 4 ? QByteArray(kOperators[i]) : memberName(i * 977)).run();

  // The sale points rows: the bill's time, card and points, as the till writes them.
  exec(db, "insert into tbjfmx (kh, xm, blrq, bcjf, bz, xfh, czy) "
           "select kh, xm, blrq, jf, '消费积分', cast(xfh as text), czy from tbhyxf order by xfh");

  Insert issue(db,
               "insert into tbbkjl (kh, xm, blrq, hyjb, czje, jlje, gkje, qfje, jbr1, tc1, jbr2, tc2, fkfs, czy, "
               "jsrkh, jljf, bkqfje) values (?, ?, ?, ?, ?, 0, ?, 0, ?, ?, '', 0, ?, ?, '', 0, 0)");
  for (int i = 0; i < kMembers; ++i) {
    // Same join day as the member's row; the second of the day is drawn afresh.
    const int day = int(qint64(i) * kDays / kMembers);
    issue.text(memberCard(i)).text(memberName(i)).text(dateTime(day, 8 * 3600 + rnd.below(12 * 3600)))
        .text(kLevels[i % 5]).num(100 * (1 + rnd.below(10))).num(rnd.below(2) ? 20 : 0)
        .text(kOperators[rnd.below(4)]).num(rnd.cents(2000)).text(pay()).text(kOperators[rnd.below(4)])
        .run();
  }

  constexpr int kRecharges = 200000;
  Insert recharge(db,
                  "insert into tbczmx (kh, xm, hyjb, blrq, jfje, zsje, gkje, gkcs, qfje, fkfs, jbr1, tc1, jbr2, "
                  "tc2, czy) values (?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?, '', 0, ?)");
  for (int r = 0; r < kRecharges; ++r) {
    const int day = int(qint64(r) * kDays / kRecharges);
    const int m = someMember(day);
    const double paid = 100 * (1 + rnd.below(10));
    // zsje is a tenth of the payment, e.g. 300 paid gives 30.
    recharge.text(memberCard(m)).text(memberName(m)).text(kLevels[m % 5])
        .text(dateTime(day, 7 * 3600 + rnd.below(14 * 3600))).num(paid).num(paid / 10).text(pay())
        .text(kOperators[rnd.below(4)]).num(rnd.cents(1000)).text(kOperators[rnd.below(4)])
        .run();
  }

  constexpr int kWalkIns = 50000;
  Insert walkIn(db, "insert into tbskxf (xm, blrq, xjsf, yhksf, xfq, yhje, czy) values ('散客', ?, ?, ?, 0, 0, ?)");
  Insert line(db,
              "insert into tbxmxsmx (xfh, kh, xm, blrq, xfxm, xmlb, sl, yj, zk, je, hc, zp, jbr1, jbr2, tc1, tc2, "
              "czy) values (?, '', '散客', ?, ?, ?, ?, ?, 100, ?, 0, 0, ?, '', ?, 0, ?)");
  // Each walk-in bill has two lines at discount 100. Its line xfh values restart at 1, so in
  // tbxmxsmx they are told from member lines only by the empty kh and the fixed xm.
  for (int b = 0; b < kWalkIns; ++b) {
    const int day = int(qint64(b) * kDays / kWalkIns);
    const QByteArray when = dateTime(day, 6 * 3600 + rnd.below(16 * 3600));
    const QByteArray op = kOperators[rnd.below(4)];
    double total = 0;
    for (int l = 0; l < 2; ++l) {
      const int g = rnd.below(kGoods);
      const double qty = 1 + rnd.below(3);
      const double price = 1 + rnd.cents(10000);
      const double amount = qRound64(qty * price * 100) / 100.0;
      total += amount;
      line.text(QByteArray::number(b + 1)).text(when).text(goodsName(g)).text(kCategories[g % 20]).num(qty)
          .num(price).num(amount).text(kOperators[rnd.below(4)]).num(rnd.cents(300)).text(op)
          .run();
    }
    total = qRound64(total * 100) / 100.0;
    // About one in three walk-ins is paid wholly in yhksf, the rest wholly in xjsf.
    const bool bank = rnd.below(3) == 0;
    walkIn.text(when).num(bank ? 0 : total).num(bank ? total : 0).text(op).run();
  }

  // The smaller journals: (rows, per-row writer).
  Insert deduction(db,
                   "insert into tbjfmx (kh, xm, blrq, bcjf, bz, fxje, fxfs, dhsp, xfh, czy) "
                   "values (?, ?, ?, ?, '积分扣减', ?, ?, '', '', ?)");
  Insert loss(db, "insert into tbgjmx (kh, xm, blrq, jbr, lb, czy) values (?, ?, ?, ?, ?, ?)");
  Insert payoff(db,
                "insert into tbbjmx (kh, xm, hyjb, blrq, bjje, fkfs, bjbz, czy, bz) values (?, ?, ?, ?, ?, ?, ?, ?, '')");
  Insert replacement(db,
                     "insert into tbbkmx (xkh, xm, hyjb, kh, blrq, bkf, fkfs, czy) values (?, ?, ?, ?, ?, 10, ?, ?)");
  Insert cardReturn(db, "insert into tbtkmx (kh, xm, sj, hyjb, blrq, thje, czy) values (?, ?, ?, ?, ?, ?, ?)");
  constexpr int kSmall = 5000;
  // Every r writes a deduction and a loss row, with lb alternating by parity. Even r also adds a
  // payoff, and r divisible by 4 adds a replacement and a card return: 5000, 5000, 2500, 1250 and
  // 1250 rows.
  for (int r = 0; r < kSmall; ++r) {
    const int day = int(qint64(r) * kDays / kSmall);
    const int m = someMember(day);
    const QByteArray when = dateTime(day, 8 * 3600 + rnd.below(12 * 3600));
    const QByteArray op = kOperators[rnd.below(4)];
    deduction.text(memberCard(m)).text(memberName(m)).text(when).num(100 * (1 + rnd.below(10)))
        .num(rnd.below(20)).text(rnd.below(2) ? "返现金" : "返会员卡").text(op).run();
    loss.text(memberCard(m)).text(memberName(m)).text(when).text(kOperators[rnd.below(4)])
        .text(r % 2 ? "解挂" : "挂失").text(op).run();
    if (r % 2) continue;
    payoff.text(memberCard(m)).text(memberName(m)).text(kLevels[m % 5]).text(when).num(rnd.cents(50000))
        .text(pay()).text(rnd.below(2) ? "办卡充值欠费补交" : "消费欠费补交").text(op).run();
    if (r % 4) continue;
    replacement.text("B" + memberCard(m)).text(memberName(m)).text(kLevels[m % 5]).text(memberCard(m)).text(when)
        .text(pay()).text(op).run();
    cardReturn.text("TC" + memberCard(m)).text(memberName(m)).text(memberMobile(m)).text(kLevels[m % 5])
        .text(when).num(rnd.cents(50000)).text(op).run();
  }
}

// Builds the database at `path` (a new file).
void generate(const QString& path) {
  QElapsedTimer t;
  t.start();
  std::fprintf(stderr, "Generating the benchmark database (once)...\n");
  {
    // The inner block closes the connection before the caller renames the file.
    db::Connection c(path);
    db::EnsureSchema(c);
    sqlite3* h = c.handle();
    // Unsafe against crashes, but an interrupted build only leaves a ".part" file that is
    // discarded.
    exec(h, "PRAGMA synchronous=OFF");
    // All inserts share one transaction; any throw rolls it back and is rethrown to the caller.
    exec(h, "BEGIN");
    try {
      fillTables(h);
      fillJournals(h);
      // Written last inside the transaction, so the table exists only in a fully filled file,
      // which isComplete relies on.
      exec(h, "create table bench_info (version INTEGER)");
      const QByteArray v = "insert into bench_info values (" + QByteArray::number(kDataVersion) + ")";
      exec(h, v.constData());
      exec(h, "COMMIT");
    } catch (...) {
      sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    // The members numbered in entry order, as the opening of an older
    // file numbers them.
    db::EnsureSchema(c);
    // Gives the query planner statistics that match the generated volumes.
    exec(h, "ANALYZE");
    // Moves the write-ahead log into the main file; the -wal file is named after the ".part" path
    // and would not follow the rename.
    exec(h, "PRAGMA wal_checkpoint(TRUNCATE)");
  }
  std::fprintf(stderr, "Generated in %.1f s.\n", t.elapsed() / 1000.0);
}

// A missing file, a missing bench_info table or any other db::DbError counts as incomplete, as
// does a different version.
bool isComplete(const QString& path) {
  if (!QFile::exists(path)) return false;
  try {
    db::Connection c(path);
    const db::Row r = c.queryOne(QStringLiteral("select version from bench_info"));
    return r.num(QStringLiteral("version")) == kDataVersion;
  } catch (const db::DbError&) {
    return false;
  }
}

}  // namespace

QString ProgramFolderWithData() {
  // The version is part of the folder name, so each data version keeps its own cache.
  const QString folder = QDir::temp().filePath(QStringLiteral("stationpos-bench-%1").arg(kDataVersion));
  QDir(folder).mkpath(QStringLiteral("data"));
  QDir(folder).mkpath(QStringLiteral("report"));
  const QString file = folder + QStringLiteral("/data/Mubase.mdb");
  if (!isComplete(file)) {
    // Built beside the file and renamed, so an interrupted run leaves no
    // half-filled database to be reused.
    const QString part = file + QStringLiteral(".part");
    // Stale partial files and the old database with its -wal and -shm are removed first, so
    // nothing from an earlier attempt mixes in.
    for (const QString& f : {part, part + "-wal", part + "-shm", file, file + "-wal", file + "-shm"})
      QFile::remove(f);
    generate(part);
    if (!QFile::rename(part, file)) throw std::runtime_error("cannot rename the generated database");
  }
  return folder;
}

QString MemberCard(int i) { return QString::fromLatin1(memberCard(i)); }
QString MemberMobile(int i) { return QString::fromLatin1(memberMobile(i)); }
QString MemberName(int i) { return QString::fromUtf8(memberName(i)); }
QString GoodsCode(int i) { return QString::fromLatin1(goodsCode(i)); }
QString GoodsName(int i) { return QString::fromUtf8(goodsName(i)); }

// The savepoint makes the steps one unit; releasing it keeps their changes, inside any transaction
// already open.
void RawSteps(const std::vector<Step>& steps) {
  RawQuery("savepoint bench_raw");
  for (const Step& s : steps) RawQuery(s.sql, s.params);
  RawQuery("release bench_raw");
}

namespace {

// `sql` prepared on the program's connection with every parameter bound as
// text (held in `keep` while the statement runs).
sqlite3_stmt* prepared(const char* sql, const QVariantList& params, std::vector<QByteArray>& keep) {
  // Uses the program's connection, so timings run against the same cache and open transaction.
  sqlite3* h = DbConnection().handle();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(h));
  // Reserving first keeps the vector from moving its elements while earlier bindings point into
  // them; SQLITE_STATIC relies on keep outliving the statement.
  keep.reserve(size_t(params.size()));
  for (int i = 0; i < params.size(); ++i) {
    keep.push_back(params[i].toString().toUtf8());
    sqlite3_bind_text(st, i + 1, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
  }
  return st;
}

}  // namespace

// Fetches every column of every row as text, so row-reading cost is timed as the program pays it;
// returns the row count.
int RawQuery(const char* sql, const QVariantList& params) {
  std::vector<QByteArray> keep;
  sqlite3_stmt* st = prepared(sql, params, keep);
  int rows = 0;
  const int cols = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    ++rows;
  }
  sqlite3_finalize(st);
  return rows;
}

// First column of the first row; empty when no row is returned.
QString RawQueryText(const char* sql, const QVariantList& params) {
  std::vector<QByteArray> keep;
  sqlite3_stmt* st = prepared(sql, params, keep);
  QString text;
  if (sqlite3_step(st) == SQLITE_ROW)
    text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return text;
}

double Seconds(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy so nth_element can reorder it freely. Even sizes average the two middle values,
// e.g. {4, 1, 3, 2}: upper 3, lower 2, median 2.5. Empty input gives 0.
double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  const auto mid = samples.begin() + samples.size() / 2;
  std::nth_element(samples.begin(), mid, samples.end());
  if (samples.size() % 2 != 0) return *mid;
  const double upper = *mid;
  const double lower = *std::max_element(samples.begin(), mid);
  return (lower + upper) / 2;
}

// Only this path sets the iteration time Google Benchmark reports under manual timing; Raw timings
// feed only the counters.
void Compare::Ours(const std::function<void()>& f) {
  const double s = Seconds(f);
  ours_.push_back(s);
  st_.SetIterationTime(s);
}

void Compare::Raw(const std::function<void()>& f) {
  raw_.push_back(Seconds(f));
}

// The transaction rolls back f's changes after timing, so every iteration starts from the same
// data, and the rollback falls outside the measured time.
void Compare::OursUndone(const std::function<void()>& f) {
  db::Transaction undo(DbConnection());
  Ours(f);
}  // not committed: rolled back here

void Compare::RawUndone(const std::function<void()>& f) {
  db::Transaction undo(DbConnection());
  Raw(f);
}

// The timing includes preparing and finalizing the statement.
void Compare::RawQuery(const char* sql, const QVariantList& params) {
  Raw([&] { bench::RawQuery(sql, params); });
}

// Runs when the benchmark function's Compare leaves scope after the loop. Counters are medians in
// milliseconds; ratio is ours / raw, so above 1 means the program's path is slower, and 0 when raw
// is 0.
Compare::~Compare() {
  if (ours_.empty()) return;
  const double ours = Median(ours_);
  st_.counters["ours_ms"] = ours * 1000;
  if (!raw_.empty()) {
    const double raw = Median(raw_);
    st_.counters["raw_ms"] = raw * 1000;
    st_.counters["ratio"] = raw > 0 ? ours / raw : 0;
  }
}

// Deferred deletes are delivered first, so widgets released with deleteLater are freed before
// other pending events run.
void Pump() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The quantity cycles 2 to 6, so consecutive edits always change the value, e.g. i = 4 gives 6 and
// i = 5 gives 2. Row 1 of the given column is edited, and raw is timed once per iteration beside
// it.
void CompareLineEdits(benchmark::State& st, plat::Grid* grid, int col, const std::function<void()>& raw) {
  Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString qty = QString::number(2 + i++ % 5);
    cmp.Ours([&] {
      if (!grid->EditCell(1, col, qty)) st.SkipWithError("not edited");
    });
    cmp.Raw(raw);
  }
}

}  // namespace bench
