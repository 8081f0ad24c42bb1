#pragma once
// What the card account lists share: the query of each list (one dated
// statement over the journal's indexed blrq range, filters compared exactly
// as typed), the name lists of their filter combos and the window layout.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

#include "goods/journal_list.h"

class QWidget;
namespace plat {
class ComboBox;
class DTPicker;
class Form;
class Grid;
}  // namespace plat

namespace cardlists {

// The list queries. Every text is a filter when it is not empty; the seller
// filter keeps a row when either seller bears the name.
journal::ListQuery CardIssues(const QString& kh, const QString& xm, const QString& hyjb,
                              const QString& jbr, const QString& czy);  // tbbkjl
journal::ListQuery Recharges(const QString& kh, const QString& xm, const QString& hyjb,
                             const QString& jbr, const QString& czy);  // tbczmx
journal::ListQuery PointsMovements(const QString& kh, const QString& xm,
                                   const QString& bz);  // tbjfmx
journal::ListQuery CardReturns(const QString& xm, const QString& sj,
                               const QString& czy);  // tbtkmx
journal::ListQuery Replacements(const QString& xkh, const QString& xm, const QString& czy,
                                const QString& fkfs);  // tbbkmx
journal::ListQuery LossReports(const QString& kh, const QString& xm, const QString& czy,
                               const QString& jbr);  // tbgjmx, one handler in jbr
journal::ListQuery Payoffs(const QString& kh, const QString& xm,
                           const QString& czy);  // tbbjmx

// The rows of q over the pickers' range into the grid: column 0 the journal
// row's identity, column i the text of fields[i-1] (empty for Null). Throws
// db::DbError.
void Show(plat::Grid* grid, const journal::ListQuery& q, const plat::DTPicker* from,
          const plat::DTPicker* to, const QStringList& fields);

// The filter lists: every value of the one column of `sql`, trimmed, in the
// order the database returns them, empty ones left out; the box's text stays
// empty. Throws db::DbError.
void FillNames(plat::ComboBox* box, const QString& sql);
void FillLevels(plat::ComboBox* box);     // select jnmc from tblev
void FillStaff(plat::ComboBox* box);      // select ygxm from tbyuangong
void FillOperators(plat::ComboBox* box);  // select caozuoyuan from tbopera

// Lays a list window out: the filter rows on top (each a list of label and
// input pairs), the grid taking the room left, an optional line with the
// record count, and the buttons at the foot.
using FilterRow = std::vector<std::pair<QWidget*, QWidget*>>;
void LayOut(plat::Form* form, const std::vector<FilterRow>& filters, plat::Grid* grid,
            std::initializer_list<QWidget*> buttons, QWidget* countLabel = nullptr,
            QWidget* countBox = nullptr);

// A window size given in twips, at 15 twips to the pixel.
void ResizeTwips(QWidget* w, int widthTwips, int heightTwips);

}  // namespace cardlists
