#pragma once
// Tree view with a check box at every node, in place of the check-box tree
// of the rights window. Nodes are added under a parent by key, keep their
// creation order, and raise NodeCheck only when the operator ticks or clears
// a box: setting Checked from code raises nothing. A parent's tick does not
// spread to its children by itself.
#include <QHash>
#include <QString>
#include <QTreeWidget>
#include <memory>
#include <vector>

namespace plat {

class TreeView;

class TreeNode {
public:
  QString Key() const { return key_; }
  QString Text() const;
  void setText(const QString& text);
  bool Checked() const { return checked_; }
  // Ticks or clears the box without raising NodeCheck.
  void setChecked(bool on);
  // The parent node; nullptr for a top-level node.
  TreeNode* Parent() const { return parent_; }
  bool Expanded() const;
  void setExpanded(bool on);

private:
  friend class TreeView;
  TreeView* tree_ = nullptr;
  QTreeWidgetItem* item_ = nullptr;
  TreeNode* parent_ = nullptr;
  QString key_;
  bool checked_ = false;
};

class TreeView : public QTreeWidget {
  Q_OBJECT
public:
  explicit TreeView(QWidget* parent = nullptr);
  ~TreeView() override;

  // Adds a node with `key` and `text` under the node keyed `parentKey` (an
  // empty parentKey: at the top level), unticked. nullptr when the key is
  // empty or taken, or the parent is unknown.
  TreeNode* Add(const QString& parentKey, const QString& key, const QString& text);
  TreeNode* Node(const QString& key) const { return byKey_.value(key, nullptr); }
  // Every node in the order of creation.
  const std::vector<TreeNode*>& Nodes() const { return order_; }
  int Count() const { return static_cast<int>(order_.size()); }
  // Removes every node.
  void Clear();

  // Clicks a node's check box as the operator would: the tick flips and
  // NodeCheck follows. False when the key is unknown or the tree disabled.
  bool ClickCheckBox(const QString& key);

signals:
  void NodeCheck(plat::TreeNode* node);

private:
  friend class TreeNode;
  void onItemChanged(QTreeWidgetItem* item);

  std::vector<std::unique_ptr<TreeNode>> owned_;
  std::vector<TreeNode*> order_;
  QHash<QString, TreeNode*> byKey_;
  QHash<QTreeWidgetItem*, TreeNode*> byItem_;
  int quiet_ = 0;
};

}  // namespace plat
