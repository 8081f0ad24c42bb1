#include "reports/frm_yebb.h"

#include <QMdiSubWindow>

#include <QFont>

#include "frame/form_support.h"
#include "platform/values.h"
#include "platform/listwindow.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "reports/business_report.h"
#include "statistics/list_frame.h"

namespace {
using listwin::kTwipsPerPixel;
const QColor kBackColour(255, 224, 192);

void placeTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                 height / kTwipsPerPixel);
}

// The 12-point font of the labels, pickers, combo box and grid.
QFont reportFont() {
  QFont f;
  f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
  f.setPointSize(12);
  return f;
}

const QString kRule = QStringLiteral("..................................");
}  // namespace

frm_yebb::frm_yebb() : plat::Form(QStringLiteral("frm_yebb")) {
  using plat::make;
  setCaption(QStringLiteral("营业报表"));
  setTopDivisor(5);
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");
  Com_dc = make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出excel"));
  Com_dy = make<plat::CommandButton>(this, "Com_dy", QStringLiteral("打印"));
  Com_gb = make<plat::CommandButton>(this, "Com_gb", QStringLiteral("关闭"));
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("日期"));
  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("到"));
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  Com_tj = make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Combo1 = make<plat::ComboBox>(this, "Combo1", false);

  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kBackColour);
  setPalette(pal);
  const QFont font = reportFont();
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, DTPicker1, DTPicker2, Combo1, VSFlexGrid1})
    w->setFont(font);

  // The three buttons side by side from the left, each at least its
  // designed width and wide enough for its caption.
  int left = 60;
  for (plat::CommandButton* b : {Com_dc, Com_dy, Com_gb}) {
    const int width = std::max(1005, b->sizeHint().width() * kTwipsPerPixel);
    placeTwips(b, left, 30, width, 585);
    left += width;
  }
  placeTwips(Label1, 90, 900, 645, 345);
  // The pickers are wide enough for "2026-12-12 10:00:00" in the report's
  // font, the operator list for "系统管理员"; the list and 统计 move right
  // and the window widens to make room.
  placeTwips(DTPicker1, 690, 840, 2835, 345);
  placeTwips(Label2, 3570, 900, 345, 375);
  placeTwips(DTPicker2, 3900, 840, 2820, 345);
  placeTwips(Combo1, 6780, 840, 1650, 360);
  placeTwips(Com_tj, 8460, 840, 1020, 405);
  placeTwips(VSFlexGrid1, 30, 1290, 9450, 7635);
  setFixedSize(9510 / kTwipsPerPixel, 9045 / kTwipsPerPixel);

  setTabOrder(VSFlexGrid1, Com_dc);
  setTabOrder(Com_dc, Com_dy);
  setTabOrder(Com_dy, Com_gb);
  setTabOrder(Com_gb, DTPicker1);
  setTabOrder(DTPicker1, DTPicker2);
  setTabOrder(DTPicker2, Com_tj);
  setTabOrder(Com_tj, Combo1);

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_yebb::Com_tj_Click);
  connect(Com_gb, &plat::CommandButton::Click, this, &frm_yebb::Com_gb_Click);
  connect(Com_dy, &plat::CommandButton::Click, this, &frm_yebb::Com_dy_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_yebb::Com_dc_Click);
}

void frm_yebb::setUpFrame() {
  plat::Grid* g = VSFlexGrid1;
  g->setColHidden(0, true);
  g->setColWidth(1, 4500);
  g->setColWidth(2, 4500);
  g->setTextMatrix(0, 1, QStringLiteral("项目"));
  g->setTextMatrix(0, 2, QStringLiteral("金额"));
  g->setCellAlignment(0, 1, 0, 2, Qt::AlignCenter);
  g->setTextMatrix(1, 1, QStringLiteral("商品销售合计(现金)"));
  g->setTextMatrix(2, 1, QStringLiteral("商品销售合计(银行卡)"));
  g->setTextMatrix(1, 2, QString());
  g->setTextMatrix(2, 2, QString());
}

// A fixed tool-window border: the title and the close button only, and a
// frame as large as the fixed content, neither minimised, maximised nor
// resized.
void frm_yebb::showEvent(QShowEvent* e) {
  plat::Form::showEvent(e);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    const Qt::WindowFlags fixed = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (sub->windowFlags() != fixed) {
      sub->setWindowFlags(fixed);
      sub->show();
    }
    sub->setFixedSize(sub->sizeHint());
  } else if (isWindow() && (windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))) {
    // A change of border hides the window: it shows again with the new one.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    show();
  }
}

void frm_yebb::Form_Load() {
  plat::listframe::SetDefaultRange(DTPicker1, DTPicker2);
  plat::Grid* g = VSFlexGrid1;
  g->setCols(3);
  g->setRows(3);
  g->setFixedRows(1);
  g->setFixedCols(1);
  for (int c = 1; c <= 2; ++c) g->setCellBackColor(0, c, kBackColour);
  g->setCellAlignment(1, 2, 2, 2, Qt::AlignCenter);
  setUpFrame();
  VSFlexGrid1->setFocus();
  const bool open = RunDb([this] {
    OpenDatabase();
    listwin::FillOperators(Combo1);
  });
  if (open) RunBusinessReport(QString());
}

void frm_yebb::Com_tj_Click() {
  const QString op = Combo1->Text();  // as typed: blanks count
  VSFlexGrid1->setRows(3);
  setUpFrame();
  RunBusinessReport(op);
}

void frm_yebb::Com_gb_Click() { Unload(); }

bool frm_yebb::RunBusinessReport(const QString& op) {
  std::vector<ReportLine> lines;
  if (!RunDb([&] { lines = BusinessReportLines(DTPicker1->Value(), DTPicker2->Value(), op); }))
    return false;
  plat::Grid* g = VSFlexGrid1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const ReportLine& line = lines[i];
    if (i < 2) {  // the goods sales stand in rows 1 and 2
      g->setTextMatrix(static_cast<int>(i) + 1, 2, line.amount);
      continue;
    }
    g->AddItem(QString());
    const int row = g->Rows() - 1;
    if (line.centred) g->setCellAlignment(row, 2, Qt::AlignCenter);
    g->setTextMatrix(row, 1, line.caption);
    g->setTextMatrix(row, 2, line.amount);
  }
  return true;
}

// Every row as caption, amount and a dotted rule, 5 mm apart below the
// heading, at 9 points. A failure throws the unfinished job away and shows
// why.
void frm_yebb::Com_dy_Click() {
  plat::Printer& p = plat::ThePrinter();
  p.setPrintQuality(plat::kPrintQualityHigh);
  bool ok = p.setScaleMode(plat::kScaleMillimetre);
  auto put = [&](double x, double y, const QString& text) {
    if (!ok) return;
    p.setCurrentX(x);
    p.setCurrentY(y);
    ok = p.setFontSize(9) && p.Print(text);
  };
  put(2, 5, QStringLiteral("时间:") + DateTimeText(Now()));
  double y = 5;
  for (int i = 0; i < VSFlexGrid1->Rows() && ok; ++i) {
    y += 5;
    put(2, y, VSFlexGrid1->TextMatrix(i, 1));
    put(37, y, VSFlexGrid1->TextMatrix(i, 2));
    put(2, y + 2, kRule);
  }
  if (ok) ok = p.EndDoc();
  if (!ok) {
    const QString why = p.LastError();
    p.KillDoc();
    plat::MsgBox(why, plat::MsgButtons::Ok, plat::MsgIcon::None);
  }
}

// A title row goes to the foot of the report, then the grid is saved.
void frm_yebb::Com_dc_Click() {
  plat::Grid* g = VSFlexGrid1;
  g->AddItem(QString());
  const int last = g->Rows() - 1;
  g->setTextMatrix(last, 1, QStringLiteral("项目"));
  g->setTextMatrix(last, 2, QStringLiteral("金额"));
  plat::listframe::SaveGridAsExcel(g);
}

STATIONPOS_FORM(frm_yebb)
