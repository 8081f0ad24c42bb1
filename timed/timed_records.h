#pragma once
// What timed consumption keeps in the database, and its postings.
//
//   tbjsbz  the single row of the timing standard: tx remind minutes, qbj
//           start price, qbsj included minutes, cssj overtime unit, cssf fee
//           per unit, fdje cap, dyxm goods name of the sale, yj deposit
//   tbjsxf  one row per running clock, keyed by the trimmed customer text
//           gkxx (unique), with its start blrq ("yyyy-MM-dd HH:mm:ss") and a
//           copy of the standard taken at the start: sfbz, xzsj, xfxm, yj,
//           cssj, cssf, fdje, txsj
//
// A settled clock becomes a sale in the sale record (sales/salerecord.h):
// a member bill paid from the card or in cash, or a walk-in bill, with one
// bill line for the timed goods item and, for a member, a points row and
// the member's new totals. Timed sales change no stock.
//
// Every function binds its values and throws db::DbError when a statement
// fails; a posting's transaction then leaves nothing behind.
#include <QDateTime>
#include <QString>
#include <optional>

#include "frame/db/database.h"
#include "frame/stored_figures.h"
#include "members/looked_up_card.h"
#include "sales/till_data.h"

namespace timed {

// ----------------------------------------------------------- timing standard

struct Standard {
  double tx = 0;
  double qbj = 0;
  double qbsj = 0;
  double cssj = 0;
  double cssf = 0;
  double fdje = 0;
  QString dyxm;  // stored as given, untrimmed
  double yj = 0;
};

// The first row of tbjsbz, or an empty Row when the table is empty.
db::Row ReadStandard();

enum class StandardSaveOutcome {
  Saved,
  Invalid,        // a number is negative or not finite ("输入不合法")
  ForeignFigure,  // a kept figure is stored as no sound number
};

struct StandardSaveResult {
  StandardSaveOutcome outcome = StandardSaveOutcome::Saved;
  StoredFigure figure;  // the refused figure (ForeignFigure)
};

// Saves the standard in one transaction: updates every row when the table
// has any, else inserts the one row. `kept` lists the columns whose figure
// the operator left as loaded (KeptColumns): re-read in the transaction, one
// no posting could have stored (ForeignFigure) is refused, nothing written,
// rather than saved as the figure of an emptied box; a sound one keeps its
// stored value (the column is not written). Refuses (Invalid,
// nothing written) a number that is negative or not finite.
StandardSaveResult SaveStandard(const Standard& s, const QStringList& kept = {});

// ----------------------------------------------------------------- clocks

enum class StartOutcome {
  Started,
  NoStandard,  // tbjsbz is empty: nothing happens
  NoItem,      // the standard names no goods item (NamesNoItem): a clock
               // started so could never be settled
  ItemNotGoods,  // the standard's item is a text no goods bears (a name typed
                 // by hand, or the goods deleted since): likewise
  NoCustomer,  // the text is empty or blanks only ("请输入顾客信息")
  Running      // a clock of any day has the text ("此顾客已经在计时,不能重复消费")
};

struct StartResult {
  StartOutcome outcome = StartOutcome::Started;
  QString gkxx;       // the customer text as stored (trimmed)
  QString blrq;       // the start as stored
  db::Row standard;   // the standard row the clock copied
};

// Whether an item text (tbjsbz.dyxm, tbjsxf.xfxm) names no goods item: Null,
// empty or blanks only.
bool NamesNoItem(const QString& item);

// Whether an item text is the name of a goods item (tbspmc.spmc), exactly
// as the settlement looks it up.
bool NamesGoods(db::Connection& c, const QString& item);

// Starts a clock for the typed customer text at `now`, in one transaction:
// reads the standard, refuses while its item is no goods name (NoItem when
// it names none, ItemNotGoods when no goods has its name), tests the text,
// and inserts the clock with a copy of the standard (Null numbers as 0).
StartResult StartClock(const QString& typed, const QDateTime& now);

// The goods item a clock settles as: the item it copied at its start when
// that is a goods name, or, for a clock that copied none or a text no goods
// bears (started before such a start was refused, or its goods deleted
// since), the item the standard names now, which the settlement refuses
// while it is no goods name either.
QString SettlementItem(const QString& copied);

// Every running clock, of any day, in start order.
db::Rows ListClocks();

// The running clock of a customer text as stored (every column), or an
// empty Row when there is none.
db::Row ReadClock(const QString& gkxx);

// The stored figures of a clock its charge goes by (the start price, the
// included minutes, the overtime unit and fee, the cap) and the deposit it
// is split against, with the names a message gives them: the settlement
// window's captions, the standard's for those it does not show.
inline const StoredColumn kClockStartPrice{QStringLiteral("sfbz"), QStringLiteral("收费标准")};
inline const StoredColumn kClockIncluded{QStringLiteral("xzsj"), QStringLiteral("限制时间")};
inline const StoredColumn kClockUnit{QStringLiteral("cssj"), QStringLiteral("超时计费时长")};
inline const StoredColumn kClockFee{QStringLiteral("cssf"), QStringLiteral("超时收费")};
inline const StoredColumn kClockCap{QStringLiteral("fdje"), QStringLiteral("封顶金额")};
inline const StoredColumn kClockDeposit{QStringLiteral("yj"), QStringLiteral("已收押金")};

// Deletes the clock of that customer text; false when there was none.
bool VoidClock(const QString& gkxx);

// ------------------------------------------------------------- settlement

// The points a timed sale of `charge` earns by the points rule of tbcssz
// (jffs): "按会员级别" the charge times jljf of the level named hyjb (none
// when the level has no row or a Null rate); "按商品积分率" by the goods
// named xfxm, the charge times jfl when spjffs is "按金额积分", else jfl
// (the sale counts as one unit; a Null jfl counts as 0), none when no goods
// has that name; any other rule gives none, for the operator to type. A
// rate no posting could have stored gives none and is named in
// `rate.unsound`.
till::SalePoints ReadSalePoints(const QString& hyjb, const QString& xfxm, double charge);

// A settled clock as the settlement window holds it; the card of a member
// sale (是否为会员消费 ticked) is given beside it.
struct TimedSale {
  QString kh;    // the customer text: the clock settled
  QString xm;    // member's name
  QString hyjb;  // member's level
  QString blrq;  // settlement time, on every row written
  QString xfxm;  // the timed goods item
  double sfbz = 0;  // start price: the line's unit price
  double xfze = 0;  // the charge: the amount booked
  double bcjf = 0;  // points of the sale
  QString czy;
};

enum class TimedOutcome {
  Posted,
  Invalid,       // a negative or non-finite charge or points ("输入不合法")
  NoItem,        // the goods item is no goods name ("计时项目未设置,请核实")
  NoMember,      // member sale, no member has the card ("此会员不存在,请核实")
  ShortOfFunds,  // card payment above the stored balance ("余额不足,请先充值或用现金消费")
  NoClock,       // the clock is gone ("无此顾客信息")
  CardChanged    // member sale, the row looked up no longer holds the card
                 // (kLookedUpCardChanged)
};

struct TimedResult {
  TimedOutcome outcome = TimedOutcome::Posted;
  qint64 xfh = 0;  // the bill number when posted
};

// Posts a settled clock in one transaction: a member sale onto card
// `member`, a walk-in sale when there is none. The charge is booked rounded
// to the cent once, the points to the hundredth once. A member sale first
// refuses a card the row looked up no longer holds (CardChanged,
// StillLookedUp). Reads the goods item and, for a member, the member row as
// stored. A member whose stored balance is above 0
// pays from the card (hkje, ye lowered; refused when the charge exceeds the
// balance), otherwise in cash (xjsf); either way jf grows by the points and
// xfze by the charge, and a "消费积分" points row is written. A walk-in sale
// writes a walk-in bill named by the customer text. Then one bill line (unit
// price the start price, quantity 1, discount 100, amount the charge) and the
// delete of exactly one clock by the customer text. A refusal writes
// nothing.
TimedResult PostTimedSale(const std::optional<LookedUpCard>& member, const TimedSale& s);

}  // namespace timed
