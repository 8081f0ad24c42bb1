/*
 * Each function turns filter texts into a ListQuery through listwin::Dated over one journal table,
 * pairing column names with the texts. Recharges reuses the CardIssues filters and changes only
 * the table. Seller names go to Dated's separate jbr argument for issues and recharges, but are a
 * plain column filter for loss reports.
 */
#include "reports/card_lists.h"

#include "statistics/list_frame.h"

namespace cardlists {

using listwin::Dated;

// jbr is passed apart from the column list, so it is not matched against one column.
journal::ListQuery CardIssues(const QString& kh, const QString& xm, const QString& hyjb,
                              const QString& jbr, const QString& czy) {
  return Dated(QStringLiteral("tbbkjl"),
               {{QStringLiteral("kh"), kh},
                {QStringLiteral("xm"), xm},
                {QStringLiteral("hyjb"), hyjb},
                {QStringLiteral("czy"), czy}},
               jbr);
}

journal::ListQuery Recharges(const QString& kh, const QString& xm, const QString& hyjb,
                             const QString& jbr, const QString& czy) {
  // The filter columns kh, xm, hyjb and czy must also exist in tbczmx, because only the table name
  // changes.
  journal::ListQuery q = CardIssues(kh, xm, hyjb, jbr, czy);
  q.table = QStringLiteral("tbczmx");
  return q;
}

journal::ListQuery PointsMovements(const QString& kh, const QString& xm, const QString& bz) {
  return Dated(QStringLiteral("tbjfmx"),
               {{QStringLiteral("kh"), kh}, {QStringLiteral("xm"), xm}, {QStringLiteral("bz"), bz}});
}

journal::ListQuery CardReturns(const QString& xm, const QString& sj, const QString& czy) {
  // sj is compared as text, exactly as typed.
  return Dated(QStringLiteral("tbtkmx"),
               {{QStringLiteral("xm"), xm}, {QStringLiteral("sj"), sj}, {QStringLiteral("czy"), czy}});
}

journal::ListQuery Replacements(const QString& xkh, const QString& xm, const QString& czy,
                                const QString& fkfs) {
  // The card number filter is the new card, xkh. fkfs matches the payment method text.
  return Dated(QStringLiteral("tbbkmx"), {{QStringLiteral("xkh"), xkh},
                                          {QStringLiteral("xm"), xm},
                                          {QStringLiteral("czy"), czy},
                                          {QStringLiteral("fkfs"), fkfs}});
}

journal::ListQuery LossReports(const QString& kh, const QString& xm, const QString& czy,
                               const QString& jbr) {
  // Here jbr is an ordinary column pair, one handler per row.
  return Dated(QStringLiteral("tbgjmx"), {{QStringLiteral("kh"), kh},
                                          {QStringLiteral("xm"), xm},
                                          {QStringLiteral("czy"), czy},
                                          {QStringLiteral("jbr"), jbr}});
}

journal::ListQuery Payoffs(const QString& kh, const QString& xm, const QString& czy) {
  // This lists pay-offs of owed credit, filtered by card, name and operator.
  return Dated(QStringLiteral("tbbjmx"),
               {{QStringLiteral("kh"), kh}, {QStringLiteral("xm"), xm}, {QStringLiteral("czy"), czy}});
}

}  // namespace cardlists
