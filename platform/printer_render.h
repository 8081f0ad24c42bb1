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
// Draws the job's texts on a painter whose origin is the top-left corner of
// the printable area and whose device has `dotsPerMm` dots per millimetre.
void draw(QPainter& painter, const PrintJob& job, double dotsPerMm);

}  // namespace plat::printer_render
