/*
 * Pairs each TreeNode with one column-0 QTreeWidgetItem; the view owns the nodes and finds them by
 * key or by item. Every check change reaches onItemChanged through itemChanged, which updates
 * checked_ and emits NodeCheck only while quiet_ is zero. Add, Clear and setChecked raise quiet_
 * around their changes, so NodeCheck comes only from the operator's clicks or ClickCheckBox.
 */
#include "platform/treeview.h"

namespace plat {

QString TreeNode::Text() const { return item_->text(0); }

void TreeNode::setText(const QString& text) { item_->setText(0, text); }

void TreeNode::setChecked(bool on) {
  ++tree_->quiet_;
  checked_ = on;
  item_->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  --tree_->quiet_;
}

bool TreeNode::Expanded() const { return item_->isExpanded(); }

void TreeNode::setExpanded(bool on) { item_->setExpanded(on); }

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setHeaderHidden(true);
  connect(this, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item, int) { onItemChanged(item); });
}

TreeView::~TreeView() {
  // The items go with the widget; the nodes must not be told.
  blockSignals(true);
}

TreeNode* TreeView::Add(const QString& parentKey, const QString& key, const QString& text) {
  if (key.isEmpty() || byKey_.contains(key)) return nullptr;
  TreeNode* parent = nullptr;
  if (!parentKey.isEmpty()) {
    parent = byKey_.value(parentKey, nullptr);
    if (!parent) return nullptr;
  }
  ++quiet_;
  auto node = std::make_unique<TreeNode>();
  node->tree_ = this;
  node->parent_ = parent;
  node->key_ = key;
  auto* item = parent ? new QTreeWidgetItem(parent->item_) : new QTreeWidgetItem(this);
  // User-checkable only: no automatic tri-state, a parent's box and its
  // children's boxes are independent.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setText(0, text);
  item->setCheckState(0, Qt::Unchecked);
  node->item_ = item;
  TreeNode* n = node.get();
  owned_.push_back(std::move(node));
  order_.push_back(n);
  byKey_.insert(key, n);
  byItem_.insert(item, n);
  --quiet_;
  return n;
}

// Items go first, then the lookups, then the nodes; every pointer that Add or Node returned is
// invalid afterwards.
void TreeView::Clear() {
  ++quiet_;
  clear();
  byItem_.clear();
  byKey_.clear();
  order_.clear();
  owned_.clear();
  --quiet_;
}

// quiet_ is zero here, so onItemChanged emits NodeCheck for the flipped tick.
bool TreeView::ClickCheckBox(const QString& key) {
  TreeNode* n = Node(key);
  if (!n || !isEnabled()) return false;
  n->item_->setCheckState(0, n->checked_ ? Qt::Unchecked : Qt::Checked);
  return true;
}

// itemChanged also fires on text changes, so only a tick that differs from checked_ counts.
void TreeView::onItemChanged(QTreeWidgetItem* item) {
  TreeNode* n = byItem_.value(item, nullptr);
  if (!n) return;
  const bool now = item->checkState(0) == Qt::Checked;
  if (now == n->checked_) return;  // a change of text, not of the tick
  n->checked_ = now;
  if (quiet_ == 0) emit NodeCheck(n);
}

}  // namespace plat
