/*
 * Holds the four field tables the layout editors list. Each table is a function-local static built
 * once, on first call, and returned by reference, so every caller shares one vector. An entry
 * pairs a label control name with its key and with the event, C for click or D for double-click,
 * that opens the position dialog. The keys must match the entry keys the receipt defs print, such
 * as 余额 in TimedReceiptDef.
 */
#include "receipts/sale/saletables.h"

namespace receipts {

namespace {
// C and D are shorthands that keep each table row on one line.
constexpr OpensOn C = OpensOn::Click;
constexpr OpensOn D = OpensOn::DblClick;
}  // namespace

// The order matches the front-desk receipt's entries. The keys 前台1..3 go with the 前台 prefix that
// the reprints hand to CompanyFooter.
const QVector<FieldLabel>& FrontDeskFields() {
  static const QVector<FieldLabel> fields = {
      {"Lab_xfh", "消费号", D},   {"Lab_sj", "时间", D},       {"Lab_kh", "卡号", D},
      {"Lab_xm", "姓名", D},      {"Lab_jf", "积分", D},       {"Lab_hyjb", "会员级别", D},
      {"Lab_ye", "余额", D},      {"Lab_sycs", "剩余次数", D}, {"Lab_yxq", "有效期", D},
      {"Lab_czy", "操作员", D},   {"Lab_mc", "名称", D},       {"Lab_sl", "数量", D},
      {"Lab_je", "金额", D},      {"Lab_kxf", "卡消费", D},    {"Lab_xjxf", "现金消费", D},
      {"Lab_yhk", "银行卡", D},   {"Lab_hcs", "划次数", D},    {"Lab_xfq", "消费券", D},
      {"Lab_qf", "欠费", D},      {"Lab_dz", "地址", D},       {"Lab_dh", "电话", D},
      {"Lab_zdy1", "前台1", D},   {"Lab_zdy2", "前台2", D},    {"Lab_zdy3", "前台3", D},
      {"Lab_zdy4", "自定义4", D}, {"Lab_xsr1", "销售人1", D},  {"Lab_xsr2", "销售人2", D},
      {"Lab_bz", "备注", D},
  };
  return fields;
}

// Only the custom lines 计时1..3 open on a single click. These keys go with the 计时 prefix in
// TimedReceiptDef's footer.
const QVector<FieldLabel>& TimedFields() {
  static const QVector<FieldLabel> fields = {
      {"Lab_gkxx", "顾客信息", D}, {"Lab_ldsj", "来店时间", D}, {"Lab_dqsj", "离店时间", D},
      {"Lab_sfbz", "收费标准", D}, {"Lab_xzsj", "限制时间", D}, {"Lab_xfsc", "消费时长", D},
      {"Lab_xfxm", "消费项目", D}, {"Lab_xfze", "消费总额", D}, {"Lab_ysyj", "已收押金", D},
      {"Lab_thje", "退还金额", D}, {"Lab_bjje", "补交金额", D}, {"Lab_xm", "姓名", D},
      {"Lab_bcjf", "本次积分", D}, {"Lab_zxjf", "最新积分", D}, {"Lab_ye", "余额", D},
      {"Lab_dz", "地址", D},       {"Lab_dh", "电话", D},       {"Lab_js1", "计时1", C},
      {"Lab_js2", "计时2", C},     {"Lab_js3", "计时3", C},
  };
  return fields;
}

// 优惠转存 is the only field here that opens on a single click. Keys such as 本次积分 also appear in
// TimedFields, but each table serves its own layout file.
const QVector<FieldLabel>& QuickFields() {
  static const QVector<FieldLabel> fields = {
      {"Lab_sj", "时间", D},       {"Lab_kh", "卡号", D},     {"Lab_xm", "姓名", D},
      {"Lab_hyjb", "会员级别", D}, {"Lab_bcjf", "本次积分", D}, {"Lab_jf", "积分", D},
      {"Lab_ye", "余额", D},       {"Lab_yp", "油品", D},     {"Lab_dj", "单价", D},
      {"Lab_zhj", "折后价", D},    {"Lab_ss", "升数", D},     {"Lab_je", "金额", D},
      {"Lab_xj", "现金", D},       {"Lab_hk", "划卡", D},     {"Lab_cph", "车牌号", D},
      {"Lab_yhzc", "优惠转存", C}, {"Lab_czy", "操作员", D},  {"Lab_dz", "地址", D},
      {"Lab_dh", "电话", D},       {"Lab_zdy1", "快速1", D},  {"Lab_zdy2", "快速2", D},
      {"Lab_zdy3", "快速3", D},
  };
  return fields;
}

// Lab_xfh carries the key 牌号 here, where the front-desk table has 消费号. 折扣 opens on a single click,
// and 有效期 comes after the custom lines.
const QVector<FieldLabel>& OpenTableFields() {
  static const QVector<FieldLabel> fields = {
      {"Lab_xfh", "牌号", D},     {"Lab_sj", "时间", D},       {"Lab_kh", "卡号", D},
      {"Lab_xm", "姓名", D},      {"Lab_jf", "积分", D},       {"Lab_hyjb", "会员级别", D},
      {"Lab_ye", "余额", D},      {"Lab_sycs", "剩余次数", D}, {"Lab_czy", "操作员", D},
      {"Lab_mc", "名称", D},      {"Lab_sl", "数量", D},       {"Lab_zk", "折扣", C},
      {"Lab_je", "金额", D},      {"Lab_kxf", "卡消费", D},    {"Lab_xjxf", "现金消费", D},
      {"Lab_yhk", "银行卡", D},   {"Lab_hcs", "划次数", D},    {"Lab_xfq", "消费券", D},
      {"Lab_qf", "欠费", D},      {"Lab_dz", "地址", D},       {"Lab_dh", "电话", D},
      {"Lab_zdy1", "前台1", D},   {"Lab_zdy2", "前台2", D},    {"Lab_zdy3", "前台3", D},
      {"Lab_yxq", "有效期", D},   {"Lab_xsr1", "销售人1", D},  {"Lab_xsr2", "销售人2", D},
      {"Lab_bz", "备注", D},      {"Lab_zdy4", "自定义4", D},
  };
  return fields;
}

}  // namespace receipts
