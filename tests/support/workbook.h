#pragma once
// Reads back a workbook the program wrote, with tests/platform/read_xls.py
// (python3-xlrd), as the texts of its cells.
#include <QString>
#include <QStringList>
#include <vector>

namespace testenv {

// The cells of the first sheet, row by row, each row as wide as the sheet
// (empty cells ""; numbers in their shortest text). False and *error when
// the workbook cannot be read.
bool ReadWorkbook(const QString& path, std::vector<QStringList>* rows, QString* error);

}  // namespace testenv
