#include "reports/business_report.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

#include "frame/db/database.h"
#include "platform/values.h"

namespace {

using Sum = std::optional<double>;

bool isEmpty(const Sum& s) { return !s || *s == 0; }

// One aggregate over a table's period: the sums of `exprs`, in order, Null
// kept apart from 0. Table and expressions are this file's own constants.
std::vector<Sum> readSums(const char* table, std::initializer_list<const char*> exprs,
                          const QDateTime& from, const QDateTime& to, const QString& op) {
  QStringList cols;
  int i = 0;
  for (const char* e : exprs) cols << QStringLiteral("%1 as s%2").arg(QString::fromUtf8(e)).arg(i++);
  QString sql = QStringLiteral("select %1 from %2 where blrq between ? and ?")
                    .arg(cols.join(QStringLiteral(", ")), QLatin1String(table));
  QVariantList params{from, to};
  if (!op.isEmpty()) {
    sql += QStringLiteral(" and czy = ?");
    params << op;
  }
  const db::Row r = DbConnection().queryOne(sql, params);
  std::vector<Sum> sums;
  for (int k = 0; k < i; ++k) {
    const QString name = QStringLiteral("s%1").arg(k);
    sums.push_back(r.isNull(name) ? Sum() : Sum(r.num(name)));
  }
  return sums;
}

// The amount of a line with two sums: both, either, or none.
Sum both(const Sum& a, const Sum& b) {
  if (!isEmpty(a) && !isEmpty(b)) return *a + *b;
  if (!isEmpty(a)) return a;
  if (!isEmpty(b)) return b;
  return {};
}

Sum one(const Sum& s) { return isEmpty(s) ? Sum() : s; }

// What an issue or a recharge line takes: its two sums (recharge and card
// price) less the credit each record left owing when it was made, which is
// takings only when it is paid off (欠费补交). Shown when any of the three is
// not empty. An issue record's credit is its bkqfje, which the member edit
// leaves; a row that holds none (written by other means) its qfje.
Sum lessCredit(const Sum& paid, const Sum& credit) {
  if (isEmpty(credit)) return paid;
  return paid.value_or(0) - *credit;
}

}  // namespace

std::vector<ReportLine> BusinessReportLines(const QDateTime& from, const QDateTime& to,
                                            const QString& op) {
  const auto walkIn = readSums("tbskxf", {"sum(xjsf)", "sum(yhksf)", "sum(xfq)", "sum(yhje)"},
                               from, to, op);
  const auto member = readSums(
      "tbhyxf",
      {"sum(xjsf)", "sum(yhksf)", "sum(hkje)", "sum(xfq)", "sum(yhje)", "sum(xfqk)"}, from, to,
      op);
  const auto issue = readSums("tbbkjl",
                              {"sum(case when fkfs = '现金' then czje end)",
                               "sum(case when fkfs = '现金' then gkje end)",
                               "sum(case when fkfs = '银行卡' then czje end)",
                               "sum(case when fkfs = '银行卡' then gkje end)",
                               "sum(case when fkfs = '现金' then coalesce(bkqfje, qfje) end)",
                               "sum(case when fkfs = '银行卡' then coalesce(bkqfje, qfje) end)"},
                              from, to, op);
  const auto recharge = readSums("tbczmx",
                                 {"sum(case when fkfs = '现金' then jfje end)",
                                  "sum(case when fkfs = '现金' then gkje end)",
                                  "sum(case when fkfs = '银行卡' then jfje end)",
                                  "sum(case when fkfs = '银行卡' then gkje end)",
                                  "sum(case when fkfs = '现金' then qfje end)",
                                  "sum(case when fkfs = '银行卡' then qfje end)"},
                                 from, to, op);
  const auto payoff = readSums("tbbjmx",
                               {"sum(case when fkfs = '现金' then bjje end)",
                                "sum(case when fkfs = '银行卡' then bjje end)"},
                               from, to, op);
  const auto replacement = readSums("tbbkmx",
                                    {"sum(case when fkfs = '现金' then bkf end)",
                                     "sum(case when fkfs = '银行卡' then bkf end)"},
                                    from, to, op);
  const auto deposit = readSums("tbhuiyuan", {"sum(yj)"}, from, to, op);
  const auto refund = readSums("tbtkmx", {"sum(thje)"}, from, to, op);

  std::vector<ReportLine> lines;
  double cash = 0;
  double bank = 0;
  // A line shown only when it has an amount; it changes `total` by sign * amount.
  auto add = [&](const char* caption, const Sum& amount, double* total = nullptr,
                 double sign = 1) {
    if (!amount) return;
    lines.push_back({QString::fromUtf8(caption), Fmt2(*amount)});
    if (total) *total += sign * *amount;
  };

  const Sum cashSales = both(walkIn[0], member[0]);
  const Sum bankSales = both(walkIn[1], member[1]);
  lines.push_back({QStringLiteral("商品销售合计(现金)"), cashSales ? Fmt2(*cashSales) : QStringLiteral("0")});
  lines.push_back({QStringLiteral("商品销售合计(银行卡)"), bankSales ? Fmt2(*bankSales) : QStringLiteral("0")});
  cash = cashSales.value_or(0);
  bank = bankSales.value_or(0);

  add("现金办卡总和", lessCredit(both(issue[0], issue[1]), issue[4]), &cash);
  add("银行卡办卡总和", lessCredit(both(issue[2], issue[3]), issue[5]), &bank);
  add("现金充值总和", lessCredit(both(recharge[0], recharge[1]), recharge[4]), &cash);
  add("银行卡充值总和", lessCredit(both(recharge[2], recharge[3]), recharge[5]), &bank);
  add("欠费补交合计(现金)", one(payoff[0]), &cash);
  add("欠费补交合计(银行卡)", one(payoff[1]), &bank);
  add("现金补卡合计", one(replacement[0]), &cash);
  add("银行卡补卡合计", one(replacement[1]), &bank);
  add("押金合计", one(deposit[0]), &cash);
  add("退卡金额合计", one(refund[0]), &cash, -1);

  lines.push_back({QStringLiteral("现金总收入"), Fmt2(cash)});
  lines.push_back({QStringLiteral("银行卡总收入"), Fmt2(bank)});
  lines.push_back({QStringLiteral("营业总收入"), Fmt2(cash + bank)});
  lines.push_back({QString(), QString(), false});
  lines.push_back({QStringLiteral("以下为非营业额明细"), QString(), false});

  add("会员划卡总额", one(member[2]));
  add("消费券总和", both(member[3], walkIn[2]));
  add("优惠金额总和", both(member[4], walkIn[3]));
  add("消费欠款总和", one(member[5]));
  return lines;
}
