#pragma once
// Drawing of finished print jobs, shared by the printer and its back ends.
#include <QFont>
#include <QString>
#include <QStringList>

#include "platform/printer.h"

class QPainter;

namespace plat::printer_render {

QFont makeFont(const QString& family, bool bold, int size);
// The lines of a printed text (split at CR LF, CR and LF).
QStringList lines(const QString& text);
// Height of one line in mm.
double lineHeightMm(const QString& family, bool bold, int size);
// Lowest point of a printed text in mm.
double bottomMm(const PrintedText& text);
// The job laid out on pages whose printable area is `height` mm high, by the
// rule at the top of printer.h; at least one page (an empty job gives one
// empty page). A height that is not above 0 gives one page without end.
QVector<PrintedPage> pages(const PrintJob& job, double height);
// Draws a page's lines (texts of one line each, as pages() makes them) on a
// painter whose origin is the top-left corner of the printable area and whose
// device has `dotsPerMm` dots per millimetre.
void draw(QPainter& painter, const PrintedPage& page, double dotsPerMm);

}  // namespace plat::printer_render
