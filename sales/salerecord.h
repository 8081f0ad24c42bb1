#pragma once
// The sale record: what one completed sale leaves in the database.
//
//   tbhyxf    member bill, one row per sale to a card (its own xfh counter)
//   tbskxf    walk-in bill, one row per sale without a card (own counter)
//   tbxmxsmx  bill lines; xfh is the bill number as decimal text and kh the
//             card number ('' on a walk-in bill's line), so the two counters
//             never mix
//   tbjfmx    one points row per member bill, also with 0 points
//   tbhuiyuan the member's new totals, worked out from the stored values
//   tbspmc    the stock kcl of goods that take part in stock (cykcsl)
//
// Two layers:
//   - Row writers over a db::Connection&: each writes one row (or one
//     update) from a plain struct and binds every value. They open no
//     transaction of their own; a posting calls them inside its own
//     db::Transaction (they nest), and re-reads what they change there.
//   - Postings: one function per writer kind that runs all of its statements
//     in one transaction and returns the bill number. Here the front-desk
//     member sale and walk-in sale (the open-table settlement uses them too);
//     the other sellers add theirs over the same row writers.
//
// Every writer throws db::DbError when a statement fails (or a number is not
// finite); the posting's transaction then leaves nothing behind.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "frame/db/database.h"
#include "members/looked_up_card.h"

namespace salerecord {

// Raised when a total worked out from the stored values, a member's new
// figure or a goods' new stock, is not a finite number: a db::InvalidNumber,
// which the windows refuse as "输入不合法".
class NotFiniteError : public db::InvalidNumber {
public:
  explicit NotFiniteError(const QString& column) : column_(column) {}
  const QString& column() const { return column_; }  // the column it was for

private:
  QString column_;
};

// ----------------------------------------------------------------- row writers

// A member bill (tbhyxf). An unset optional leaves its column out of the
// insert (Null), as the writers that do not fill it need.
struct MemberBill {
  QString kh;
  QString xm;
  QString blrq;  // sale time, "yyyy-MM-dd HH:mm:ss"
  QString hyjb;
  std::optional<double> hkje;  // card part
  QVariant xfcs;               // count uses (a number), or the car plate text; invalid = not written
  std::optional<double> xjsf;  // cash part
  std::optional<double> yhksf; // bank-card part
  std::optional<double> xfq;   // voucher part
  std::optional<double> yhje;  // written off
  std::optional<double> xfqk;  // left owing
  std::optional<double> jf;    // points of the sale
  std::optional<double> zcje;  // rebate credited back to the card
  QString czy;
  double kccs = 0;  // uses taken off the card's remaining uses (sycs); 0 when none
};

// Inserts the member bill and returns its bill number (the id the database
// assigned, read at once inside the caller's transaction).
qint64 InsertMemberBill(db::Connection& c, const MemberBill& b);

// A walk-in bill (tbskxf); unset optionals are left out.
struct WalkInBill {
  QString xm;
  QString blrq;
  std::optional<double> xjsf;
  std::optional<double> yhksf;
  std::optional<double> xfq;
  std::optional<double> yhje;
  QString czy;
};

// Inserts the walk-in bill and returns its bill number.
qint64 InsertWalkInBill(db::Connection& c, const WalkInBill& b);

// One bill line (tbxmxsmx). Unset optionals are left out of the insert.
struct BillLine {
  qint64 xfh = 0;  // written as decimal text
  QString kh;      // '' on a walk-in bill's line
  QString xm;
  QString blrq;
  QString xfxm;                 // goods name
  std::optional<QString> xmlb;  // category; unset when the goods was not found
  double sl = 0;
  double yj = 0;
  double zk = 100;
  double je = 0;
  std::optional<bool> hc;  // count line
  std::optional<bool> zp;  // gift
  std::optional<QString> jbr1;
  std::optional<double> tc1;
  std::optional<QString> jbr2;
  std::optional<double> tc2;
  QString czy;
  bool kckc = false;  // the sale took the quantity from stock (LowerStock wrote)
};

void InsertBillLine(db::Connection& c, const BillLine& l);

// One points row (tbjfmx): bz "消费积分" for a sale, "划次积分" for a
// count-card swipe; dhsp (goods name) only from the quick fuel till.
struct PointsRow {
  QString kh;
  QString xm;
  QString blrq;
  double bcjf = 0;
  QString bz;
  qint64 xfh = 0;  // written as decimal text
  QString czy;
  std::optional<QString> dhsp;
};

inline const QString kSalePoints = QStringLiteral("消费积分");
inline const QString kCountPoints = QStringLiteral("划次积分");

void InsertPointsRow(db::Connection& c, const PointsRow& p);

// What a sale changes in the member row: each set figure is added to the
// stored value (Null read as 0) and stored rounded half away from zero,
// money and points to 0.01, the remaining uses sycs to 0.1 (Tenths), the
// consumption total xfcs to 0.01, as it holds the quick fuel till's litres
// beside the uses. Unset figures leave their column alone; bz, when set,
// replaces the remark.
struct MemberChange {
  QString kh;
  std::optional<double> ye;
  std::optional<double> jf;
  std::optional<double> xfze;
  std::optional<double> xfcs;
  std::optional<double> sycs;
  std::optional<double> xfqk;
  std::optional<QString> bz;
};

// Re-reads the member row of the card and writes the new totals. Returns the
// member row as stored afterwards, or an empty Row (nothing written) when no
// member has the card number. Throws NotFiniteError for a total that is not
// finite.
db::Row UpdateMemberTotals(db::Connection& c, const MemberChange& m);

// The goods row of a name (spmc): splb, cykcsl, kcl; an empty Row when none.
db::Row FindGoodsByName(db::Connection& c, const QString& spmc);

// Lowers the stock of the goods of that name by `quantity` (a quantity as
// booked, Hundredths), from the stock stored now, rounded to 0.01, when the
// goods exists and takes part in stock (cykcsl). Returns whether it wrote. Throws NotFiniteError when the new
// stock is not finite.
bool LowerStock(db::Connection& c, const QString& spmc, double quantity);

// ----------------------------------------------------------------- postings

// One cart line of a front-desk (or open-table) sale.
struct SaleLine {
  QString xfxm;  // goods name
  double sl = 0;
  double yj = 0;
  double zk = 100;
  double je = 0;
  bool hc = false;  // paid with count uses
  bool zp = false;  // gift
  QString jbr1;
  double tc1 = 0;
  QString jbr2;
  double tc2 = 0;
};

// A front-desk member sale as the settlement window holds it; the card it
// is booked onto is given beside it.
struct MemberSale {
  QString xm;
  QString hyjb;
  QString blrq;  // sale time, on the bill, every line and the points row
  double zhze = 0;  // sale total after discount
  double czk = 0;   // card part
  double xfcs = 0;  // count uses
  double xj = 0;    // cash part
  double yhk = 0;   // bank-card part
  double xfq = 0;   // voucher part
  double yhje = 0;  // written off
  double qf = 0;    // left owing
  double zsjf = 0;  // points of the sale
  bool unlimited = false;  // the card has unlimited count uses
  QString bz;              // remark, written back to the member row
  QString czy;
  std::vector<SaleLine> lines;
};

enum class SaleOutcome {
  Posted,
  NoMember,      // no member has the card number ("无此会员,请核实")
  ShortOfFunds,  // card part above the stored balance, or count uses above the
                 // stored remaining uses ("余额不足,请先充值或用现金消费")
  CardChanged,   // the row looked up no longer holds the card
                 // (kLookedUpCardChanged)
  DiscountOutOfRange  // a line's discount lies outside 0 to 100
                      // (kDiscountOutOfRange, members/discount.h)
};

// Whether the discount of one of the lines lies outside 0 to 100
// (OutOfDiscountRange): a line at 950 would be booked at 9.5 times its
// price, one below 0 would pay the customer.
bool LineDiscountOutOfRange(const std::vector<SaleLine>& lines);

struct SaleResult {
  SaleOutcome outcome = SaleOutcome::Posted;
  qint64 xfh = 0;  // the bill number when posted
  db::Row member;  // the member row as stored after the sale (member sales)
  bool unlimited = false;  // the count uses were neither tested nor deducted
};

// The check of a member sale on `card` against the stored member row: first
// CardChanged when the row looked up no longer holds the card
// (StillLookedUp), then NoMember, or ShortOfFunds when czk > ye, or (unless
// the uses are unlimited) xfcs > sycs (Null read as 0); Posted when the sale
// may go on. `unlimited` is the 不限 tick the lookup made; the uses count as
// unlimited only while the stored row still has bxcs set, as the open-table
// settlement takes them: a card whose unlimited uses were taken off after
// its lookup is checked by the uses it holds. Writes nothing.
SaleOutcome CheckMemberFunds(db::Connection& c, const LookedUpCard& card, double czk, double xfcs, bool unlimited);

// Every money amount of a sale (total, parts, line amounts) is booked
// rounded to the cent once (Money), every line quantity and the points to
// the hundredth once (Hundredths), and the count uses xfcs and a count
// line's quantity to the tenth once (Tenths), so that the member's figures,
// the stock, the bill, its lines, the points row and the receipt carry the
// same figure.
//
// Posts a member sale onto `card` in one transaction: refuses a line whose
// discount lies outside 0 to 100 (DiscountOutOfRange) first, then re-checks
// the member (as CheckMemberFunds, CardChanged first; a refusal writes
// nothing; the uses are unlimited only when ticked and the stored bxcs is
// still set, SaleResult::unlimited),
// inserts the bill (hkje = czk, xfcs, xjsf = xj, yhksf = yhk, xfq, yhje, xfqk = qf, jf = zsjf), updates the
// member row (sycs − xfcs unless unlimited, ye − czk, xfze + zhze, xfcs +
// xfcs, jf + zsjf, xfqk + qf, bz), then per line: the goods looked up by
// name, the line (xmlb when the goods was found, '' for a Null category),
// the stock lowered for stock-tracked goods; last the "消费积分" points row.
// Throws db::DbError; nothing is left written then.
SaleResult PostMemberSale(const LookedUpCard& card, const MemberSale& s);

// A front-desk walk-in sale.
struct WalkInSale {
  QString xm;  // "散客" from the till
  QString blrq;
  double xj = 0;
  double yhk = 0;
  double xfq = 0;
  double yhje = 0;
  QString czy;
  std::vector<SaleLine> lines;  // hc is not written for a walk-in line
};

// Posts a walk-in sale in one transaction: the bill, then per line the goods
// lookup, the line (kh '', no hc) and the stock. No points row, no member
// row. Refuses, writing nothing, a line whose discount lies outside 0 to 100
// (DiscountOutOfRange, LineDiscountOutOfRange); else Posted with the bill
// number (member stays empty). Throws db::DbError (nothing written).
[[nodiscard]] SaleResult PostWalkInSale(const WalkInSale& s);

}  // namespace salerecord

namespace salerecord {

// ----------------------------------------------------------------- quick fuel till

// One fuel sale of the quick fuel till as its boxes hold it; the card it is
// booked onto is given beside it.
struct QuickSale {
  QString xm;
  QString hyjb;  // level name: its qiyong/zcl give the rebate rate
  QString cph;   // car plate, written into the bill's xfcs
  QString spmc;  // fuel goods name: line, points row dhsp, goods rate, stock
  QString splb;  // goods category, written into the line as it stands
  double yj = 0;      // reference price per litre
  double zk = 100;    // member discount in percent
  double litres = 0;
  double cash = 0;    // paid in cash, or by bank card when bankCard
  bool bankCard = false;
  double card = 0;    // taken from the card balance
  double owed = 0;    // left owing
  double points = 0;  // points of the sale
  QString czy;
};

enum class QuickOutcome {
  Posted,
  NoMember,      // no member has the card number ("此会员不存在")
  ShortOfFunds,  // card part above the stored balance ("余额不足,请先充值或补交现金")
  CardChanged,   // the row looked up no longer holds the card (kLookedUpCardChanged)
  NothingPaid,   // cash and card together pay nothing: no litres are booked
                 // for 0 ("没有消费商品,不能结算")
  DiscountOutOfRange  // the line's discount zk lies outside 0 to 100
                      // (kDiscountOutOfRange, members/discount.h)
};

struct QuickSaleResult {
  QuickOutcome outcome = QuickOutcome::Posted;
  qint64 xfh = 0;     // the bill number when posted
  double rebate = 0;  // credited back to the card ("优惠转存")
  db::Row member;     // the member row as stored after the sale
};

// The rebate rate of a quick fuel sale in percent: the level's zcl when the
// level has qiyong set and a zcl, else the goods' own zcl; 0 when the level
// has no row or no rate applies.
double QuickRebateRate(db::Connection& c, const QString& hyjb, const QString& spmc);

// Posts a quick fuel sale onto card `member` in one transaction with one
// time stamp: first refuses a discount zk outside 0 to 100
// (DiscountOutOfRange) and a sale whose cash and card, each to the cent,
// pay nothing (NothingPaid: no litres are booked for 0), then a card the
// row looked up no longer holds (CardChanged, StillLookedUp), re-reads the
// member (NoMember), refuses a card part above the stored ye (ShortOfFunds;
// every refusal writes nothing), works out the
// rebate = (cash + card) × rate / 100 (cash, card, owed and the rebate each to the cent; the litres
// and the points each to the hundredth), updates the member row (ye − card +
// rebate, jf + points, xfze + cash + card, xfqk + owed, xfcs + litres, all
// to 0.01), inserts the
// bill (hkje, xjsf or yhksf, zcje, the plate in xfcs, jf, xfqk), its line
// (sl = litres, je = cash + card, xmlb as given) and the "消费积分" points
// row with dhsp, and lowers the stock of stock-tracked goods by the litres
// from the stock stored now. Throws db::DbError; nothing is left written.
QuickSaleResult PostQuickSale(const LookedUpCard& member, const QuickSale& s);

// ----------------------------------------------------------------- count card

enum class CountOutcome {
  Posted,
  NoMember,     // "此会员不存在，请先添加会员"
  NoCountItem,  // the level names no count item, or it has no goods row
                // ("此会员卡不包含划卡项目，请核实")
  NoUsesLeft,   // sycs not above 0 and the level not unlimited
                // ("剩余次数为0，请先充值")
  CardChanged   // the row looked up no longer holds the card
                // (kLookedUpCardChanged)
};

struct CountCardResult {
  CountOutcome outcome = CountOutcome::Posted;
  qint64 xfh = 0;
  double points = 0;  // tbcssz.ckskjf, Null read as 0
  db::Row member;     // the member row as stored after the use
};

// Whether a member may take one use of its level's count item, from the
// stored rows: the level (by hyjb) names a count item dyxm that has a goods
// row, and the member has uses left (sycs > 0, Null failing) unless the
// level's bxcs is set. Writes nothing.
CountOutcome CheckCountCard(db::Connection& c, const db::Row& member);

// Takes one use off `card` in one transaction with one time stamp: first
// refuses a card the row looked up no longer holds (CardChanged,
// StillLookedUp), re-reads the member and re-checks it (CheckCountCard; a refusal writes
// nothing), inserts the bill (xfcs 1), its line (the count item, yj = cksj,
// sl 1, zk 100, je 0, hc 1, xmlb only when the goods has a category), the
// "划次积分" points row of tbcssz.ckskjf (to the hundredth), and updates the member row
// (xfcs + 1, jf + points, sycs − 1 unless the level is unlimited). Throws
// db::DbError; nothing is left written.
CountCardResult PostCountCardUse(const LookedUpCard& card, const QString& czy);

}  // namespace salerecord

namespace salerecord {

// ----------------------------------------------------------------- shared steps

// Where a seller's member bill differs from the front desk's.
struct MemberBookingRules {
  bool writeRemark = true;           // the member row's bz takes MemberSale::bz
  bool categoryOnlyWhenSet = false;  // a line of goods without category leaves xmlb
                                     // out (the front desk writes '')
};

// The booking of a member sale onto `card`, as PostMemberSale books it,
// inside the caller's transaction and without its check (the caller has
// refused, in that transaction, a card the row looked up no longer holds:
// StillLookedUp): the bill, the member's new totals, the lines with their
// stock and the "消费积分" points row. Returns the bill number and the
// member row as stored after the sale. Throws db::DbError.
SaleResult BookMemberSale(db::Connection& c, const LookedUpCard& card, const MemberSale& s,
                          const MemberBookingRules& rules = {});

}  // namespace salerecord
