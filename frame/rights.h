#pragma once
// Operator rights: the fixed catalogue of 50 rights, the signed-in
// operator's rights list and the one test every window uses.
#include <QString>
#include <QStringList>
#include <vector>

struct RightGroup {
  QString key;
  QString text;
  int first;  // first catalogue position of the group
  int last;   // last catalogue position of the group
};

struct RightEntry {
  int position;
  QString key;
  QString text;
};

const std::vector<RightGroup>& RightGroups();
const std::vector<RightEntry>& RightsCatalogue();  // 50 entries, position order

// The signed-in operator's rights list split at every comma.
extern QStringList OperatorRights;

// Fills OperatorRights from tbopera.qx of the operator named by the caption
// of frm_main.Lab_czy (or the name given).
void LoadOperatorRights();
void LoadOperatorRightsFor(const QString& operatorName);

// Position i is granted when OperatorRights has a non-empty entry at i.
bool HasRight(int position);
bool HasRightIn(const QStringList& rights, int position);

// The stored list of an operator holding every right: the 50 keys, each
// followed by a comma.
QString AllRightsList();
// The stored list of a newly added operator: 53 commas, no right.
QString NewOperatorRightsList();
// Composes a stored list from 50 granted flags.
QString ComposeRightsList(const std::vector<bool>& granted);

// The current operator: the caption of frm_main.Lab_czy.
QString CurrentOperator();
