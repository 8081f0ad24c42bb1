#pragma once
// "编辑会员信息": corrects one member's record. Opened modally by a double
// click in the member list, filled with the member as stored; 确定 rewrites
// the member row, its issue records and its "办卡积分" points row, or, when
// the card is no longer that member row's (or was gone when the window
// opened), says so, saves nothing and closes.
#include <QStringList>
#include <optional>

#include "frame/db/database.h"
#include "members/looked_up_card.h"
#include "platform/controls.h"
#include "platform/form.h"

class frm_bjhy : public plat::Form {
  Q_OBJECT
public:
  frm_bjhy();

  plat::Label* Label1;
  plat::TextBox* Tex_xm;
  plat::Label* Label2;
  plat::TextBox* Tex_kh;
  plat::Label* Label3;
  plat::TextBox* Tex_hyjb;
  plat::Label* Label4;
  plat::TextBox* Tex_blrq;
  plat::Label* Label5;
  plat::TextBox* Tex_zk;
  plat::Label* Label6;     // not shown
  plat::TextBox* Tex_sycs;  // not shown
  plat::Label* Label7;
  plat::TextBox* Tex_ye;
  plat::Label* Label8;     // not shown
  plat::TextBox* Tex_xfcs;  // not shown
  plat::Label* Label9;
  plat::TextBox* Tex_xfze;
  plat::Label* Label10;
  plat::TextBox* Tex_qk;
  plat::Label* Label11;
  plat::TextBox* Tex_yj;
  plat::Label* Label12;
  plat::TextBox* Tex_jf;
  plat::Label* Label13;
  plat::TextBox* Tex_cph;
  plat::Label* Label14;
  plat::TextBox* Tex_sj;
  plat::Label* Label15;
  plat::DTPicker* DTPicker1;
  plat::TextBox* Text1;  // cover over DTPicker1: shown = no birth date given
  plat::Label* Label16;
  plat::DTPicker* DTPicker2;
  plat::TextBox* Text2;  // cover over DTPicker2: shown = no expiry date given
  plat::Label* Label17;
  plat::PictureBox* Picture1;
  plat::OptionButton* Opt_xj;
  plat::OptionButton* Opt_yhk;
  plat::Label* Label18;
  plat::TextBox* Tex_bz;
  plat::CheckBox* Check1;  // not shown
  plat::Label* Label19;
  plat::CommandButton* Com_qd;
  plat::CommandButton* Com_qx;

  void DTPicker1_DblClick();
  void DTPicker2_DblClick();
  void Text1_DblClick();
  void Text2_DblClick();
  void Com_qd_Click();
  void Com_qx_Click();

  // A member as the member list shows it: texts[c] is the text of list
  // column c (1 to 24; texts[0] unused), `unlimited` the tick of column 12,
  // `card` the card of the member row read (none when none was).
  struct MemberCells {
    QStringList texts;
    bool unlimited = false;
    std::optional<LookedUpCard> card;
    QString at(int c) const { return c < texts.size() ? texts.at(c) : QString(); }
  };
  static MemberCells CellsOf(const db::Row& member);

  // Fills the window with a member: a picker whose date is stored and reads
  // as a date is uncovered and shows it; the others stay covered, so a save
  // leaves their stored values alone. A figure box the operator leaves as
  // filled here keeps its stored value too.
  void Fill(const MemberCells& member);

  bool HasBirthDate() const { return Text1->isHidden(); }
  bool HasExpiryDate() const { return Text2->isHidden(); }

private:
  // The figure of a box as the save writes it: none when the box still
  // shows what Fill put there, else its number rounded by `round` (none:
  // as typed).
  std::optional<double> changedFigure(const plat::TextBox* box, double (*round)(double)) const;
  // Marks what the figure boxes show now as loaded (MarkLoaded).
  void markFigures();

  // The card of the member row filled in, which the save posts onto; none
  // when the window was filled from the list's texts alone (no member row
  // read), when it saves nothing.
  std::optional<LookedUpCard> filled_;
};
