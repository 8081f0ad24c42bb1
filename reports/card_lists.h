#pragma once
// What each card account list asks for: one dated statement over its
// journal's indexed blrq range (statistics/list_frame.h lists it), filters
// compared exactly as typed. Every text is a filter when it is not empty;
// the seller filter keeps a row when either seller bears the name.
#include <QString>

#include "goods/journal_list.h"

namespace cardlists {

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

}  // namespace cardlists
