#pragma once
// Rows the sales tests start from, written straight into the tables, and
// small readers of what a sale wrote.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "frame/db/database.h"
#include "testenv.h"

namespace salestest {

// A row of the columns given; the others stay empty (Null).
inline void PutRow(const QString& table, const QVariantMap& values) {
  QStringList cols, marks;
  QVariantList v;
  for (auto it = values.begin(); it != values.end(); ++it) {
    cols << it.key();
    marks << QStringLiteral("?");
    v << it.value();
  }
  DbConnection().execute(
      QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(','), marks.join(',')), v);
}

inline db::Row Member(const QString& kh) {
  return DbConnection().queryOne(QStringLiteral("select * from tbhuiyuan where kh = ?"), {kh});
}

inline db::Row Goods(const QString& spbm) {
  return DbConnection().queryOne(QStringLiteral("select * from tbspmc where spbm = ?"), {spbm});
}

inline int Count(const QString& from, const QVariantList& params = {}) {
  return int(
      DbConnection().queryOne(QStringLiteral("select count(*) as n from ") + from, params).num(QStringLiteral("n")));
}

// The fields of a row as texts ("" for Null), in the order given.
inline QStringList Texts(const db::Row& r, const QStringList& cols) {
  QStringList out;
  for (const QString& c : cols) out << r.text(c);
  return out;
}

// The worked example's station: 金卡 level, member A001, goods 101 机油 and
// 201 洗车, staff 员工乙, parameters.
inline void PutExampleStation() {
  DbConnection().execute(QStringLiteral(
      "update tbcssz set ysfs = '四舍五入', jffs = '按会员级别', ckskjf = 5, yetx = 50, dyfs = '直接打印', "
      "jsdy = 1, jsdysl = 1"));
  PutRow(QStringLiteral("tbyuangong"), {{"ygbm", "1"}, {"ygxm", QStringLiteral("员工乙")}, {"lxdh", ""}});
  PutRow(QStringLiteral("tblev"), {{"jbbm", "01"},
                                   {"jnmc", QStringLiteral("金卡")},
                                   {"ahyj", 0},
                                   {"jljf", 1},
                                   {"mrxc", 2},
                                   {"dyxm", QStringLiteral("洗车")}});
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "A001"},
                                       {"xm", QStringLiteral("会员甲")},
                                       {"hyjb", QStringLiteral("金卡")},
                                       {"zk", 88},
                                       {"ye", 200},
                                       {"jf", 10},
                                       {"sycs", 5},
                                       {"xfze", 0},
                                       {"xfcs", 0},
                                       {"xfqk", 0},
                                       {"qk", 0},
                                       {"bxcs", 0},
                                       {"jzrq", "2027-06-30"},
                                       {"mm", "123"}});
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "101"},
                                    {"spmc", QStringLiteral("机油")},
                                    {"cksj", 9.9},
                                    {"cykcsl", 1},
                                    {"kcl", 20},
                                    {"splb", QStringLiteral("润滑油")},
                                    {"tcms", QStringLiteral("按比例")},
                                    {"ticheng", 10},
                                    {"kcb", 1},
                                    {"cbj", 6}});
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "201"},
                                    {"spmc", QStringLiteral("洗车")},
                                    {"cksj", 30},
                                    {"cykcsl", 0},
                                    {"splb", QStringLiteral("服务")}});
}

}  // namespace salestest
