/*
 * Lets an administrator assign rights to operators: the grid lists the operators in tbopera, and
 * the tree lists the rights catalogue under its groups. Choosing an operator ticks the tree from
 * that operator's qx text. Saving writes the ticks back as a comma-separated list whose field k
 * belongs to the k-th right node, the same order VSFlexGrid1_RowSelect reads it in. A failed read
 * of qx, kept in rightsRead_, blocks the save.
 */
#include "frame/frm_qxsz.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/rights.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

frm_qxsz::frm_qxsz() : plat::Form(QStringLiteral("frm_qxsz")) {
  setCaption(QStringLiteral("权限设置"));
  setTopDivisor(5);  // centred across, a fifth of the free height from the top
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("您当前编辑的权限是："));
  Text1 = plat::make<plat::TextBox>(this, "Text1");
  // Locked, so the edited operator comes only from a grid row; the save looks this name up in
  // tbopera.
  Text1->setLocked(true);
  TreeView1 = plat::make<plat::TreeView>(this, "TreeView1");
  Com_qbxz = plat::make<plat::CommandButton>(this, "Com_qbxz", QStringLiteral("全部选中"));
  Com_bcqx = plat::make<plat::CommandButton>(this, "Com_bcqx", QStringLiteral("保存权限"));
  Com_gb = plat::make<plat::CommandButton>(this, "Com_gb", QStringLiteral("关闭"));

  auto* left = new QVBoxLayout;
  left->addWidget(VSFlexGrid1, 1);
  left->addWidget(Label1);
  left->addWidget(Text1);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 2);
  top->addWidget(TreeView1, 3);
  auto* l = new QVBoxLayout(this);
  l->addLayout(top, 1);
  l->addLayout(ButtonRow({Com_qbxz, Com_bcqx, Com_gb}));

  setTabOrder(TreeView1, Com_bcqx);
  setTabOrder(Com_bcqx, Com_qbxz);
  setTabOrder(Com_qbxz, Com_gb);
  setTabOrder(Com_gb, VSFlexGrid1);
  setTabOrder(VSFlexGrid1, Text1);

  connect(VSFlexGrid1, &plat::Grid::RowSelect, this, &frm_qxsz::VSFlexGrid1_RowSelect);
  connect(TreeView1, &plat::TreeView::NodeCheck, this, &frm_qxsz::TreeView1_NodeCheck);
  connect(Com_qbxz, &plat::CommandButton::Click, this, &frm_qxsz::Com_qbxz_Click);
  connect(Com_bcqx, &plat::CommandButton::Click, this, &frm_qxsz::Com_bcqx_Click);
  connect(Com_gb, &plat::CommandButton::Click, this, &frm_qxsz::Com_gb_Click);
}

void frm_qxsz::Form_Load() {
  // Twips to pixels at 15 per pixel: 8475 x 8910 twips gives 565 x 594.
  resize(kWidthTwips / 15, kHeightTwips / 15);
  auto* g = VSFlexGrid1;
  plat::listframe::SetupGrid(g, {QStringLiteral("操作员")});
  g->setColWidth(1, 3000);
  RunDb([g] {
    OpenDatabase();
    for (const db::Row& r : DbConnection().query(QStringLiteral("select caozuoyuan from tbopera order by rowid"))) {
      g->AddItem();
      g->setTextMatrix(g->Rows() - 1, 1, r.text(QStringLiteral("caozuoyuan")));
    }
  });
  // All group nodes go in before any right, so each right's parent key already exists when the
  // right is added.
  for (const RightGroup& grp : RightGroups()) TreeView1->Add(QString(), grp.key, grp.text);
  for (const RightGroup& grp : RightGroups())
    for (int p = grp.first; p <= grp.last; ++p) {
      const RightEntry& r = RightsCatalogue().at(p);
      TreeView1->Add(grp.key, r.key, r.text);
    }
  for (const RightGroup& grp : RightGroups())
    if (auto* n = TreeView1->Node(grp.key)) n->setExpanded(true);
  TreeView1->setFocus();
}

void frm_qxsz::VSFlexGrid1_RowSelect(int row) {
  Text1->setText(VSFlexGrid1->TextMatrix(row, 1));
  db::Row r;
  // After a failed read no operator is shown and a save is refused: it
  // would write the ticks of rights that were never loaded.
  if (!rightsRead_.Run([&] {
        r = DbConnection().queryOne(QStringLiteral("select qx from tbopera where caozuoyuan = ?"), {Text1->Text()});
      }))
    Text1->setText(QString());
  // An empty qx yields an empty list instead of one empty field.
  const QStringList pieces = r.text(QStringLiteral("qx")).isEmpty()
                                 ? QStringList()
                                 : r.text(QStringLiteral("qx")).split(QLatin1Char(','));
  // k counts only right nodes, in the order Nodes() lists them, which is the field order
  // ComposedList writes.
  int k = 0;
  for (plat::TreeNode* n : TreeView1->Nodes()) {
    if (!n->Parent()) continue;  // group nodes keep their ticks
    n->setChecked(HasRightIn(pieces, k));
    ++k;
  }
}

// Matching is by the parent's caption, so ticking or unticking a group sets every right beneath it
// to the group's state.
void frm_qxsz::TreeView1_NodeCheck(plat::TreeNode* node) {
  // A group passes its tick to its rights; a right's tick is its own.
  for (plat::TreeNode* n : TreeView1->Nodes())
    if (n->Parent() && n->Parent()->Text() == node->Text()) n->setChecked(node->Checked());
}

// Ticks every right but leaves the group nodes as they are.
void frm_qxsz::Com_qbxz_Click() {
  for (plat::TreeNode* n : TreeView1->Nodes())
    if (n->Parent()) n->setChecked(true);
}

QString frm_qxsz::ComposedList() const {
  QString list;
  for (plat::TreeNode* n : TreeView1->Nodes()) {
    if (!n->Parent()) continue;
    if (n->Checked()) list += n->Key();
    // A comma follows every right, ticked or not, so fields keep their positions: with three
    // rights and only the second ticked, the list is ",k2,,".
    list += QLatin1Char(',');
  }
  return list;
}

void frm_qxsz::Com_bcqx_Click() {
  if (rightsRead_.RefusesSave()) return;
  const QString list = ComposedList();
  bool saved = false;
  RunDb([&] {
    auto& c = DbConnection();
    const db::Row found = c.queryOne(QStringLiteral("select caozuoyuan from tbopera where caozuoyuan = ?"),
                                     {Text1->Text()});
    // No such operator, as when none has been chosen yet: nothing is written and no message is
    // shown.
    if (found.size() == 0) return;
    c.execute(QStringLiteral("update tbopera set qx = ? where caozuoyuan = ?"), {list, Text1->Text()});
    saved = true;
  });
  if (!saved) return;
  plat::Inform(QStringLiteral("保存成功"));
}

void frm_qxsz::Com_gb_Click() { Unload(); }

STATIONPOS_FORM(frm_qxsz)
