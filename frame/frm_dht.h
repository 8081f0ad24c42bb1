#pragma once
#include "platform/controls.h"
#include "platform/form.h"

// The shortcut panel: nine picture buttons that open the windows used most.
// Rights are tested at each click; a refusal shows "您无此权限".
class frm_dht : public plat::Form {
  Q_OBJECT
public:
  frm_dht();
  plat::PictureBox* Image18;  // background
  plat::PictureBox* Image1;
  plat::PictureBox* Image2;
  plat::PictureBox* Image3;
  plat::PictureBox* Image4;
  plat::PictureBox* Image5;
  plat::PictureBox* Image6;
  plat::PictureBox* Image7;
  plat::PictureBox* Image8;
  plat::PictureBox* Image9;

  // Button size in twips (15 twips to a pixel).
  static constexpr int kButtonWidth = 1485;
  static constexpr int kButtonHeight = 1335;

  void Image1_Click();
  void Image2_Click();
  void Image3_Click();
  void Image4_Click();
  void Image5_Click();
  void Image6_Click();
  void Image7_Click();
  void Image8_Click();
  void Image9_Click();

private:
  // The one procedure behind every button: pressed look, right test, open.
  void PressShortcut(plat::PictureBox* button, int right, const QString& window);
};
