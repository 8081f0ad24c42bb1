#pragma once
// Message boxes and the common file dialogs. Every window shows them through
// these functions so that tests can answer them from a script.
#include <QString>
#include <QStringList>

class QWidget;

namespace plat {

enum class MsgIcon { None, Exclamation, Information, Question, Critical };
enum class MsgButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class MsgResult { Ok, Yes, No, Cancel };

// The program's title, used by boxes shown without a title of their own.
QString AppTitle();
void SetAppTitle(const QString& title);

// A box with the given text, buttons and icon. An empty title gives the
// program's title.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString());

// The usual boxes titled "提示".
void Warn(const QString& text);   // exclamation, 提示
void Inform(const QString& text); // information, 提示
bool Ask(const QString& text);    // question Yes/No, 提示; true on Yes

// Save and open dialogs. `proposed` is the file name offered at first;
// `filter` is a Qt name filter such as "Excel 文件 (*.xls)". An empty result
// means the operator cancelled.
QString SaveFileDialog(const QString& title, const QString& proposed, const QString& filter);
QString OpenFileDialog(const QString& title, const QString& filter);
// A folder chooser; empty on cancel.
QString FolderDialog(const QString& title, const QString& start);

// Opens a web address in the browser (no shell involved). False when the
// address is empty or not a http/https address, or nothing could open it.
bool OpenUrl(const QString& url);

}  // namespace plat
