#pragma once
// Pieces the card account windows share: the staff names of the seller and
// staff lists, and the warm look of the recharge and points windows.
#include <QColor>
#include <QStringList>
#include <QList>

#include "frame/db/database.h"

class QWidget;

// The trimmed staff names (tbyuangong.ygxm) in the order the table returns
// them. Throws db::DbError when they cannot be read.
QStringList StaffNames();

// The warm background of the recharge and points windows.
inline const QColor kWarmBackColour(255, 224, 192);

// Gives each widget the font 宋体 at `points` (the station's own face where
// 宋体 is not installed).
void UseSongFont(const QList<QWidget*>& widgets, double points);

// Fills each widget's own background with `colour`: a window or an option
// button behind its caption, a text or combo box behind its text.
void PaintBackground(const QList<QWidget*>& widgets, const QColor& colour);
