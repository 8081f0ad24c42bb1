#pragma once
// A signed-in program in the station's font, its main window sized as a
// screen of a given size shows it maximised.
#include <QApplication>
#include <QFont>

#include "frame/application.h"
#include "frame/frm_main.h"
#include "testenv.h"

namespace apptest {

class MainWindowTest : public testenv::ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    font_ = QApplication::font();
    ASSERT_EQ(UseStationFont(), QStringLiteral("WenQuanYi Zen Hei")) << "the set-up installs fonts-wqy-zenhei";
    testenv::AddOperator(QStringLiteral("系统管理员"), QStringLiteral("a"));
    main_ = static_cast<frm_main*>(testenv::SignIn(QStringLiteral("系统管理员"), QStringLiteral("a")));
    ASSERT_NE(main_, nullptr);
  }
  void TearDown() override {
    ProgramTest::TearDown();
    QApplication::setFont(font_);
  }

  // The main window as a screen of that client size shows it.
  void SetClient(int width, int height) {
    main_->showNormal();
    main_->resize(width, height);
    testenv::Pump();
  }

  frm_main* main_ = nullptr;

private:
  QFont font_;
};

}  // namespace apptest
