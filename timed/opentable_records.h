#pragma once
// Plates (tables) and their open bills.
//
//   tbph    one row per plate: ph (stored trimmed, unique), xzrs head-count
//           limit, zhuangtai "空闲" free / "正用" in use / "预定" reserved
//   tbxmqd  one row per open bill line of a plate, keyed by its id; a plate's
//           open bill is the set of lines with its ph (there is no header)
//
// Reads and single-row writes for the open-table windows, and the three
// postings that write several rows, each in one transaction:
//   - SaveEntryLines: the item entry's lines of one plate, inserted or
//     updated, the plate marked in use;
//   - ChangePlate: a plate's whole bill moved to another plate;
//   - PostSettlement: the open-table settlement into the sale record
//     (booked as the front desk books its sales, sales/salerecord.h), the
//     settled lines deleted and their plates freed.
// Every function binds its values and throws db::DbError when a statement
// fails; a posting's transaction then leaves nothing behind.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "frame/db/database.h"
#include "members/looked_up_card.h"
#include "sales/till_data.h"

namespace opentable {

inline const QString kFree = QStringLiteral("空闲");
inline const QString kInUse = QStringLiteral("正用");
inline const QString kReserved = QStringLiteral("预定");

// ------------------------------------------------------------------ amounts

// The rounding mode of worked-out line amounts (tbcssz.ysfs); empty when
// there is no parameter row or the mode is Null.
QString RoundingMode();
// A line amount by the rounding mode: "四舍五入" to the whole number, a half
// to the even one; "取整" the whole number below; "不抹零" to the cent
// (half away from zero); any other mode to the cent, or the whole number
// below when `otherDown`.
double RoundedAmount(double x, const QString& mode, bool otherDown);

// ------------------------------------------------------------------ plates

// Every plate (ph, xzrs, zhuangtai) in the order they were added.
db::Rows AllPlates();
// The plates in one state (ph), in the order they were added.
db::Rows PlatesInState(const QString& state);
bool PlateExists(const QString& ph);
// Adds a free plate; false (nothing written) when the number exists.
bool AddPlate(const QString& ph, double xzrs);
// Deletes the plate (its open bill lines stay); false when no plate has the
// number.
bool DeletePlate(const QString& ph);
// Sets the state of the plate; false when no plate has the number.
bool SetPlateState(const QString& ph, const QString& state);

// ------------------------------------------------------------------ lines

// The open bill lines of a plate (every column of tbxmqd), in line order.
db::Rows PlateLines(const QString& ph);
bool PlateHasLines(const QString& ph);
bool LineExists(qint64 id);

// One plate's open bill, as a settlement takes it.
struct PlateBill {
  QString ph;
  db::Rows lines;
};
// The open bills of the plates, each plate once (the first time it is
// named), plates without lines left out.
std::vector<PlateBill> ReadPlateBills(const QStringList& plates);

// ------------------------------------------------------------------ item entry

// One line of the item entry's grid. id 0: not saved yet.
struct EntryLine {
  qint64 id = 0;
  QString spbm;
  QString spmc;
  double dj = 0;
  double sl = 0;
  double zk = 100;
  double je = 0;
  bool zhiding = false;
  bool zengsong = false;
  QString fwy;
  QString bz;
};

struct EntrySaved {
  int inserted = 0;
  int updated = 0;
};

// Saves the lines of plate `ph` in one transaction: a line whose id is a
// line of this plate is updated (price, quantity, discount, amount, ticks,
// waiter, remark; code and name stay), any other is inserted as a new line
// and the plate is marked "正用". Lines not given are left alone.
EntrySaved SaveEntryLines(const QString& ph, const std::vector<EntryLine>& lines);

// ------------------------------------------------------------------ change of plate

enum class ChangeOutcome {
  Moved,
  NoSource  // the source is no plate of tbph: nothing written
};

// Moves the bill of `source` to `target` in one transaction: the source
// "空闲", every line of the source given the target's number (their ids
// stay), the target "正用" (a target that is no plate gets the lines only).
ChangeOutcome ChangePlate(const QString& source, const QString& target);

// ------------------------------------------------------------------ settlement

// The points an open-table sale of `total` earns a member of level `hyjb`:
// only the points rule "按会员级别" (jffs) gives any, the total times the
// level's jljf (till::SalePoints says when there are none).
till::SalePoints ReadSalePoints(const QString& hyjb, double total);

// One settled line: a row of the settlement window's grid.
struct SettledLine {
  qint64 id = 0;  // the open bill line it came from
  QString spmc;
  double dj = 0;
  double sl = 0;
  double zk = 100;
  double je = 0;
  bool zhiding = false;  // designated waiter: commission at zticheng
  bool zengsong = false;  // gift
  QString fwy;
};

// The settlement as the window holds it; the card of a member customer is
// given beside it.
struct Settlement {
  QString xm;
  QString hyjb;
  QString blrq;  // the moment of the sale, on the bill, the lines and the points row
  std::optional<double> srzk;  // 输入折扣, the percentage the discountable lines
                               // were priced at; none when left empty
  double xfze = 0;  // the bill total
  double czk = 0;   // card part
  double xj = 0;    // cash part
  double yhk = 0;   // bank-card part
  double xfq = 0;   // voucher part
  double yhje = 0;  // written off
  double qf = 0;    // left owing
  double xfcs = 0;  // count uses
  double zsjf = 0;  // points of the sale
  double zl = 0;    // change
  bool unlimitedTicked = false;  // 不限次数 ticked by the operator
  QString password;              // as typed
  QString czy;
  QStringList plates;  // the settled plates, each once
  std::vector<SettledLine> lines;
};

enum class SettleOutcome {
  Posted,
  NoLines,          // no line, or a settled line is gone ("没有消费商品,不能结算")
  NoMember,         // no member has the card number ("无此会员")
  ShortOfFunds,     // "余额不足,请先充值或用现金消费"
  PaymentMismatch,  // "折后金额与支付金额不符"
  WrongPassword,    // "密码不正确"
  CardChanged,      // the row looked up no longer holds the card (kLookedUpCardChanged)
  DiscountOutOfRange,  // srzk, or a line's zk, lies outside 0 to 100 (kDiscountOutOfRange)
};

struct SettleResult {
  SettleOutcome outcome = SettleOutcome::Posted;
  qint64 xfh = 0;          // the bill number when posted
  db::Row member;          // the member row as stored after the sale
  bool unlimited = false;  // the uses were neither tested nor deducted
};

// Books the settlement in one transaction, onto card `member` for a member
// customer, as a walk-in sale when there is none; every amount (total,
// parts, line amounts) rounded to the cent once and the count uses to the
// tenth once. A typed discount outside 0 to 100 (OutOfDiscountRange) is
// refused first (DiscountOutOfRange). Then, for a member, a card the row looked up
// no longer holds is refused (CardChanged, StillLookedUp). Then, against the rows as
// stored: every settled line still open (NoLines); then the card (member:
// the member row exists, czk not above ye and, unless the uses are
// unlimited, xfcs not above sycs; walk-in: no card part, no uses); the split
// xj + yhk + xfq + yhje + czk + qf equal to the total within 1e-6, the change
// not negative and no credit for a walk-in; the typed password equal to the
// stored mm (Null read as empty; a walk-in types none). The uses count as
// unlimited only when ticked and the member's stored bxcs is set. A refusal
// writes nothing.
// Then the sale is booked as the front desk's postings book it, refusing
// what they refuse: a line's discount outside 0 to 100 (DiscountOutOfRange;
// the walk-in posting's own refusal for a walk-in customer). Any refusal of
// the booking refuses the settlement: nothing written, the settled lines
// and their plates as they were.
// The booking: the member bill (tbhyxf) and the member's new totals, or the walk-in
// bill (tbskxf); one line per settled line with the waiter's commission
// (je × zticheng for a designated waiter, else ticheng, / 100) and the stock
// of stock-tracked goods lowered (goods gone from tbspmc: no category, no
// commission, no stock); for a member the "消费积分" points row; the settled
// lines deleted by id and each settled plate set "空闲".
SettleResult PostSettlement(const std::optional<LookedUpCard>& member, const Settlement& s);

}  // namespace opentable
