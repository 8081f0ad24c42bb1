// The list windows' common parts: default range, reset, grid set-up, count
// and the Excel export through the save dialog.
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/values.h"
#include "platform/listwindow.h"
#include "platform/testhooks.h"

using namespace plat;

namespace {

// Each test gets a fresh window with two date pickers and a five-column grid. The clock is fixed,
// and a test script stands in for message boxes and file dialogs, recording what would be shown
// and answering dialogs from its queue.
class ListFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    // With the clock pinned, the default range is predictable. The tests expect it to start at
    // midnight of this day, so the 15:30:12 time of day must be dropped.
    SetClock([] { return QDateTime(QDate(2024, 2, 28), QTime(15, 30, 12)); });
    InstallTestScript(&script);
    DTPicker1 = make<DTPicker>(&window, "DTPicker1");
    DTPicker2 = make<DTPicker>(&window, "DTPicker2");
    VSFlexGrid1 = make<Grid>(&window, "VSFlexGrid1");
    VSFlexGrid1->setCols(5);
  }
  // Both hooks are undone here, so no later test sees this fixture's script after it is destroyed,
  // or the fixed clock.
  void TearDown() override {
    InstallTestScript(nullptr);
    SetClock({});
  }

  // A listing of `n` records, as a window's query fills it.
  void fill(int n) {
    // Cutting back to the header row first means fill(n) always leaves exactly n + 1 rows,
    // whatever an earlier fill left. For example, fill(2) gives the 3 rows that the reset test
    // expects the grid to keep.
    VSFlexGrid1->setRows(1);
    // The leading tab leaves column 0 empty and puts each record in columns 1 to 4: record 1 reads
    // 001, 张1, a date on day 01, 1.5. The single-digit padding keeps the number and date well
    // formed only for n up to 9.
    for (int i = 1; i <= n; ++i)
      VSFlexGrid1->AddItem(QStringLiteral("\t00%1\t张%1\t2024-02-0%1 10:00:00\t%1.5").arg(i));
  }

  QWidget window;
  TestScript script;
  DTPicker* DTPicker1;
  DTPicker* DTPicker2;
  Grid* VSFlexGrid1;
};

}  // namespace

// Called without a span or format, the range runs one day with full timestamps. With 3 days and
// the date-only format, it ends three days on: 28 + 3 crosses the leap day into the second of
// March.
TEST_F(ListFrameTest, DefaultRangeRunsFromTodayToTheNextDay) {
  listframe::SetDefaultRange(DTPicker1, DTPicker2);
  EXPECT_EQ(DTPicker1->CustomFormat(), "yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(DTPicker1->ValueText(), "2024-02-28 00:00:00");
  EXPECT_EQ(DTPicker2->ValueText(), "2024-02-29 00:00:00");

  // The reminders: dates without time, a span of their own.
  listframe::SetDefaultRange(DTPicker1, DTPicker2, 3, listframe::kDateFormat);
  EXPECT_EQ(DTPicker1->ValueText(), "2024-02-28");
  EXPECT_EQ(DTPicker2->ValueText(), "2024-03-02");
}

TEST_F(ListFrameTest, ResetEmptiesTheFiltersAndRestoresTheRange) {
  auto* Tex_kh = make<TextBox>(&window, "Tex_kh");
  auto* Comb_czy = make<ComboBox>(&window, "Comb_czy", false);
  auto* Comb_hyjb = make<ComboBox>(&window, "Comb_hyjb");
  auto* Check_gshy = make<CheckBox>(&window, "Check_gshy");
  Comb_hyjb->AddItem("金卡");
  Comb_hyjb->Pick(0);
  Comb_czy->setText("系统管理员");
  Tex_kh->setText("0012");
  Check_gshy->setValue(1);
  listframe::SetDefaultRange(DTPicker1, DTPicker2);
  DTPicker1->setValue(QDateTime(QDate(2023, 1, 1), QTime(8, 0)));
  DTPicker2->setValue(QDateTime(QDate(2023, 6, 1), QTime(8, 0)));
  fill(2);
  int hyjbClicks = 0;
  // Clicks are counted only from here on, so the Pick(0) above is not included. A nonzero count
  // would mean that clearing the list's text had fired its Click handler.
  QObject::connect(Comb_hyjb, &ComboBox::Click, [&] { ++hyjbClicks; });

  // The filter list mixes text boxes, combo boxes and a check box. Each is emptied or unchecked,
  // and the pickers go back to the default range, not the values set above.
  listframe::ResetFilters({Tex_kh, Comb_czy, Comb_hyjb, Check_gshy}, DTPicker1, DTPicker2);
  EXPECT_EQ(Tex_kh->Text(), "");
  EXPECT_EQ(Comb_czy->Text(), "");
  EXPECT_EQ(Comb_hyjb->Text(), "");
  EXPECT_EQ(Check_gshy->Value(), 0);
  EXPECT_EQ(hyjbClicks, 0) << "emptying a list's text is no pick";
  EXPECT_EQ(DTPicker1->ValueText(), "2024-02-28 00:00:00");
  EXPECT_EQ(DTPicker2->ValueText(), "2024-02-29 00:00:00");
  EXPECT_EQ(VSFlexGrid1->Rows(), 3) << "the grid keeps its rows";
}

// SetupGrid is run on a grid that already holds records. It cuts the grid back to the header row
// and adds a hidden column 0 ahead of the five titles, so there are 6 columns.
TEST_F(ListFrameTest, GridSetUpAndRecordCount) {
  fill(2);
  listframe::SetupGrid(VSFlexGrid1, {"卡号", "姓名", "办理日期", "金额", "操作员"});
  EXPECT_EQ(VSFlexGrid1->Rows(), 1);
  EXPECT_EQ(VSFlexGrid1->Cols(), 6);
  EXPECT_EQ(VSFlexGrid1->FixedRows(), 1);
  EXPECT_EQ(VSFlexGrid1->FixedCols(), 1);
  EXPECT_TRUE(VSFlexGrid1->ColHidden(0));
  EXPECT_EQ(VSFlexGrid1->TextMatrix(0, 1), "卡号");
  EXPECT_EQ(VSFlexGrid1->TextMatrix(0, 5), "操作员");
  EXPECT_TRUE(VSFlexGrid1->SelectionByRow());
  EXPECT_TRUE(VSFlexGrid1->AllowUserResizing());

  auto* Text1 = make<TextBox>(&window, "Text1");
  auto* Lab_jls = make<Label>(&window, "Lab_jls");
  // The count is the rows below the header row: 0 with only the header, 3 after fill(3). It is
  // written to a text box's text or a label's caption alike.
  listframe::ShowRecordCount(VSFlexGrid1, Text1);
  EXPECT_EQ(Text1->Text(), "0");
  fill(3);
  listframe::ShowRecordCount(VSFlexGrid1, Text1);
  listframe::ShowRecordCount(VSFlexGrid1, Lab_jls);
  EXPECT_EQ(Text1->Text(), "3");
  EXPECT_EQ(Lab_jls->Caption(), "3");
}

// With no record rows, the export warns and stops before any save dialog, leaving the grid as it
// was.
TEST_F(ListFrameTest, ExportOfAnEmptyListShowsAMessageAndNoDialog) {
  fill(0);
  EXPECT_FALSE(listframe::ExportGrid(VSFlexGrid1, {"卡号", "姓名"}, {1}));
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].text, "没有可导出的信息");
  EXPECT_EQ(script.boxes[0].title, "提示");
  EXPECT_EQ(script.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(script.dialogs.empty());
  EXPECT_EQ(VSFlexGrid1->Rows(), 1);
}

TEST_F(ListFrameTest, ExportSavesTheWorkbookThroughTheSaveDialog) {
  QTemporaryDir dir;
  const QStringList titles{"卡号", "姓名", "日期", "金额"};
  struct Case {
    const char* what;
    QString answer;      // the dialog's answer
    QString file;        // the file expected, empty for none
    QString message;     // the last box, empty for none
    MsgIcon icon;
  } cases[] = {
      {"cancelled", "", "", "", MsgIcon::None},
      {"saved", dir.filePath("a.xls"), dir.filePath("a.xls"), "导出成功", MsgIcon::Information},
      {"name without extension", dir.filePath("book1"), dir.filePath("book1.xls"), "导出成功",
       MsgIcon::Information},
      {"folder missing", dir.filePath("none/b.xls"), "", "导出失败：", MsgIcon::Exclamation},
  };
  // The grid is refilled on each pass because the export rearranges it. The script is cleared so
  // each case sees only its own dialog and message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script.clear();
    fill(2);
    // The single queued answer is the file name the save dialog returns. An empty answer acts as a
    // cancel, with no file and no message.
    script.dialogAnswers = {c.answer};
    const bool saved = listframe::ExportGrid(VSFlexGrid1, titles, {1, 3});
    EXPECT_EQ(saved, !c.file.isEmpty());
    ASSERT_EQ(script.dialogs.size(), 1u);
    EXPECT_EQ(script.dialogs[0].kind, "save");
    // The dialog always proposes book1. A name typed without an extension gains .xls, as the book1
    // case expects.
    EXPECT_EQ(script.dialogs[0].proposed, "book1");
    if (c.message.isEmpty()) {
      EXPECT_TRUE(script.boxes.empty());
    } else {
      ASSERT_EQ(script.boxes.size(), 1u);
      EXPECT_TRUE(script.boxes[0].text.startsWith(c.message)) << script.boxes[0].text.toStdString();
      EXPECT_EQ(script.boxes[0].icon, c.icon);
      EXPECT_EQ(script.boxes[0].title, "提示");
    }
    if (!c.file.isEmpty()) EXPECT_GT(QFileInfo(c.file).size(), 0);
    // Saved or not, the grid shows the titles in row 1 and the first record
    // at the bottom, as the export leaves it.
    ASSERT_EQ(VSFlexGrid1->Rows(), 4);
    EXPECT_EQ(VSFlexGrid1->TextMatrix(1, 1), "卡号");
    EXPECT_EQ(VSFlexGrid1->TextMatrix(1, 4), "金额");
    EXPECT_EQ(VSFlexGrid1->TextMatrix(2, 1), "002");
    EXPECT_EQ(VSFlexGrid1->TextMatrix(3, 1), "001");
    EXPECT_EQ(VSFlexGrid1->TextMatrix(3, 4), "1.5");
  }
  // The failed save into a missing folder must not create that folder.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("none")));
  // The text columns are typed before the save.
  EXPECT_EQ(VSFlexGrid1->ColDataType(1), Grid::ColumnType::Text);
  EXPECT_EQ(VSFlexGrid1->ColDataType(3), Grid::ColumnType::Text);
  EXPECT_EQ(VSFlexGrid1->ColDataType(2), Grid::ColumnType::General);
}

// The business report's export: the window appends its own title row and
// exports whatever the grid holds, an empty report included; only the save
// dialog, the save and the messages are shared.
TEST_F(ListFrameTest, SaveGridAsExcelExportsTheGridAsItStands) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    int records;
    QString answer;
    bool saved;
  } cases[] = {
      {"empty report", 0, dir.filePath("empty.xls"), true},
      {"cancelled", 2, "", false},
      {"two rows", 2, dir.filePath("two"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script.clear();
    fill(c.records);
    // The report's own title row is added after the records. Even the empty report therefore holds
    // a header row and one more row to save.
    VSFlexGrid1->AddItem(QStringLiteral("\t项目\t金额"));
    const int rows = VSFlexGrid1->Rows();
    script.dialogAnswers = {c.answer};
    EXPECT_EQ(listframe::SaveGridAsExcel(VSFlexGrid1), c.saved);
    ASSERT_EQ(script.dialogs.size(), 1u);
    EXPECT_EQ(script.dialogs[0].proposed, "book1");
    EXPECT_EQ(VSFlexGrid1->Rows(), rows) << "the grid is saved as it stands";
    if (!c.saved) {
      EXPECT_TRUE(script.boxes.empty());
      continue;
    }
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text, "导出成功");
    EXPECT_EQ(script.boxes[0].icon, MsgIcon::Information);
    // A plain answer gains the extension, so two becomes two.xls, while empty.xls is kept as
    // given.
    const QString file = c.answer.endsWith(".xls") ? c.answer : c.answer + ".xls";
    EXPECT_GT(QFileInfo(file).size(), 0);
  }
}
