#pragma once
// Text in the Simplified Chinese code page (GBK) of the station's files.
#include <QByteArray>
#include <QString>

// A character GBK lacks becomes "?", as the Windows code-page functions do.
QByteArray ToGbk(const QString& text);
// A byte sequence that is no GBK character becomes U+FFFD.
QString FromGbk(const QByteArray& bytes);
