// The member list (frm_hyzl), the member lookups, the member edit's and
// the password change's postings, each beside raw SQLite running the same statements; the Excel export beside writing the same
// cells as GBK text; the memory the filled list holds; the level windows'
// saves beside the same statements; the check of a window's number boxes a
// save makes first, beside reading the same boxes' texts.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <malloc.h>

#include "bench_support.h"
#include "frame/form_support.h"
#include "frame/gbk.h"
#include "members/frm_hyzl.h"
#include "members/frm_tjhy.h"
#include "members/levels.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/grid.h"

namespace {

constexpr const char* kAllMembers = "select * from tbhuiyuan";

frm_hyzl* openList() {
  auto* w = plat::Get<frm_hyzl>();
  w->Show();
  bench::Pump();
  return w;
}

void closeList() {
  if (auto* w = plat::Find<frm_hyzl>()) w->Unload();
  bench::Pump();
}

// Sets the window's conditions and runs its query.
void query(frm_hyzl* w, const QString& kh, const QString& xm = {}, bool byDate = false) {
  w->Tex_kh->setText(kh);
  w->Tex_xm->setText(xm);
  w->Check_blrq->setValue(byDate ? 1 : 0);
  w->Com_cx_Click();
}

void BM_MemberListOpen(benchmark::State& st) {
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([] { openList(); });
    closeList();
    cmp.Raw([] {
      bench::RawQuery(kAllMembers);
      bench::RawQuery("select jnmc from tblev");
    });
  }
}
STATIONPOS_BENCHMARK(BM_MemberListOpen)->Iterations(3);

void BM_MemberListQueryAll(benchmark::State& st) {
  frm_hyzl* w = openList();
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] { query(w, {}); });
    cmp.RawQuery(kAllMembers);
  }
  cmp.Note("rows", w->VSFlexGrid1->Rows() - 1);
  closeList();
}
STATIONPOS_BENCHMARK(BM_MemberListQueryAll)->Iterations(3);

void BM_MemberListQueryCardAfterFullList(benchmark::State& st) {
  frm_hyzl* w = openList();
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    // The full list, untimed, shown (the program idles before the operator
    // types a card number); raw SQLite also runs right after it, with the
    // pages and caches as cold as for ours, not warmed by our query.
    query(w, {});
    bench::Pump();
    const QString kh = bench::MemberCard(i++ * 7919 % bench::kMembers);
    cmp.Ours([&] { query(w, kh); });
    query(w, {});
    bench::Pump();
    cmp.RawQuery("select * from tbhuiyuan where kh = ?", {kh});
  }
  closeList();
}
// Each run needs the full list first: a bounded number of runs.
STATIONPOS_BENCHMARK(BM_MemberListQueryCardAfterFullList)->Iterations(20);

void BM_MemberListQueryName(benchmark::State& st) {
  frm_hyzl* w = openList();
  query(w, {}, bench::MemberName(0));
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString xm = bench::MemberName(i++ * 7919 % bench::kMembers);
    cmp.Ours([&] { query(w, {}, xm); });
    cmp.RawQuery("select * from tbhuiyuan where xm = ?", {xm});
  }
  cmp.Note("rows", w->VSFlexGrid1->Rows() - 1);
  closeList();
}
STATIONPOS_BENCHMARK(BM_MemberListQueryName);

void BM_MemberListQueryDateRange(benchmark::State& st) {
  frm_hyzl* w = openList();
  const QDateTime from(QDate(2022, 3, 1), QTime(0, 0));
  const QDateTime to(QDate(2022, 6, 14), QTime(0, 0));
  w->DTPicker1->setValue(from);
  w->DTPicker2->setValue(to);
  query(w, {}, {}, true);
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] { query(w, {}, {}, true); });
    cmp.RawQuery("select * from tbhuiyuan where blrq between ? and ?",
                 {from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                  to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
  }
  cmp.Note("rows", w->VSFlexGrid1->Rows() - 1);
  closeList();
}
STATIONPOS_BENCHMARK(BM_MemberListQueryDateRange);

void BM_MemberLookupByCard(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString kh = bench::MemberCard(i++ * 7919 % bench::kMembers);
    cmp.Ours([&] { benchmark::DoNotOptimize(FindMember(kh)); });
    cmp.RawQuery("select * from tbhuiyuan where kh = ?", {kh});
  }
}
STATIONPOS_BENCHMARK(BM_MemberLookupByCard);

// The member row of an identity, wherever its number is now.
void BM_MemberLookupByIdentity(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const qint64 hyid = 1 + i++ * 7919 % bench::kMembers;
    cmp.Ours([&] { benchmark::DoNotOptimize(FindMemberByIdentity(DbConnection(), hyid)); });
    cmp.RawQuery("select * from tbhuiyuan where hyid = ?", {hyid});
  }
}
STATIONPOS_BENCHMARK(BM_MemberLookupByIdentity);

// A new member card `kh` of level 金卡 with 100 paid in, referred by an
// early member for 20 points.
MemberIssue referredMember(const QString& kh) {
  MemberIssue m;
  m.xm = QStringLiteral("新会员");
  m.kh = kh;
  m.blrq = QDateTime(QDate(2026, 6, 1), QTime(10, 0));
  m.hyjb = QStringLiteral("金卡");
  m.cz = 100;
  m.jsrkh = bench::MemberCard(42);
  m.jljf = 20;
  return m;
}

// The delete of a member without bills that named a referrer: its journals,
// the replacements that moved it and the referral points taken back from
// the referrer's row.
void BM_DeleteMemberCard(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  const MemberIssue m = referredMember(QStringLiteral("DEL0001"));
  IssueMemberCard(m);
  db::Row issued;
  const LookedUpCard card = *LookUpMemberCard(DbConnection(), m.kh, &issued);
  const db::Row referrer = FindMember(m.jsrkh);
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (DeleteMemberCard(card) != DeleteResult::Deleted) st.SkipWithError("not deleted");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {m.kh}},
          {"select jljf, hyid, jsrhyid from tbhuiyuan where kh = ?", {m.kh}},
          {"select kh from tbhyxf where kh = ? limit 1", {m.kh}},
          {"delete from tbhuiyuan where kh = ?", {m.kh}},
          {"delete from tbbkjl where kh = ?", {m.kh}},
          {"delete from tbczmx where kh = ?", {m.kh}},
          {"delete from tbjfmx where kh = ?", {m.kh}},
          {"delete from tbtkmx where kh = ?", {m.kh}},
          {"delete from tbbkmx where xkh = ? and hyid = ?", {m.kh, issued.value(QStringLiteral("hyid"))}},
          {"delete from tbbjmx where kh = ?", {m.kh}},
          {"delete from tbgjmx where kh = ?", {m.kh}},
          {"select * from tbhuiyuan where hyid = ?", {referrer.value(QStringLiteral("hyid"))}},
          {"update tbhuiyuan set jf = ? where hyid = ?", {referrer.num(QStringLiteral("jf")), referrer.value(QStringLiteral("hyid"))}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_DeleteMemberCard);

void BM_MemberLookupByMobile(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    MemberQuery q;
    q.sj = bench::MemberMobile(i++ * 7919 % bench::kMembers);
    cmp.Ours([&] { benchmark::DoNotOptimize(QueryMembers(q)); });
    cmp.RawQuery("select * from tbhuiyuan where sj = ?", {q.sj});
  }
}
STATIONPOS_BENCHMARK(BM_MemberLookupByMobile);

// The member edit's posting: the name, the credit and the points changed;
// the stored figures re-read, the member row, its issue records and its
// card-issue points rows rewritten.
void BM_PostMemberEdit(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString kh = bench::MemberCard(i++ * 7919 % bench::kMembers);
    const LookedUpCard card = *LookUpMemberCard(DbConnection(), kh);
    MemberEdit e;
    e.xm = QStringLiteral("改名");
    e.qk = 12.5;
    e.jf = 30;
    e.fkfs = QStringLiteral("现金");
    cmp.OursUndone([&] {
      if (UpdateMember(card, e).outcome != MemberEditOutcome::Saved) st.SkipWithError("not saved");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select zk, sycs, ye, qk, yj, jf from tbhuiyuan where kh = ?", {kh}},
          {"update tbhuiyuan set xm = ?, qk = ?, jf = ?, bxcs = ?, cph = ?, sj = ?, fkfs = ?, bz = ? where kh = ?",
           {e.xm, 12.5, 30.0, 0, "", "", e.fkfs, "", kh}},
          {"update tbbkjl set qfje = ?, fkfs = ?, xm = ? where kh = ?", {12.5, e.fkfs, e.xm, kh}},
          {"update tbjfmx set bcjf = ?, xm = ? where kh = ? and bz = ?", {30.0, e.xm, kh, QStringLiteral("办卡积分")}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_PostMemberEdit);

// 密码更改's posting: the row holding the card checked to be the member row
// confirmed, and the password written onto that row.
void BM_ChangeMemberPassword(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString kh = bench::MemberCard(i++ * 7919 % bench::kMembers);
    const LookedUpCard card = *LookUpMemberCard(DbConnection(), kh);
    const QVariant hyid = card.Identity();
    cmp.OursUndone([&] {
      if (ChangeMemberPassword(card, QStringLiteral("3333")) != PasswordChangeResult::Changed)
        st.SkipWithError("not changed");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"update tbhuiyuan set mm = ? where kh = ? and hyid is ?", {QStringLiteral("3333"), kh, hyid}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_ChangeMemberPassword);

// The export of the full member list: our Excel 97 workbook against the
// same cells written as a GBK text file, tab-separated, one line a row.
void BM_MemberListExcelExport(benchmark::State& st) {
  frm_hyzl* w = openList();
  plat::Grid* g = w->VSFlexGrid1;
  QTemporaryDir dir;
  const QString xls = dir.filePath(QStringLiteral("book1.xls"));
  const QString txt = dir.filePath(QStringLiteral("book1.txt"));
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] {
      if (!g->SaveExcel97(xls)) st.SkipWithError("export failed");
    });
    cmp.Raw([&] {
      QByteArray out;
      for (int r = 0; r < g->Rows(); ++r) {
        QString line;
        for (int c = 0; c < g->Cols(); ++c) {
          if (g->ColHidden(c)) continue;
          if (!line.isEmpty()) line += QLatin1Char('\t');
          line += g->TextMatrix(r, c);
        }
        out += ToGbk(line);
        out += "\r\n";
      }
      QFile f(txt);
      if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size()) st.SkipWithError("text failed");
    });
  }
  cmp.Note("rows", g->Rows());
  cmp.Note("xls_MB", QFileInfo(xls).size() / 1e6);
  closeList();
}
STATIONPOS_BENCHMARK(BM_MemberListExcelExport)->Iterations(3);

size_t heapInUse() {
  malloc_trim(0);
  return mallinfo2().uordblks;
}

// The heap the open member list holds against the same texts held as
// strings (one QStringList a row).
void BM_MemberListMemory(benchmark::State& st) {
  for (auto _ : st) {
    const size_t before = heapInUse();
    frm_hyzl* w = openList();
    const size_t withList = heapInUse();
    plat::Grid* g = w->VSFlexGrid1;
    std::vector<QStringList> copy;
    copy.reserve(size_t(g->Rows()));
    for (int r = 0; r < g->Rows(); ++r) {
      QStringList row;
      row.reserve(g->Cols());
      for (int c = 0; c < g->Cols(); ++c) {
        const QString t = g->TextMatrix(r, c);
        row << QString(t.constData(), t.size());  // a copy of its own
      }
      copy.push_back(std::move(row));
    }
    const size_t withCopy = heapInUse();
    const double list = double(withList - before);
    const double strings = double(withCopy - withList);
    st.counters["list_MB"] = list / 1e6;
    st.counters["strings_MB"] = strings / 1e6;
    st.counters["mem_ratio"] = list / strings;
    copy.clear();
    closeList();
  }
}
BENCHMARK(BM_MemberListMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The card issue's posting: a sub-card of an early member, referred by
// another: the number checked, the referrer and the main card looked up, a
// new identity, the member row, the sub-cards waiting for the new number
// tied to it, the issue record, the points row and the referrer's points.
void BM_IssueMemberCard(benchmark::State& st) {
  MemberIssue m = referredMember(QStringLiteral("ISS0001"));
  m.zkkh = bench::MemberCard(43);
  m.fkfs = QStringLiteral("现金");
  m.czy = QStringLiteral("管理员");
  const db::Row referrer =
      DbConnection().queryOne(QStringLiteral("select rowid as id, jf, hyid from tbhuiyuan where kh = ?"), {m.jsrkh});
  const QVariant main = FindMember(m.zkkh).value(QStringLiteral("hyid"));
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (IssueMemberCard(m) != IssueResult::Issued) st.SkipWithError("not issued");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select kh from tbhuiyuan where kh = ?", {m.kh}},
          {"select rowid as id, jf, hyid from tbhuiyuan where kh = ?", {m.jsrkh}},
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {m.zkkh}},
          {"insert into tbhyid default values", {}},
          {"insert into tbhuiyuan (xm,kh,cph,sj,mm,blrq,hyjb,zk,sycs,bxcs,ye,qk,yj,jf,fkfs,czy,xfcs,xfze,photo,jsrkh,"
           "jljf,xfqk,zkkh,hyid,zkhyid,jsrhyid) values (?,?,'','','',?,?,0,0,0,100,0,0,0,?,?,0,0,0,?,20,0,?,"
           "(select max(hyid) from tbhyid),?,?)",
           {m.xm, m.kh, QStringLiteral("2026-06-01 10:00:00"), m.hyjb, m.fkfs, m.czy, m.jsrkh, m.zkkh, main,
            referrer.value(QStringLiteral("hyid"))}},
          {"update tbhuiyuan set zkhyid = ? where zkkh = ? and zkhyid is null and hyid <> ? and "
           "hyid > (select coalesce(max(hyid), 0) from tbjbhy)",
           {0, m.kh, 0}},
          {"insert into tbbkjl (kh,xm,blrq,hyjb,czje,jlje,gkje,qfje,jbr1,tc1,jbr2,tc2,fkfs,czy,jsrkh,jljf,bkqfje) "
           "values (?,?,?,?,100,0,0,0,'',0,'',0,?,?,?,20,0)",
           {m.kh, m.xm, QStringLiteral("2026-06-01 10:00:00"), m.hyjb, m.fkfs, m.czy, m.jsrkh}},
          {"insert into tbjfmx (kh,xm,blrq,bcjf,bz,czy) values (?,?,?,0,?,?)",
           {m.kh, m.xm, QStringLiteral("2026-06-01 10:00:00"), QStringLiteral("办卡积分"), m.czy}},
          {"update tbhuiyuan set jf = ? where rowid = ?",
           {referrer.num(QStringLiteral("jf")) + 20, referrer.value(QStringLiteral("id"))}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_IssueMemberCard);

// ------------------------------------------------------------------ levels

// A level as the level windows collect it, with every figure given.
LevelRecord levelRecord(const QString& code, const QString& name) {
  LevelRecord l;
  l.jbbm = code;
  l.jnmc = name;
  l.zsfs = QStringLiteral("按比例");
  l.czje = 500;
  l.zsje = 50;
  l.zsbl = 10;
  l.zhekou = 95;
  l.yxts = 365;
  l.jljf = 1;
  l.zcl = 0;
  l.sktc = 2;
  l.tcfs1 = QStringLiteral("按比例");
  l.cztc = 1;
  l.tcfs2 = QStringLiteral("固定金额");
  return l;
}

// The values of a level's columns after its code, as the statements bind
// them.
QVariantList levelValues(const LevelRecord& l) {
  return {l.jnmc, l.zsfs, l.czje, l.zsje, l.zsbl, l.zhekou, l.czcs, l.zscs, l.yxts, l.dyxm, l.jljf,
          int(l.qiyong), l.zcl, l.gkje, l.sktc, l.tcfs1, l.cztc, l.tcfs2, l.bxcs, l.ahyj, l.mrxc};
}

// 添加会员级别's posting: the code and the name checked free, the row added.
void BM_AddLevel(benchmark::State& st) {
  const LevelRecord l = levelRecord(QStringLiteral("99"), QStringLiteral("测试卡"));
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (AddLevel(l) != LevelAddResult::Added) st.SkipWithError("not added");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select jbbm from tblev where jbbm = ? or jnmc = ?", {l.jbbm, l.jnmc}},
          {"insert into tblev (jbbm, jnmc, zsfs, czje, zsje, zsbl, zhekou, czcs, zscs, yxts, dyxm, jljf, qiyong, "
           "zcl, gkje, sktc, tcfs1, cztc, tcfs2, bxcs, ahyj, mrxc) "
           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           QVariantList{l.jbbm} + levelValues(l)},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_AddLevel);

// 修改会员级别's posting: the level re-read by its code and every column
// written but the code and the figures the window never shows.
void BM_UpdateLevel(benchmark::State& st) {
  const LevelRecord l = levelRecord(QStringLiteral("3"), QStringLiteral("金卡"));
  const QVariantList values = levelValues(l);
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (UpdateLevel(l.jbbm, l).outcome != LevelUpdateOutcome::Updated) st.SkipWithError("not updated");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select * from tblev where jbbm = ?", {l.jbbm}},
          {"update tblev set jnmc = ?, zsfs = ?, czje = ?, zsje = ?, zsbl = ?, zhekou = ?, "
           "czcs = ifnull(czcs, 0), zscs = ifnull(zscs, 0), yxts = ?, dyxm = ?, jljf = ?, qiyong = ?, zcl = ?, "
           "gkje = ifnull(gkje, 0), sktc = ?, tcfs1 = ?, cztc = ?, tcfs2 = ?, bxcs = ?, ahyj = ?, "
           "mrxc = ifnull(mrxc, 0) where jbbm = ?",
           {values[0], values[1], values[2], values[3], values[4], values[5], values[8], values[9], values[10],
            values[11], values[12], values[14], values[15], values[16], values[17], values[18], values[19],
            l.jbbm}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_UpdateLevel);

// ------------------------------------------------------------------ number boxes

// The check 添加会员's 保存 makes of the window's number boxes before it
// reads them (FiguresReady walks the window's boxes), beside reading the
// texts of the same boxes from a list kept by hand.
void BM_FiguresReady(benchmark::State& st) {
  auto* w = plat::Get<frm_tjhy>();
  w->Show();
  bench::Pump();
  // A level chosen proposes its amounts and discount; the rest filled in.
  w->Comb_hyjb->Pick(w->Comb_hyjb->findText(QStringLiteral("金卡")));
  for (plat::TextBox* b : {w->Tex_jf, w->Tex_qk, w->Tex_yj, w->Tex_jljf}) b->setText(QStringLiteral("20"));
  const std::vector<plat::TextBox*> boxes{w->Tex_cs, w->Tex_zk, w->Tex_tc1, w->Tex_tc2, w->Tex_jljf, w->Tex_cz,
                                          w->Tex_jl, w->Tex_jf, w->Tex_qk, w->Tex_yj, w->Tex_gk};
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] {
      if (!FiguresReady(w)) st.SkipWithError("refused");
    });
    cmp.Raw([&] {
      int empty = 0;
      for (const plat::TextBox* b : boxes) empty += b->text().trimmed().isEmpty() ? 1 : 0;
      benchmark::DoNotOptimize(empty);
    });
  }
  cmp.Note("boxes", double(boxes.size()));
  w->Unload();
  bench::Pump();
}
STATIONPOS_BENCHMARK(BM_FiguresReady);

}  // namespace
