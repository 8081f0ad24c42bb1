#pragma once
// Reads back a workbook the program wrote, with tests/platform/read_xls.py
// (python3-xlrd), as the texts of its cells.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace testenv {

// The cells of the first sheet, row by row, each row as wide as the sheet
// (empty cells ""; numbers in their shortest text). False and *error when
// the workbook cannot be read.
bool ReadWorkbook(const QString& path, std::vector<QStringList>* rows, QString* error);

// Runs read_xls.py with the given arguments; false and *error (saying what
// to install when python3 or xlrd is missing) when it fails.
bool RunXlsReader(const QStringList& args, QString* error);
// A field of read_xls.py's output with its \t, \n, \r and \\ escapes undone.
QString UnescapeXlsField(QStringView s);

}  // namespace testenv
