// The layout editors, their position dialogs and the print settings hub.
#include <QDir>

#include "platform/ui.h"
#include "receipt_support.h"
#include "receipts/account/account_editors.h"
#include "receipts/layout/editors.h"
#include "receipts/layout/frm_dysz.h"
#include "receipts/layout/sale_editors.h"

namespace {

using namespace receipt_test;
using receipts::EditorSpec;
using receipts::LayoutEditor;
using receipts::PositionDialog;
using testenv::Ctl;

// Built once on first use and shared by every loop here, so all tests walk the nine editors in the
// same order.
const QVector<EditorSpec>& AllEditors() {
  static const QVector<EditorSpec> all = {
      receipts::FrontDeskEditorSpec(), receipts::QuickEditorSpec(),  receipts::TimedEditorSpec(),
      receipts::OpenTableEditorSpec(), receipts::IssueEditorSpec(),  receipts::RechargeEditorSpec(),
      receipts::CardReturnEditorSpec(), receipts::PointsDeductionEditorSpec(),
      receipts::CountCardEditorSpec(),
  };
  return all;
}

class EditorTest : public testenv::ProgramTest {
protected:
  // Opens the window by name and casts it. A window that is not a LayoutEditor gives null,
  // reported with its name.
  LayoutEditor* openEditor(const EditorSpec& spec) {
    auto* e = qobject_cast<LayoutEditor*>(testenv::Open(spec.window));
    EXPECT_NE(e, nullptr) << spec.window.toStdString();
    return e;
  }
  // The position dialog the editor opened, still loaded (tests answer it).
  PositionDialog* openDialog(LayoutEditor* editor, const QString& key) {
    // Goes through the same path a label event takes. The dialog is then looked up among the
    // loaded forms, and the result is null if it is not loaded.
    editor->OpenField(key);
    return qobject_cast<PositionDialog*>(plat::forms::find(editor->spec().dialog));
  }
};

// Each field label is found by its control name, shows its key as caption, and no key repeats
// within an editor. The heading checkbox and save button the editor exposes must be the very
// controls named "Check1" and spec.saveButton.
TEST_F(EditorTest, EveryEditorListsItsFieldsWithTheirNamesAndCaptions) {
  for (const EditorSpec& spec : AllEditors()) {
    SCOPED_TRACE(spec.window.toStdString());
    LayoutEditor* e = openEditor(spec);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Caption(), spec.caption);
    QStringList keys;
    for (const receipts::FieldLabel& f : spec.fields) {
      auto* l = Ctl<plat::Label>(e, f.name);
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->Caption(), f.key);
      EXPECT_FALSE(keys.contains(f.key)) << "two labels for " << f.key.toStdString();
      keys << f.key;
    }
    EXPECT_EQ(Ctl<plat::CheckBox>(e, QStringLiteral("Check1")), e->headingFlag);
    EXPECT_EQ(Ctl<plat::CommandButton>(e, spec.saveButton), e->saveButton);
  }
}

// A field whose spec says OpensOn::Click opens its dialog on one click. Any other field ignores a
// single click and opens only on a double click. The dialog shows the field's key as its own key
// and in Frame1's caption.
TEST_F(EditorTest, LabelsOpenTheirDialogOnTheirOwnEventOnly) {
  for (const EditorSpec& spec : AllEditors()) {
    SCOPED_TRACE(spec.window.toStdString());
    LayoutEditor* e = openEditor(spec);
    ASSERT_NE(e, nullptr);
    e->resize(900, 700);
    testenv::Pump();
    for (const receipts::FieldLabel& f : spec.fields) {
      SCOPED_TRACE(f.key.toStdString());
      plat::Label* l = e->fieldLabel(f.name);
      ASSERT_NE(l, nullptr);
      // Cleared for each field, so entry 0 is this field's dialog.
      script.modalsShown.clear();
      testenv::Click(l);
      if (f.on == receipts::OpensOn::Click) {
        ASSERT_EQ(script.modalsShown.size(), 1u);
      } else {
        EXPECT_TRUE(script.modalsShown.empty());  // a single click opens nothing
        testenv::DoubleClick(l);
        ASSERT_EQ(script.modalsShown.size(), 1u);
      }
      EXPECT_EQ(script.modalsShown[0], spec.dialog);
      auto* d = qobject_cast<PositionDialog*>(plat::forms::find(spec.dialog));
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->Key(), f.key);
      EXPECT_EQ(Ctl<plat::Frame>(d, QStringLiteral("Frame1"))->Caption(), f.key);
      EXPECT_EQ(d->Caption(), QStringLiteral("格式设置"));
    }
    // Closes the editor and its dialogs before the next spec opens the same names again.
    plat::forms::unloadAll();
  }
}

// With no layout file, every tick is clear and every box empty. Closing a dialog writes nothing. A
// save with nothing typed creates the file silently, with the heading flag "0".
TEST_F(EditorTest, WithoutAFileEverythingShowsEmptyAndTheFirstSaveCreatesIt) {
  for (const EditorSpec& spec : AllEditors()) {
    SCOPED_TRACE(spec.window.toStdString());
    LayoutEditor* e = openEditor(spec);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->headingFlag->Value(), 0);
    EXPECT_TRUE(e->headingX->Text().isEmpty());
    EXPECT_TRUE(e->headingY->Text().isEmpty());
    EXPECT_TRUE(e->headingSize->Text().isEmpty());
    PositionDialog* d = openDialog(e, spec.fields.first().key);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->printFlag->Value(), 0);
    for (plat::TextBox* b : {d->captionX, d->captionY, d->fontSize, d->valueX, d->valueY})
      EXPECT_TRUE(b->Text().isEmpty());
    // Unload stands in for the close box here.
    d->Unload();  // the close box writes nothing
    EXPECT_FALSE(QFile::exists(receipts::LayoutPath(spec.file)));

    e->Save_Click();
    EXPECT_TRUE(script.boxes.empty());
    ASSERT_TRUE(QFile::exists(receipts::LayoutPath(spec.file)));
    EXPECT_EQ(Get(spec.file, QStringLiteral("chose"), QStringLiteral("标题")), QStringLiteral("0"));
    plat::forms::unloadAll();
  }
}

// With the report folder removed, each editor save shows one "保存失败" box with no icon and keeps the
// typed text. A dialog save adds exactly one more box and leaves the dialog loaded. Neither
// recreates the folder.
TEST_F(EditorTest, WithoutTheReportFolderEverySaveFailsAtItsFirstKey) {
  ASSERT_TRUE(QDir(folder() + QStringLiteral("/report")).removeRecursively());
  for (const EditorSpec& spec : AllEditors()) {
    SCOPED_TRACE(spec.window.toStdString());
    script.boxes.clear();
    LayoutEditor* e = openEditor(spec);
    ASSERT_NE(e, nullptr);
    testenv::Type(e->headingX, QStringLiteral("5"));
    testenv::Click(e->saveButton);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text, QStringLiteral("保存失败"));
    EXPECT_EQ(script.boxes[0].icon, plat::MsgIcon::None);
    EXPECT_EQ(e->headingX->Text(), QStringLiteral("5"));  // stays open with the typed text

    PositionDialog* d = openDialog(e, spec.fields.first().key);
    ASSERT_NE(d, nullptr);
    testenv::Click(d->saveButton);
    // Two boxes: the editor's earlier one and the dialog's.
    EXPECT_EQ(script.boxes.size(), 2u);
    EXPECT_TRUE(d->IsLoaded());
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/report")));
    plat::forms::unloadAll();
  }
}

// Only the surrounding blanks are trimmed ("  12.5 " becomes "12.5"). Letters, Chinese text and an
// empty box are stored as given. A complete save closes the dialog, and reopening it shows the
// stored values.
TEST_F(EditorTest, PositionsAreStoredAndReadBackExactlyAsTyped) {
  const EditorSpec spec = receipts::IssueEditorSpec();
  LayoutEditor* e = openEditor(spec);
  ASSERT_NE(e, nullptr);
  PositionDialog* d = openDialog(e, QStringLiteral("余额"));
  ASSERT_NE(d, nullptr);
  testenv::Click(d->printFlag);
  testenv::Type(d->captionX, QStringLiteral("  12.5 "));
  testenv::Type(d->captionY, QStringLiteral("abc"));
  testenv::Type(d->fontSize, QStringLiteral("9"));
  testenv::Type(d->valueX, QString());
  d->valueY->setText(QStringLiteral("十"));  // typed as Chinese text
  testenv::Click(d->saveButton);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_FALSE(d->IsLoaded());  // a complete save closes the dialog
  testenv::Pump();

  EXPECT_EQ(Get(spec.file, QStringLiteral("chose"), QStringLiteral("余额")), QStringLiteral("1"));
  EXPECT_EQ(Get(spec.file, QStringLiteral("余额"), QStringLiteral("bt_x")), QStringLiteral("12.5"));
  EXPECT_EQ(Get(spec.file, QStringLiteral("余额"), QStringLiteral("bt_y")), QStringLiteral("abc"));
  EXPECT_EQ(Get(spec.file, QStringLiteral("余额"), QStringLiteral("nr_x")), QString());
  EXPECT_EQ(Get(spec.file, QStringLiteral("余额"), QStringLiteral("nr_y")), QStringLiteral("十"));

  d = openDialog(e, QStringLiteral("余额"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->printFlag->Value(), 1);
  EXPECT_EQ(d->captionX->Text(), QStringLiteral("12.5"));
  EXPECT_EQ(d->captionY->Text(), QStringLiteral("abc"));
  EXPECT_EQ(d->fontSize->Text(), QStringLiteral("9"));
  EXPECT_EQ(d->valueY->Text(), QStringLiteral("十"));
}

// A position or font size takes no more than the 9 bytes a receipt reads
// back: "1234567890" typed keeps "123456789" ("输入不合法" for the 0), and
// the dialog stores and shows again what the receipt reads. The ten were
// stored, shown as nine and printed at 123456789. A longer value stored
// before shows whole.
TEST_F(EditorTest, APositionTakesNoMoreThanTheReceiptReadsBack) {
  const EditorSpec spec = receipts::IssueEditorSpec();
  // Written before the editor opens, so the dialog loads it.
  Put(spec.file, QStringLiteral("余额"), QStringLiteral("nr_y"), QStringLiteral("12345678901"));
  LayoutEditor* e = openEditor(spec);
  ASSERT_NE(e, nullptr);
  PositionDialog* d = openDialog(e, QStringLiteral("余额"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->valueY->Text(), QStringLiteral("12345678901"));
  testenv::FocusOn(d->captionX);
  testenv::TypeKeys(d->captionX, QStringLiteral("1234567890"));
  EXPECT_EQ(d->captionX->Text(), QStringLiteral("123456789"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
  testenv::Click(d->saveButton);
  testenv::Pump();
  // Read back at size 200 and at size 10, both giving the nine digits, so the stored value is no
  // longer than what the short read returns.
  EXPECT_EQ(Get(spec.file, QStringLiteral("余额"), QStringLiteral("bt_x"), 200), QStringLiteral("123456789"));
  EXPECT_EQ(Get(spec.file, QStringLiteral("余额"), QStringLiteral("bt_x"), 10), QStringLiteral("123456789"));
  // The long value stored earlier is left whole by the save.
  EXPECT_EQ(Get(spec.file, QStringLiteral("余额"), QStringLiteral("nr_y"), 200), QStringLiteral("12345678901"));
  d = openDialog(e, QStringLiteral("余额"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->captionX->Text(), QStringLiteral("123456789"));
}

// Saving with Com_bc stores the tick and the trimmed x (" 20 " becomes "20") and leaves the list
// window open.
TEST_F(EditorTest, TheHeadingSavesInOrderAndIsRefilledWhenTheDialogCloses) {
  const EditorSpec spec = receipts::FrontDeskEditorSpec();
  LayoutEditor* e = openEditor(spec);
  ASSERT_NE(e, nullptr);
  testenv::Click(e->headingFlag);
  testenv::Type(e->headingX, QStringLiteral(" 20 "));
  testenv::Type(e->headingY, QStringLiteral("3"));
  testenv::Type(e->headingSize, QStringLiteral("14"));
  testenv::Click(Ctl<plat::CommandButton>(e, QStringLiteral("Com_bc")));
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_TRUE(e->IsLoaded());  // the list window stays open
  EXPECT_EQ(Get(spec.file, QStringLiteral("chose"), QStringLiteral("标题")), QStringLiteral("1"));
  EXPECT_EQ(Get(spec.file, QStringLiteral("标题"), QStringLiteral("bt_x")), QStringLiteral("20"));
  EXPECT_EQ(Get(spec.file, QStringLiteral("标题"), QStringLiteral("fontsize")), QStringLiteral("14"));

  // A size typed and not saved is replaced by the stored one once a
  // position dialog has been open.
  testenv::Type(e->headingSize, QStringLiteral("30"));
  // The handler unloads the dialog as soon as it is shown, so the double click returns. The editor
  // then refills its heading from the file.
  script.modalHandlers.push_back({QStringLiteral("frm_gssz"), [](plat::Form* f) { f->Unload(); }});
  testenv::DoubleClick(e->fieldLabel(QStringLiteral("Lab_kh")));
  EXPECT_EQ(e->headingSize->Text(), QStringLiteral("14"));
}

// The flag goes under chose, where the key is only an entry name. The first write under the key's
// own section fails, so nothing after it is written. One box is shown, and the dialog stays open
// with its text.
TEST_F(EditorTest, ADialogSaveStopsAtTheFirstFailedWriteAndStaysOpen) {
  // A key that cannot name a section: its flag is written, its first
  // position write fails.
  LayoutEditor* e = openEditor(receipts::CountCardEditorSpec());
  ASSERT_NE(e, nullptr);
  PositionDialog* d = openDialog(e, QStringLiteral("坏]键"));
  ASSERT_NE(d, nullptr);
  testenv::Click(d->printFlag);
  testenv::Type(d->captionX, QStringLiteral("5"));
  testenv::Click(d->saveButton);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].text, QStringLiteral("保存失败"));
  EXPECT_TRUE(d->IsLoaded());
  EXPECT_EQ(d->captionX->Text(), QStringLiteral("5"));
  EXPECT_EQ(Get(QStringLiteral("ckzy.ini"), QStringLiteral("chose"), QStringLiteral("坏]键")), QStringLiteral("1"));
}

// For each editor's last field, the chose flag and all five positions go into that editor's own
// file. No other editor's file and no company data file is created.
TEST_F(EditorTest, EveryDialogSavesItsFieldIntoItsEditorsOwnFileOnly) {
  for (const EditorSpec& spec : AllEditors()) {
    SCOPED_TRACE(spec.window.toStdString());
    LayoutEditor* e = openEditor(spec);
    ASSERT_NE(e, nullptr);
    // The last label: a custom line or a field no receipt prints, both saved
    // with all five keys.
    const QString key = spec.fields.last().key;
    PositionDialog* d = openDialog(e, key);
    ASSERT_NE(d, nullptr);
    testenv::Click(d->printFlag);
    const QString typed[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"), QStringLiteral("5")};
    // Box i receives typed[i] and is checked below against names[i]: captionX to bt_x, captionY to
    // bt_y, fontSize to fontsize, valueX to nr_x, valueY to nr_y.
    plat::TextBox* boxes[] = {d->captionX, d->captionY, d->fontSize, d->valueX, d->valueY};
    for (int i = 0; i < 5; ++i) testenv::Type(boxes[i], typed[i]);
    testenv::Click(d->saveButton);
    EXPECT_TRUE(script.boxes.empty());
    EXPECT_FALSE(d->IsLoaded());
    testenv::Pump();

    EXPECT_EQ(Get(spec.file, QStringLiteral("chose"), key), QStringLiteral("1"));
    const char* names[] = {"bt_x", "bt_y", "fontsize", "nr_x", "nr_y"};
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Get(spec.file, key, QString::fromLatin1(names[i])), typed[i]) << names[i];
    for (const EditorSpec& other : AllEditors())
      if (other.file != spec.file) EXPECT_FALSE(QFile::exists(receipts::LayoutPath(other.file)));
    EXPECT_FALSE(QFile::exists(receipts::CompanyDataPath()));
    // Removed so that the next editor's check that other files do not exist holds.
    QFile::remove(receipts::LayoutPath(spec.file));
    plat::forms::unloadAll();
  }
}

// Lab_xfh opens frm_ktgssz for the key 牌号, which saves into ktdy.ini, and SoftwareSet.ini is not
// created.
TEST_F(EditorTest, TheOpenTableEditorsFirstLabelEditsThePlateNumber) {
  LayoutEditor* e = openEditor(receipts::OpenTableEditorSpec());
  ASSERT_NE(e, nullptr);
  // The handler runs inside the modal dialog, ticking and saving it so the double click returns.
  script.modalHandlers.push_back({QStringLiteral("frm_ktgssz"), [](plat::Form* f) {
                                    auto* d = static_cast<PositionDialog*>(f);
                                    testenv::Click(d->printFlag);
                                    testenv::Click(d->saveButton);
                                  }});
  testenv::DoubleClick(e->fieldLabel(QStringLiteral("Lab_xfh")));
  EXPECT_EQ(Get(QStringLiteral("ktdy.ini"), QStringLiteral("chose"), QStringLiteral("牌号")), QStringLiteral("1"));
  EXPECT_FALSE(QFile::exists(receipts::LayoutPath(QStringLiteral("SoftwareSet.ini"))));
}

// SaveInOrder writes in list order and stops at the first failure, returning false. It shows one
// OK-only, icon-less "保存失败" box under the application title. Writes before the failure stay in the
// file; those after it are never made.
TEST_F(EditorTest, ASaveStopsAtTheFirstFailedWriteAndKeepsTheWritesBeforeIt) {
  const QString file = receipts::LayoutPath(QStringLiteral("order.ini"));
  const QVector<receipts::IniWrite> writes = {
      {QStringLiteral("dwxx"), QStringLiteral("前台1"), QStringLiteral("一")},
      {QStringLiteral("dwxx"), QStringLiteral("前台2"), QStringLiteral("二")},
      {QStringLiteral("坏]节"), QStringLiteral("次卡2"), QStringLiteral("三")},  // cannot be written
      {QStringLiteral("dwxx"), QStringLiteral("计时3"), QStringLiteral("四")},
  };
  EXPECT_FALSE(receipts::SaveInOrder(file, writes));
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].text, QStringLiteral("保存失败"));
  EXPECT_EQ(script.boxes[0].buttons, plat::MsgButtons::Ok);
  EXPECT_EQ(script.boxes[0].icon, plat::MsgIcon::None);
  EXPECT_EQ(script.boxes[0].title, plat::AppTitle());  // no title of its own
  // Read back with size 50, enough for these short values.
  EXPECT_EQ(ini::Read(file, QStringLiteral("dwxx"), QStringLiteral("前台1"), 50), QStringLiteral("一"));
  EXPECT_EQ(ini::Read(file, QStringLiteral("dwxx"), QStringLiteral("前台2"), 50), QStringLiteral("二"));
  EXPECT_EQ(ini::Read(file, QStringLiteral("dwxx"), QStringLiteral("计时3"), 50), QString());
}

// A hand-edited flag shows ticked when the receipt prints its entry. The
// front-desk and account editors take the words True and False as their
// receipts do; the quick, timed and open-table editors read every flag as a
// number, so a flag that is not one ("True", "abc") shows clear.
TEST_F(EditorTest, HandEditedFlagsShowTickedWhenTheyPrint) {
  struct Case {
    const char* stored;
    int shown;         // front desk and account editors
    int shownNumeric;  // quick, timed and open-table editors
  };
  // Words are read by the front-desk and account editors, as their receipts do. Any non-zero
  // number ticks every editor, and "0.0", empty text and "abc" leave every editor clear.
  const Case cases[] = {{"1", 1, 1},     {"0", 0, 0},   {"2", 1, 1},   {"-1", 1, 1},   {"True", 1, 0},
                        {"true", 1, 0},  {"false", 0, 0}, {"abc", 0, 0}, {"", 0, 0},     {"0.0", 0, 0},
                        {" 1 ", 1, 1}};
  const QStringList numeric = {QStringLiteral("frm_ksdysz"), QStringLiteral("frm_jsdysz"),
                               QStringLiteral("frm_ktdysz")};
  for (const EditorSpec& spec : AllEditors()) {
    SCOPED_TRACE(spec.window.toStdString());
    const QString key = spec.fields.first().key;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.stored);
      // Picks the expectation by which group the editor belongs to.
      const int shown = numeric.contains(spec.window) ? c.shownNumeric : c.shown;
      // Both flags are written before the editor opens, so its load sees them.
      Put(spec.file, QStringLiteral("chose"), QStringLiteral("标题"), QString::fromUtf8(c.stored));
      Put(spec.file, QStringLiteral("chose"), key, QString::fromUtf8(c.stored));
      LayoutEditor* e = openEditor(spec);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->headingFlag->Value(), shown);
      PositionDialog* d = openDialog(e, key);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->printFlag->Value(), shown);
      plat::forms::unloadAll();
    }
  }
  // A flag that cannot be read shows clear without any message box.
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(EditorTest, CloseButtonsCloseTheirEditor) {
  for (const EditorSpec& spec : AllEditors()) {
    // Editors whose spec names no close button are skipped.
    if (spec.closeButton.isEmpty()) continue;
    SCOPED_TRACE(spec.window.toStdString());
    LayoutEditor* e = openEditor(spec);
    ASSERT_NE(e, nullptr);
    auto* close = Ctl<plat::CommandButton>(e, spec.closeButton);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->Caption(), QStringLiteral("关闭"));
    testenv::Click(close);
    EXPECT_FALSE(e->IsLoaded());
    testenv::Pump();
  }
}

// A control a window class names, and the object name it must have.
using Named = std::pair<QObject*, const char*>;

// ASSERT_NE in a void helper returns only from the helper. So a null control stops the rest of
// this list, not the whole test.
void ExpectNames(const QVector<Named>& controls) {
  for (const auto& [control, name] : controls) {
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->objectName(), QString::fromLatin1(name));
  }
}

// dynamic_cast makes a window of the wrong class come back as null, reported with its name.
template <class W>
W* OpenAs(const char* window) {
  auto* w = dynamic_cast<W*>(testenv::Open(QString::fromLatin1(window)));
  EXPECT_NE(w, nullptr) << window;
  return w;
}

TEST_F(EditorTest, EveryWindowClassNamesItsControlsByTheirObjectNames) {
  // The names every list window and every position dialog share.
  for (const EditorSpec& spec : AllEditors()) {
    SCOPED_TRACE(spec.window.toStdString());
    // Every list window shares EditorControls and every dialog shares DialogControls, so the same
    // six names are checked on each.
    auto* e = dynamic_cast<receipts::EditorControls*>(testenv::Open(spec.window));
    ASSERT_NE(e, nullptr);
    ExpectNames({{e->Frame1, "Frame1"}, {e->Frame2, "Frame2"}, {e->Check1, "Check1"},
                 {e->Tex_bhzb, "Tex_bhzb"}, {e->Tex_bzzb, "Tex_bzzb"}, {e->Tex_bzh, "Tex_bzh"}});
    auto* d = dynamic_cast<receipts::DialogControls*>(testenv::Open(spec.dialog));
    ASSERT_NE(d, nullptr);
    ExpectNames({{d->Frame1, "Frame1"}, {d->Tex_hzb, "Tex_hzb"}, {d->Tex_zzb, "Tex_zzb"},
                 {d->Text1, "Text1"}, {d->Frame2, "Frame2"}, {d->Check1, "Check1"}});
  }

  // The buttons and value boxes each class names itself.
  const auto* qt = OpenAs<frm_qtdysz>("frm_qtdysz");
  const auto* js = OpenAs<frm_jsdysz>("frm_jsdysz");
  const auto* ks = OpenAs<frm_ksdysz>("frm_ksdysz");
  const auto* kt = OpenAs<frm_ktdysz>("frm_ktdysz");
  const auto* tj = OpenAs<frm_tjhysz>("frm_tjhysz");
  const auto* cz = OpenAs<frm_czdysz>("frm_czdysz");
  const auto* tk = OpenAs<frm_tkdysz>("frm_tkdysz");
  const auto* jf = OpenAs<frm_jfkjdy>("frm_jfkjdy");
  const auto* ck = OpenAs<frm_ckzydy>("frm_ckzydy");
  const auto* qtD = OpenAs<frm_gssz>("frm_gssz");
  const auto* jsD = OpenAs<frm_jsgssz>("frm_jsgssz");
  const auto* ksD = OpenAs<frm_ksgssz>("frm_ksgssz");
  const auto* ktD = OpenAs<frm_ktgssz>("frm_ktgssz");
  const auto* tjD = OpenAs<frm_tjgssz>("frm_tjgssz");
  const auto* czD = OpenAs<frm_czgssz>("frm_czgssz");
  const auto* tkD = OpenAs<frm_tkgssz>("frm_tkgssz");
  const auto* jfD = OpenAs<frm_jfkjgssz>("frm_jfkjgssz");
  const auto* ckD = OpenAs<frm_ckzygssz>("frm_ckzygssz");
  // Asserted before any pointer is dereferenced in the list below.
  ASSERT_TRUE(qt && js && ks && kt && tj && cz && tk && jf && ck);
  ASSERT_TRUE(qtD && jsD && ksD && ktD && tjD && czD && tkD && jfD && ckD);
  // The classes differ in their names: some save with Com_bc and others with Command1, and the
  // value boxes are Tex_Nhzb in some dialogs and Tex_nhzb in others.
  ExpectNames({
      {qt->Com_bc, "Com_bc"},       {qt->Command1, "Command1"},   {js->Command1, "Command1"},
      {js->Command2, "Command2"},   {ks->Command1, "Command1"},   {ks->Command2, "Command2"},
      {kt->Com_bc, "Com_bc"},       {kt->Command1, "Command1"},   {tj->Com_bc, "Com_bc"},
      {cz->Com_bc, "Com_bc"},       {tk->Command1, "Command1"},   {jf->Command1, "Command1"},
      {ck->Command1, "Command1"},   {ck->Command2, "Command2"},
      {qtD->Tex_Nhzb, "Tex_Nhzb"},  {qtD->Tex_Nzzb, "Tex_Nzzb"},  {qtD->Com_bc, "Com_bc"},
      {jsD->Tex_nhzb, "Tex_nhzb"},  {jsD->Tex_nzzb, "Tex_nzzb"},  {jsD->Command1, "Command1"},
      {ksD->Tex_nhzb, "Tex_nhzb"},  {ksD->Tex_nzzb, "Tex_nzzb"},  {ksD->Command1, "Command1"},
      {ktD->Tex_Nhzb, "Tex_Nhzb"},  {ktD->Tex_Nzzb, "Tex_Nzzb"},  {ktD->Com_bc, "Com_bc"},
      {tjD->Tex_Nhzb, "Tex_Nhzb"},  {tjD->Tex_Nzzb, "Tex_Nzzb"},  {tjD->Com_bc, "Com_bc"},
      {czD->Tex_Nhzb, "Tex_Nhzb"},  {czD->Tex_Nzzb, "Tex_Nzzb"},  {czD->Com_bc, "Com_bc"},
      {tkD->Tex_Nhzb, "Tex_Nhzb"},  {tkD->Tex_Nzzb, "Tex_Nzzb"},  {tkD->Command1, "Command1"},
      {jfD->Tex_Nhzb, "Tex_Nhzb"},  {jfD->Tex_Nzzb, "Tex_Nzzb"},  {jfD->Command1, "Command1"},
      {ckD->Tex_Nhzb, "Tex_Nhzb"},  {ckD->Tex_Nzzb, "Tex_Nzzb"},  {ckD->Command1, "Command1"},
  });
}

// --- the hub ----------------------------------------------------------------

const char* const kLineKeys[] = {"前台1", "前台2", "前台3", "快速1", "快速2", "快速3", "次卡1", "次卡2",
                                 "次卡3", "充值1", "充值2", "充值3", "积分1", "积分2", "积分3", "添加1",
                                 "添加2", "添加3", "退卡1", "退卡2", "退卡3", "计时1", "计时2", "计时3"};

// The hub reads the 24 custom lines from dwxx.ini into its boxes. Command5 writes each one trimmed
// under its key, leaving dwmc alone. Form_Activate reloads the boxes from the file.
TEST_F(EditorTest, TheHubLoadsAndSavesTheTwentyFourLinesWithoutTouchingTheCompany) {
  const QString dwxx = QStringLiteral("dwxx.ini");
  Put(dwxx, QStringLiteral("dwxx"), QStringLiteral("dwmc"), QStringLiteral("东方加油站"));
  Put(dwxx, QStringLiteral("dwxx"), QStringLiteral("次卡2"), QStringLiteral("次卡说明"));
  auto* hub = static_cast<frm_dysz*>(testenv::Open(QStringLiteral("frm_dysz")));
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->Caption(), QStringLiteral("打印报表设置"));
  EXPECT_EQ(Ctl<plat::TextBox>(hub, QStringLiteral("Tex_ck2"))->Text(), QStringLiteral("次卡说明"));
  EXPECT_TRUE(Ctl<plat::TextBox>(hub, QStringLiteral("Tex_qt1"))->Text().isEmpty());

  int n = 0;
  for (const char* key : kLineKeys)
    hub->lineBox(QString::fromUtf8(key))->setText(QStringLiteral("  第%1行 ").arg(++n));
  testenv::Click(hub->Command5);
  EXPECT_TRUE(script.boxes.empty());
  n = 0;
  for (const char* key : kLineKeys)
    EXPECT_EQ(Get(dwxx, QStringLiteral("dwxx"), QString::fromUtf8(key)), QStringLiteral("第%1行").arg(++n));
  EXPECT_EQ(Get(dwxx, QStringLiteral("dwxx"), QStringLiteral("dwmc")), QStringLiteral("东方加油站"));

  // Typed and not saved: replaced when the hub becomes active again.
  hub->lineBox(QStringLiteral("计时3"))->setText(QStringLiteral("未保存"));
  // Called directly, standing in for the hub becoming active again.
  hub->Form_Activate();
  EXPECT_EQ(hub->lineBox(QStringLiteral("计时3"))->Text(), QStringLiteral("第24行"));

  // A line of 30 Chinese characters stored before (by an earlier version,
  // or by hand) shows whole and a save keeps it whole: the hub showed its
  // first 24 and a save stored them.
  const QString longLine(30, QChar(0x6c49));
  Put(dwxx, QStringLiteral("dwxx"), QStringLiteral("前台1"), longLine);
  hub->Form_Activate();
  EXPECT_EQ(hub->lineBox(QStringLiteral("前台1"))->Text(), longLine);
  testenv::Click(hub->Command5);
  // Read back with size 200, so the check sees the whole 30-character line.
  EXPECT_EQ(Get(dwxx, QStringLiteral("dwxx"), QStringLiteral("前台1"), 200), longLine);
}

// A custom line takes no more than the 49 bytes (24 Chinese characters) its
// receipt reads back: what is typed past them is refused ("输入不合法") and
// the box stays as it was, so the hub stores, shows again and prints the
// same line. 30 typed were stored whole and shown and printed as 24.
TEST_F(EditorTest, TheHubsLinesTakeNoMoreThanTheReceiptReadsBack) {
  // Typing 30 characters keeps 24 and shows one refusal for each of the other six. A paste that
  // would go past the limit is refused whole with a single box. The saved line reads the same at
  // size 200 and at the default size, and shows the same after Form_Activate.
  const QString dwxx = QStringLiteral("dwxx.ini");
  auto* hub = static_cast<frm_dysz*>(testenv::Open(QStringLiteral("frm_dysz")));
  ASSERT_NE(hub, nullptr);
  plat::TextBox* line = hub->lineBox(QStringLiteral("充值2"));
  testenv::FocusOn(line);
  testenv::TypeKeys(line, QString(30, QChar(0x6c49)));
  EXPECT_EQ(line->Text(), QString(24, QChar(0x6c49)));
  EXPECT_EQ(boxTexts(), QStringList(6, QStringLiteral("输入不合法")));
  script.boxes.clear();
  // The box is already full, so the whole paste is refused and the text stays at 24 characters.
  testenv::Paste(line, QStringLiteral("欢迎光临") + QString(50, QLatin1Char('*')));
  EXPECT_EQ(line->Text(), QString(24, QChar(0x6c49)));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
  testenv::Click(hub->Command5);
  EXPECT_EQ(Get(dwxx, QStringLiteral("dwxx"), QStringLiteral("充值2"), 200), QString(24, QChar(0x6c49)));
  EXPECT_EQ(Get(dwxx, QStringLiteral("dwxx"), QStringLiteral("充值2")), QString(24, QChar(0x6c49)));
  hub->Form_Activate();
  EXPECT_EQ(line->Text(), QString(24, QChar(0x6c49)));
}

// A full-width space indents a custom line: the save keeps it at both ends
// and trims only ASCII blanks; the receipt prints the line as stored.
TEST_F(EditorTest, TheHubKeepsFullWidthSpacesAtTheEndsOfALine) {
  const QString dwxx = QStringLiteral("dwxx.ini");
  auto* hub = static_cast<frm_dysz*>(testenv::Open(QStringLiteral("frm_dysz")));
  ASSERT_NE(hub, nullptr);
  struct Case {
    const char* key;
    QString typed, stored;
  };
  // Tabs and ASCII blanks are trimmed from both ends, full-width spaces are kept, and blanks
  // inside the line are kept. A line of only a full-width space survives as one.
  const Case cases[] = {
      {"前台1", QStringLiteral("\u3000\u3000欢迎光临"), QStringLiteral("\u3000\u3000欢迎光临")},
      {"前台2", QStringLiteral(" \t\u3000谢谢惠顾\u3000 \t"), QStringLiteral("\u3000谢谢惠顾\u3000")},
      {"前台3", QStringLiteral("  电话 8888  "), QStringLiteral("电话 8888")},
      {"计时1", QStringLiteral("\u3000"), QStringLiteral("\u3000")},
  };
  for (const Case& c : cases) testenv::Type(hub->lineBox(QString::fromUtf8(c.key)), c.typed);
  testenv::Click(hub->Command5);
  EXPECT_TRUE(script.boxes.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Get(dwxx, QStringLiteral("dwxx"), QString::fromUtf8(c.key)), c.stored);
  }
  hub->Form_Activate();
  EXPECT_EQ(hub->lineBox(QStringLiteral("前台2"))->Text(), QStringLiteral("\u3000谢谢惠顾\u3000"));
}

// One box for the failed hub save, after which Command7 still closes the hub.
TEST_F(EditorTest, TheHubsSaveFailsOnceWithoutTheReportFolder) {
  ASSERT_TRUE(QDir(folder() + QStringLiteral("/report")).removeRecursively());
  auto* hub = static_cast<frm_dysz*>(testenv::Open(QStringLiteral("frm_dysz")));
  ASSERT_NE(hub, nullptr);
  testenv::Click(hub->Command5);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].text, QStringLiteral("保存失败"));
  testenv::Click(hub->Command7);
  EXPECT_FALSE(hub->IsLoaded());
}

TEST_F(EditorTest, TheHubsButtonsOpenTheNineEditorsModally) {
  auto* hub = static_cast<frm_dysz*>(testenv::Open(QStringLiteral("frm_dysz")));
  ASSERT_NE(hub, nullptr);
  // Each hub button and the editor window it must open.
  const std::pair<const char*, const char*> buttons[] = {
      {"Com_qtdysz", "frm_qtdysz"}, {"Com_ksdysz", "frm_ksdysz"}, {"Command4", "frm_jsdysz"},
      {"Command6", "frm_ktdysz"},   {"Com_tjhysz", "frm_tjhysz"}, {"Com_czdysz", "frm_czdysz"},
      {"Command2", "frm_tkdysz"},   {"Command1", "frm_jfkjdy"},   {"Command3", "frm_ckzydy"},
  };
  for (const auto& [button, editor] : buttons) {
    SCOPED_TRACE(button);
    script.modalsShown.clear();
    // The handler unloads the editor as soon as it is shown, so the click returns.
    script.modalHandlers.push_back({QString::fromLatin1(editor), [](plat::Form* f) { f->Unload(); }});
    testenv::Click(Ctl<plat::CommandButton>(hub, QString::fromLatin1(button)));
    ASSERT_EQ(script.modalsShown.size(), 1u);
    EXPECT_EQ(script.modalsShown[0], QString::fromLatin1(editor));
    // The pushed handler has been used up, showing that the editor was shown as a modal exactly
    // once.
    EXPECT_TRUE(script.modalHandlers.empty());
    testenv::Pump();
  }
}

}  // namespace
