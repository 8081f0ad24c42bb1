#pragma once
#include <QString>

// The program folder: the folder of the executable, holding data/, report/,
// photo/ and pz.ini. Tests point it at a temporary folder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);
// ProgramFolder() joined with a relative path such as "report/dwxx.ini".
QString ProgramPath(const QString& relative);
