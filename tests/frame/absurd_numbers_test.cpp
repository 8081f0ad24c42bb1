// The database layer refuses to store a number of 1e13 or more, as given or
// at the 15 digits it is stored at, as it refuses one that is not finite; the parameters window refuses it, and a
// text that is no number, with "输入不合法" and writes nothing, and names a
// figure it would store past what can be held.
#include <cmath>
#include <limits>

#include "absurd_input.h"
#include "frame/db/database.h"
#include "platform/values.h"
#include "testenv.h"

using namespace testenv;

namespace {

class AbsurdNumbersTest : public ProgramTest {};

TEST_F(AbsurdNumbersTest, NoNumberOfTheLimitOrMoreIsBoundAndTheTransactionWritesNothing) {
  struct Case {
    double v;
    bool stored;
  } cases[] = {
      {9999999999999.99, true}, {-9999999999999.99, true}, {0.01, true},       {1e13, false},
      {-1e13, false},           {1e20, false},            {-1e308, false},     {3.75e19, false},
      {std::numeric_limits<double>::infinity(), false},    {std::nan(""), false},
      // Below the limit, but 10000000000000 at 15 significant digits: it
      // was stored so, and no reader held it.
      {9999999999999.996, false}, {-9999999999999.996, false},
  };
  conn().execute(QStringLiteral("create table t (x real)"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    conn().execute(QStringLiteral("delete from t"));
    const QString before = DatabaseSnapshot();
    bool refused = false;
    try {
      db::Transaction t(conn());
      conn().execute(QStringLiteral("insert into t (x) values (1)"));
      conn().execute(QStringLiteral("insert into t (x) values (?)"), {c.v});
      t.commit();
    } catch (const db::InvalidNumber& e) {
      refused = true;
      EXPECT_EQ(e.message(), QStringLiteral("输入不合法"));
    }
    EXPECT_EQ(refused, !c.stored);
    if (c.stored) {
      EXPECT_EQ(conn().queryOne(QStringLiteral("select x from t where x <> 1")).num(QStringLiteral("x")), c.v);
    } else {
      EXPECT_EQ(DatabaseSnapshot(), before);
    }
  }
}

// Every number box of 系统参数设置.
const AbsurdInputCase kParameterBoxes[] = {
    {"points per use", "frm_xtcssz", {}, "Tex_ckjfz", "Com_qd"},
    {"sale copies", "frm_xtcssz", {}, "Tex_js", "Com_qd"},
    {"card issue copies", "frm_xtcssz", {}, "Tex_tj", "Com_qd"},
    {"recharge copies", "frm_xtcssz", {}, "Tex_cz", "Com_qd"},
    {"count card copies", "frm_xtcssz", {}, "Tex_cksk", "Com_qd"},
    {"card return copies", "frm_xtcssz", {}, "Tex_tk", "Com_qd"},
    {"timed copies", "frm_xtcssz", {}, "Tex_jsxf", "Com_qd"},
    {"balance reminder", "frm_xtcssz", {}, "Tex_yetx", "Com_qd"},
};

TEST_F(AbsurdNumbersTest, TheParametersRefuseAbsurdNumbersAndWriteNothing) {
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  for (const AbsurdInputCase& c : kParameterBoxes) ExpectAbsurdInputRefused(c, script);
}

// A letter in a copies box ("a", then 确定) was saved as 0 copies with
// "保存成功", and that receipt never printed; "3x" as 3. Every number box
// of the window refuses such a text as it is entered.
TEST_F(AbsurdNumbersTest, TheParametersRefuseLettersAndWriteNothing) {
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  DbConnection().execute(QStringLiteral("update tbcssz set tkdy = 1, tkdysl = 2"));
  for (const AbsurdInputCase& c : kParameterBoxes) ExpectLettersRefused(c, script);
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select tkdysl from tbcssz")).text(QStringLiteral("tkdysl")),
            QStringLiteral("2"));
}

// 系统参数设置 stores its figures as typed. A figure just below 1e13 that
// would be stored as 10000000000000 (and then refused by every window that
// reads it) is named by 确定, whether its readers book it to the hundredth
// (the points of a count card's swipe) or use it as stored (the balance
// reminder), and nothing is written; a copies count is named by its own
// limit, as any count above 10.
TEST_F(AbsurdNumbersTest, TheParametersNameAFigureStoredPastWhatCanBeHeld) {
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  const char* const refusals[] = {"次卡刷卡积分值超出范围", "结算打印份数不能大于10", "添加会员打印份数不能大于10",
                                  "充值打印份数不能大于10", "次卡刷卡打印份数不能大于10", "退卡打印份数不能大于10",
                                  "计时消费打印份数不能大于10", "会员余额低于多少元开始提示超出范围"};
  for (size_t i = 0; i < std::size(kParameterBoxes); ++i)
    ExpectNamedAtThePost(kParameterBoxes[i], script, kStoredPastTheLimit, QString::fromUtf8(refusals[i]));
}

// Typed over the figure 确定 named, a figure that can be held is stored as
// typed by 系统参数设置: one just below 1e13, and one of more decimals than
// the hundredth it is booked to.
TEST_F(AbsurdNumbersTest, TheParametersStoreTheFigureTypedOverOneNamedAsTyped) {
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  const StoredAsTypedCase cases[] = {
      {kParameterBoxes[0], "次卡刷卡积分值超出范围", "9999999999999.99", "保存成功", "select ckskjf from tbcssz"},
      {kParameterBoxes[0], "次卡刷卡积分值超出范围", "0.125", "保存成功", "select ckskjf from tbcssz"},
      {kParameterBoxes[7], "会员余额低于多少元开始提示超出范围", "9999999999999.99", "保存成功",
       "select yetx from tbcssz"},
  };
  for (const StoredAsTypedCase& c : cases) ExpectStoredAsTyped(c, script);
}

}  // namespace
