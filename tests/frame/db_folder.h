#pragma once
// A program folder of its own for each database test; the database is
// closed and the folder removed afterwards.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "frame/db/database.h"
#include "frame/paths.h"

class DbFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SetProgramFolder(dir_.path());
  }
  void TearDown() override {
    CloseDatabase();
    SetProgramFolder(QString());
  }
  QString folder() const { return dir_.path(); }
  QString dbFile() const { return QDir(dir_.path()).filePath("data/Mubase.mdb"); }

private:
  QTemporaryDir dir_;
};
