/*
 * Shared helpers for the account windows: the staff names read from tbyuangong in rowid order, one
 * font for a list of widgets, and one background colour for a list of widgets. Each list helper
 * applies the same setting to every widget in turn.
 */
#include "accounts/account_forms.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include "frame/db/database.h"

QStringList StaffNames() {
  QStringList names;
  for (const db::Row& r : DbConnection().query(QStringLiteral("select ygxm from tbyuangong order by rowid")))
    names << r.text(QStringLiteral("ygxm")).trimmed();
  return names;
}

void UseSongFont(const QList<QWidget*>& widgets, double points) {
  QFont f = QApplication::font();
  // The families are tried in order, and the application's own family comes last, so a station
  // with neither face keeps its usual font.
  f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QApplication::font().family()});
  f.setPointSizeF(points);
  for (QWidget* w : widgets) w->setFont(f);
}

void PaintBackground(const QList<QWidget*>& widgets, const QColor& colour) {
  for (QWidget* w : widgets) {
    QPalette p = w->palette();
    // Text and combo boxes show their colour through the Base and Button roles; other widgets use
    // Window, which only paints once autofill is on.
    const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
    p.setColor(box ? QPalette::Base : QPalette::Window, colour);
    if (box) p.setColor(QPalette::Button, colour);
    w->setPalette(p);
    if (!box) w->setAutoFillBackground(true);
  }
}
