/*
 * Runs the 会员资料 window: a filter frame, the member grid, sum boxes and two exports. Form_Load
 * sizes the grid, lists members through listMembers with a default-constructed MemberQuery and
 * fills the level combo; 查询 zeroes the sums and lists again with the filter's conditions. Each
 * data row carries its member's hyid in column 0. The double-click edit and the registered delete
 * command both use LookUpListedCard to check that the card number in column 2 still belongs to
 * that hyid before acting. Titles and Columns line up one to one with grid columns 1 to 24.
 */
#include "members/frm_hyzl.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cerrno>
#include <iterator>

#include "frame/frm_main.h"
#include "frame/rights.h"
#include "platform/values.h"
#include "frame/form_support.h"
#include "frame/gbk.h"
#include "goods/journal_list.h"
#include "members/frm_bjhy.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

namespace {

// Grid columns read by position.
constexpr int kColIdentity = 0;  // hidden: the member row's hyid
// Column c (1 to 24) shows Columns()[c - 1]; for example column 2 is names[1], kh, and column 11
// is names[10], ye.
constexpr int kColKh = 2;
constexpr int kColSj = 5;
constexpr int kColSycs = 10;
constexpr int kColYe = 11;
constexpr int kColBxcs = 12;
constexpr int kColQk = 15;
constexpr int kColXfqk = 16;
constexpr int kColYj = 17;

// The member row a data row lists (Null: none); its number may have gone
// to another member row since the list was filled.
QVariant ListedMember(const plat::Grid* grid, int row) {
  // Text in column 0 that is not a whole number, an empty cell included, gives a Null QVariant.
  bool ok = false;
  const qint64 hyid = grid->TextMatrix(row, kColIdentity).toLongLong(&ok);
  return ok ? QVariant(hyid) : QVariant();
}

// The window's size in twips.
constexpr int kWidthTwips = 11955;
constexpr int kHeightTwips = 8595;

// The date the pickers hold until they are set.
const QDateTime kDesignDate(QDate(2015, 6, 11), QTime(0, 0));


}  // namespace

// Built once on first use. Its order must stay in step with Columns: SetupGrid gets these titles,
// and listMembers fills the same columns from Columns.
const QStringList& frm_hyzl::Titles() {
  static const QStringList t = {
      QStringLiteral("姓名"),     QStringLiteral("卡号"),     QStringLiteral("出生日期"), QStringLiteral("车牌号"),
      QStringLiteral("手机"),     QStringLiteral("办理日期"), QStringLiteral("有效期至"), QStringLiteral("会员级别"),
      QStringLiteral("折扣"),     QStringLiteral("剩余次数"), QStringLiteral("余额"),     QStringLiteral("不限次数"),
      QStringLiteral("加油总升数"), QStringLiteral("消费总额"), QStringLiteral("办卡欠款"), QStringLiteral("消费欠款"),
      QStringLiteral("押金"),     QStringLiteral("积分"),     QStringLiteral("付款方式"), QStringLiteral("操作员"),
      QStringLiteral("备注"),     QStringLiteral("介绍人"),   QStringLiteral("奖励积分"), QStringLiteral("主卡卡号")};
  return t;
}

// Field names of the query result; listMembers resolves each one to a result column once, on the
// first row.
const QStringList& frm_hyzl::Columns() {
  static const QStringList c = {
      QStringLiteral("xm"),   QStringLiteral("kh"),   QStringLiteral("csrq"), QStringLiteral("cph"),
      QStringLiteral("sj"),   QStringLiteral("blrq"), QStringLiteral("jzrq"), QStringLiteral("hyjb"),
      QStringLiteral("zk"),   QStringLiteral("sycs"), QStringLiteral("ye"),   QStringLiteral("bxcs"),
      QStringLiteral("xfcs"), QStringLiteral("xfze"), QStringLiteral("qk"),   QStringLiteral("xfqk"),
      QStringLiteral("yj"),   QStringLiteral("jf"),   QStringLiteral("fkfs"), QStringLiteral("czy"),
      QStringLiteral("bz"),   QStringLiteral("jsrkh"), QStringLiteral("jljf"), QStringLiteral("zkkh")};
  return c;
}

frm_hyzl::frm_hyzl() : plat::Form(QStringLiteral("frm_hyzl")) {
  using plat::make;
  setCaption(QStringLiteral("会员资料"));
  setTopDivisor(5);  // centred across, one fifth of the free height down

  Frame1 = make<plat::Frame>(this, "Frame1", QStringLiteral("查询会员条件"));
  Label1 = make<plat::Label>(Frame1, "Label1", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(Frame1, "Tex_kh");
  Label2 = make<plat::Label>(Frame1, "Label2", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(Frame1, "Tex_xm");
  Label3 = make<plat::Label>(Frame1, "Label3", QStringLiteral("手机"));
  Tex_sj = make<plat::TextBox>(Frame1, "Tex_sj");
  Label4 = make<plat::Label>(Frame1, "Label4", QStringLiteral("会员级别"));
  Comb_hyjb = make<plat::ComboBox>(Frame1, "Comb_hyjb", false);
  Check_blrq = make<plat::CheckBox>(Frame1, "Check_blrq", QStringLiteral("办理日期"));
  DTPicker1 = make<plat::DTPicker>(Frame1, "DTPicker1");
  Label6 = make<plat::Label>(Frame1, "Label6", QStringLiteral("到"));
  DTPicker2 = make<plat::DTPicker>(Frame1, "DTPicker2");
  Check_bkqf = make<plat::CheckBox>(Frame1, "Check_bkqf", QStringLiteral("办卡欠费会员"));
  Check_xfqf = make<plat::CheckBox>(Frame1, "Check_xfqf", QStringLiteral("消费欠费会员"));
  Check_gshy = make<plat::CheckBox>(Frame1, "Check_gshy", QStringLiteral("挂失会员"));
  Check_tkhy = make<plat::CheckBox>(Frame1, "Check_tkhy", QStringLiteral("退卡会员"));
  Com_cx = make<plat::CommandButton>(Frame1, "Com_cx", QStringLiteral("查询"));
  Com_qc = make<plat::CommandButton>(Frame1, "Com_qc", QStringLiteral("清除条件"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");
  Label7 = make<plat::Label>(this, "Label7", QStringLiteral("记录数"));
  Tex_jls = make<plat::TextBox>(this, "Tex_jls");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("剩余总次数"));
  Tex_syzcs = make<plat::TextBox>(this, "Tex_syzcs");
  Label8 = make<plat::Label>(this, "Label8", QStringLiteral("剩余总额"));
  Tex_syze = make<plat::TextBox>(this, "Tex_syze");
  Label9 = make<plat::Label>(this, "Label9", QStringLiteral("办卡欠款总额"));
  Tex_bkqkze = make<plat::TextBox>(this, "Tex_bkqkze");
  Label10 = make<plat::Label>(this, "Label10", QStringLiteral("消费欠款总额"));
  Tex_xfqkze = make<plat::TextBox>(this, "Tex_xfqkze");
  Label11 = make<plat::Label>(this, "Label11", QStringLiteral("押金总和"));
  Tex_yjze = make<plat::TextBox>(this, "Tex_yjze");
  Com_dcexcel = make<plat::CommandButton>(this, "Com_dcexcel", QStringLiteral("导出excel"));
  Com_dcsjh = make<plat::CommandButton>(this, "Com_dcsjh", QStringLiteral("导出手机号"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));

  // The record count and the sums are filled by code only.
  for (plat::TextBox* b : {Tex_jls, Tex_syzcs, Tex_syze, Tex_bkqkze, Tex_xfqkze, Tex_yjze}) b->setEnabled(false);
  // listMembers still adds up the remaining-uses sum, but like its grid column it is kept hidden.
  Label5->setHidden(true);
  Tex_syzcs->setHidden(true);

  auto* f = new QGridLayout(Frame1);
  AddLabelled(f, 0, 0, Label1, Tex_kh);
  AddLabelled(f, 0, 1, Label2, Tex_xm);
  AddLabelled(f, 0, 2, Label3, Tex_sj);
  AddLabelled(f, 0, 3, Label4, Comb_hyjb);
  f->addWidget(Check_blrq, 1, 0, 1, 2);
  f->addWidget(DTPicker1, 1, 2, 1, 2);
  f->addWidget(Label6, 1, 4, Qt::AlignCenter);
  f->addWidget(DTPicker2, 1, 5, 1, 2);
  auto* checks = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Check_bkqf, Check_xfqf, Check_gshy, Check_tkhy}) checks->addWidget(w);
  checks->addStretch();
  checks->addWidget(Com_cx);
  checks->addWidget(Com_qc);
  f->addLayout(checks, 2, 0, 1, 8);

  auto* sums = new QHBoxLayout;
  for (auto [label, box] : std::initializer_list<std::pair<QWidget*, QWidget*>>{
           {Label7, Tex_jls}, {Label5, Tex_syzcs}, {Label8, Tex_syze}, {Label9, Tex_bkqkze},
           {Label10, Tex_xfqkze}, {Label11, Tex_yjze}}) {
    sums->addWidget(label);
    sums->addWidget(box);
  }
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(VSFlexGrid1, 1);
  v->addLayout(sums);
  v->addLayout(ButtonRow({Com_dcexcel, Com_dcsjh, Command1}));

  connect(Com_cx, &plat::CommandButton::Click, this, &frm_hyzl::Com_cx_Click);
  connect(Com_qc, &plat::CommandButton::Click, this, &frm_hyzl::Com_qc_Click);
  connect(Com_dcexcel, &plat::CommandButton::Click, this, &frm_hyzl::Com_dcexcel_Click);
  connect(Com_dcsjh, &plat::CommandButton::Click, this, &frm_hyzl::Com_dcsjh_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_hyzl::Command1_Click);
  connect(VSFlexGrid1, &plat::Grid::DblClick, this, &frm_hyzl::VSFlexGrid1_DblClick);
  connect(VSFlexGrid1, &plat::Grid::MouseDown, this, &frm_hyzl::VSFlexGrid1_MouseDown);
}

void frm_hyzl::Form_Load() {
  const int px = 15;  // twips per pixel at 96 dpi
  resize(kWidthTwips / px, kHeightTwips / px);

  plat::listframe::SetupGrid(VSFlexGrid1, Titles());
  // Columns that are not listed keep the width SetupGrid gave them.
  for (auto [col, width] : std::initializer_list<std::pair<int, int>>{
           {1, 1200}, {2, 1500}, {3, 1500}, {5, 1500}, {6, 2500}, {7, 1500}, {8, 2500}, {20, 3000}})
    VSFlexGrid1->setColWidth(col, width);
  // Remaining uses and the unlimited flag are hidden. The flag column shows check boxes, which
  // listMembers sets with setChecked rather than text.
  VSFlexGrid1->setColHidden(kColSycs, true);
  VSFlexGrid1->setColHidden(kColBxcs, true);
  VSFlexGrid1->setColDataType(kColBxcs, plat::Grid::ColumnType::Boolean);

  for (plat::DTPicker* p : {DTPicker1, DTPicker2}) {
    p->setCustomFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    p->setValue(kDesignDate);
  }

  RunDb([this] {
    OpenDatabase();
    listMembers(MemberQuery());
    plat::listframe::ShowRecordCount(VSFlexGrid1, Tex_jls);
    // Level names come in rowid order, trimmed; clearing the combo afterwards leaves no level
    // preset as a filter.
    for (const db::Row& r : DbConnection().query(QStringLiteral("select jnmc from tblev order by rowid")))
      Comb_hyjb->AddItem(r.text(QStringLiteral("jnmc")).trimmed());
  });
  Comb_hyjb->setText(QString());

  if (!HasRight(rights::ExportExcel)) {
    Com_dcsjh->setEnabled(false);
    Com_dcexcel->setEnabled(false);
  }
}

void frm_hyzl::listMembers(const MemberQuery& q) {
  plat::Grid* g = VSFlexGrid1;
  const QStringList& names = Columns();
  // Filled on the first row: index c holds the result column for grid column c, and index 0 holds
  // hyid. While the vector is empty, no row has come yet.
  std::vector<int> field;  // grid column -> field of the result
  // The sums: each box's number plus every value that is not Null, rounded
  // to the shown form after each addition; a box no value reached stays.
  struct Sum {
    int col;
    plat::TextBox* box;
    double total = 0;
    bool added = false;
  };
  // These must stay in ascending column order: the loop walks them with one pointer and moves it
  // on only when its column is reached.
  Sum sums[] = {{kColSycs, Tex_syzcs}, {kColYe, Tex_syze}, {kColQk, Tex_bkqkze},
                {kColXfqk, Tex_xfqkze}, {kColYj, Tex_yjze}};  // in column order
  // Totals start from the boxes' current text, which is why Com_cx_Click writes 0 into them first.
  for (Sum& s : sums) s.total = Val(s.box->Text());

  // The rows are read first; the list changes once they all were (a failed
  // query leaves the list as it was).
  plat::Grid::Batch add(g);
  ForEachMemberCursor(q, [&](const db::Cursor& m) {
    if (field.empty()) {
      field.assign(size_t(names.size()) + 1, -1);
      field[kColIdentity] = m.column(QStringLiteral("hyid"));
      for (int c = 1; c <= names.size(); ++c) field[size_t(c)] = m.column(names[c - 1]);
    }
    add.setText(kColIdentity, m.textAt(field[kColIdentity]));
    Sum* sum = sums;
    for (int c = 1; c <= names.size(); ++c) {
      const int f = field[size_t(c)];
      // The bxcs column is a flag: it is checked when true, is never given text and is never
      // summed.
      if (c == kColBxcs) {
        if (m.flagAt(f)) add.setChecked(c);
        continue;
      }
      const QString text = m.textAt(f);
      add.setText(c, text);
      // Example: at c = 11 the pointer is at the ye entry, so a value of 12.5 is added to
      // Tex_syze's total, and the pointer moves on to qk at column 15.
      if (sum != std::end(sums) && sum->col == c) {
        // A Null value neither adds to the total nor marks the box as reached, so a column that is
        // Null in every row leaves its box's text alone.
        if (!m.isNull(f)) {
          sum->total = AddRounded(sum->total, Val(text));
          sum->added = true;
        }
        ++sum;
      }
    }
    add.endRow();
  });
  // The old data rows are dropped only here, after the query has run through, and commit then adds
  // the new ones.
  g->setRows(g->FixedRows());
  add.commit();
  // Boxes that no value reached keep their text, which after 查询 is the 0 written there.
  for (const Sum& s : sums)
    if (s.added) s.box->setText(NumText(s.total));
}

void frm_hyzl::Com_cx_Click() {
  // The sums restart from zero because listMembers adds onto the number each box holds.
  for (plat::TextBox* b : {Tex_syzcs, Tex_syze, Tex_bkqkze, Tex_xfqkze, Tex_yjze}) b->setText(QStringLiteral("0"));
  MemberQuery q;
  q.kh = Tex_kh->Text();
  q.xm = Tex_xm->Text();
  q.sj = Tex_sj->Text();
  q.hyjb = Comb_hyjb->Text();
  // A check box counts as set only at value 1.
  q.bkqf = Check_bkqf->Value() == 1;
  q.xfqf = Check_xfqf->Value() == 1;
  q.gshy = Check_gshy->Value() == 1;
  q.tkhy = Check_tkhy->Value() == 1;
  q.byDate = Check_blrq->Value() == 1;
  q.from = DTPicker1->Value();
  q.to = DTPicker2->Value();
  // The count is shown even after a failed query; it then counts the rows still listed.
  RunDb([&] { listMembers(q); });
  plat::listframe::ShowRecordCount(VSFlexGrid1, Tex_jls);
}

void frm_hyzl::Com_qc_Click() {
  plat::listframe::ResetFilters({Tex_kh, Tex_xm, Tex_sj, Comb_hyjb, Check_bkqf, Check_xfqf, Check_gshy,
                                 Check_tkhy, Check_blrq},
                                DTPicker1, DTPicker2);
}

// The identity of the first row follows it to the row the export adds.
void frm_hyzl::Com_dcexcel_Click() { journal::Export(VSFlexGrid1, Titles(), {3, 2, 6, 7}); }

void frm_hyzl::Com_dcsjh_Click() {
  QString path = plat::SaveFileDialog(QStringLiteral("另存为"), QString(),
                                      QStringLiteral("文本文件 (*.txt);;word文件 (*.doc)"));
  // A cancelled dialog gives an empty path, and nothing is written.
  if (path.isEmpty()) return;
  // A name with no extension gets .txt, even when the .doc filter was chosen.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
  QByteArray content;
  // Writes one mobile number per data row, in grid order, converted to GBK and ended with CR LF;
  // an empty cell still gives an empty line.
  for (int r = VSFlexGrid1->FixedRows(); r < VSFlexGrid1->Rows(); ++r) {
    content += ToGbk(VSFlexGrid1->TextMatrix(r, kColSj));
    content += "\r\n";
  }
  QFile f(path);
  // A short write counts as a failure just as a failed open does; the warning adds QFile's error
  // text.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size()) {
    plat::Warn(QStringLiteral("导出失败：") + f.errorString());
    return;
  }
  f.close();
}

void frm_hyzl::Command1_Click() { Unload(); }

void frm_hyzl::VSFlexGrid1_DblClick() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请先选中要编辑会员的信息"));
  if (row < 0) return;
  // The right is checked after the selection, so a missing selection is reported first.
  if (!HasRight(rights::ModifyMember)) {
    plat::Warn(QStringLiteral("您无修改会员权限"));
    return;
  }
  // The member as stored now: the list may be older than the last sale,
  // recharge or replacement. A row whose card is another member's now, or
  // nobody's, opens nothing; nor does a read that failed (shown), as the
  // list's texts may be older than the member row.
  frm_bjhy::MemberCells cells;
  bool changed = false;
  const bool read = RunDb([&] {
    const QString kh = VSFlexGrid1->TextMatrix(row, kColKh);
    db::Row m;
    // The lookup fails when the card in column 2 now has another hyid or no member at all. The row
    // m is used only when the lookup succeeds.
    changed = !LookUpListedCard(DbConnection(), kh, ListedMember(VSFlexGrid1, row), &m);
    if (!changed) cells = frm_bjhy::CellsOf(m);
  });
  if (!read) return;
  if (changed) {
    plat::Warn(kLookedUpCardChanged);
    return;
  }
  auto* w = plat::Get<frm_bjhy>();
  w->Fill(cells);
  w->ShowModal();
}

void frm_hyzl::VSFlexGrid1_MouseDown(int button, int shift, int x, int y) {
  (void)shift;
  (void)x;
  (void)y;
  // Only button 2 opens the menu; any other button returns at once.
  if (button != 2) return;
  if (!HasRight(rights::DeleteMember)) {
    plat::Warn(QStringLiteral("您无删除会员权限"));
    return;
  }
  auto* main = plat::Find<frm_main>();
  // The menu belongs to the main window; nothing shows if that window or its menu is absent.
  if (main && main->memu) plat::PopupMenu(main->memu);
}

// Static so that the main window's command can call it: it finds the open member list itself and
// acts on that grid's current row.
void frm_hyzl::DeleteCurrentMember() {
  auto* list = plat::Find<frm_hyzl>();
  plat::Grid* grid = list ? list->VSFlexGrid1 : nullptr;
  // With no list open, row 0 stands in for "no selection", and the test below then warns.
  const int row = grid ? grid->Row() : 0;
  if (!grid || row < grid->FixedRows()) {
    plat::Warn(QStringLiteral("请选中要删除的会员"));
    return;
  }
  const QString kh = grid->TextMatrix(row, kColKh).trimmed();
  const QVariant listed = ListedMember(grid, row);
  const QString gone = QStringLiteral("此会员不存在");
  const QString hasBills = QStringLiteral("此会员已经有消费，不能删除");
  try {
    // The row listed, looked up again.
    const std::optional<LookedUpCard> card = LookUpListedCard(DbConnection(), kh, listed);
    if (!card) {
      plat::Warn(kLookedUpCardChanged);
      return;
    }
    // Bills are checked before the question, so the operator is not asked to confirm a delete that
    // would be refused.
    if (MemberHasBills(kh)) {
      plat::Warn(hasBills);
      return;
    }
    if (!plat::Ask(QStringLiteral("确认删除吗?"))) return;
    // Between the checks above and this call, the card may change hands, vanish or gain bills;
    // DeleteMemberCard reports each of these cases, and each is warned here.
    switch (DeleteMemberCard(*card)) {
      case DeleteResult::CardChanged: plat::Warn(kLookedUpCardChanged); return;
      case DeleteResult::NotFound: plat::Warn(gone); return;
      case DeleteResult::HasBills: plat::Warn(hasBills); return;
      case DeleteResult::Deleted: break;
    }
  } catch (const db::DbError& e) {
    WarnDbFailure(QStringLiteral("删除失败："), e);
    return;
  }
  // The row is removed only after Deleted; the list is not refilled.
  grid->RemoveItem(row);
}

namespace {
// Runs during static initialisation and registers the command sc as DeleteCurrentMember; the bool
// exists only so the lambda runs.
const bool kDeleteRegistered = [] {
  RegisterMainCommand(QStringLiteral("sc"), &frm_hyzl::DeleteCurrentMember);
  return true;
}();
}  // namespace

STATIONPOS_FORM(frm_hyzl)
