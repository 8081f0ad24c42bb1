#pragma once
// The takings of a period: what the business report shows, line by line.
#include <QDateTime>
#include <QString>
#include <vector>

// One line of the report: caption and amount text. `centred` lines show
// their amount centred (the empty row and the heading of the non-turnover
// part are not).
struct ReportLine {
  QString caption;
  QString amount;
  bool centred = true;
};

// The report lines of the period from..to (both ends included), for every
// operator when `op` is empty, else for the rows whose czy equals `op` as
// given (untrimmed). In order:
//  - 商品销售合计(现金), 商品销售合计(银行卡): always; "0" when both sums are
//    empty;
//  - 现金办卡总和, 银行卡办卡总和, 现金充值总和, 银行卡充值总和, 欠费补交合计(现金),
//    欠费补交合计(银行卡), 现金补卡合计, 银行卡补卡合计, 押金合计, 退卡金额合计: each
//    only when one of its sums is not empty;
//  - 现金总收入, 银行卡总收入, 营业总收入: always;
//  - an empty line and the heading 以下为非营业额明细: always, no amount;
//  - 会员划卡总额, 消费券总和, 优惠金额总和, 消费欠款总和: each only when one of its
//    sums is not empty.
// A sum is empty when it is Null (no row) or 0. Amounts are "0.00" texts
// (Fmt2). The issue and recharge lines count what was paid there: the
// recharge (czje, jfje) plus the card price (gkje) less the credit the
// record left owing when it was made (the recharge's qfje; the issue's
// bkqfje, or its qfje where it holds none), whatever the member edit set the
// card's credit to since; that credit counts when it is paid off
// (欠费补交合计). The cash
// total takes the cash lines and all deposits less all card-return refunds;
// the bank-card total the bank-card lines. Each table
// is read by one aggregate statement over its indexed blrq range. Throws
// db::DbError.
std::vector<ReportLine> BusinessReportLines(const QDateTime& from, const QDateTime& to,
                                            const QString& op);
