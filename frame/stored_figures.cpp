#include "frame/stored_figures.h"

#include <QVariant>
#include <cmath>

#include "frame/db/database.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "platform/values.h"

namespace {
// "存储的<name>（<figure>）超出范围，<outcome>" for a number of 1e13 or more,
// "…不是有效数字，<outcome>" for no number at all.
// The name is a box's caption, without the colon a caption may end with.
QString StoredFigureMessage(QString name, const StoredFigure& figure, const QString& outcome) {
  if (name.endsWith(QChar(0xFF1A)) || name.endsWith(QLatin1Char(':'))) name.chop(1);
  const QString shape = figure.outOfRange ? QStringLiteral("存储的%1（%2）超出范围，%3")
                                          : QStringLiteral("存储的%1（%2）不是有效数字，%3");
  return shape.arg(name, figure.text, outcome);
}

// The dynamic property that holds the text a box was loaded with.
constexpr const char* kLoadedText = "stationpos_loadedFigure";

void ShowOrTell(plat::TextBox* box, const QString& name, const QString& text,
                const std::optional<StoredFigure>& foreign, const QString& resetText) {
  box->setText(foreign ? resetText : text);
  MarkLoaded(box);
  if (foreign) plat::Warn(StoredFigureMessage(name, *foreign, QStringLiteral("未载入")));
}
}  // namespace

QString StoredFigureText(const db::Row& row, const QString& column) {
  const QVariant v = row.value(column);
  if (v.typeId() == QMetaType::Double && !IsStorableNumber(v.toDouble()))
    return QString::number(v.toDouble(), 'g', 15);
  return row.text(column);
}

std::optional<StoredFigure> ForeignFigure(const db::Row& row, const QStringList& columns) {
  for (const QString& column : columns) {
    if (row.isNull(column)) continue;
    const double v = row.num(column);
    if (IsStorableNumber(v)) continue;
    return StoredFigure{column, StoredFigureText(row, column), std::isfinite(v)};
  }
  return std::nullopt;
}

QString StoredFigureRefusal(const QString& name, const StoredFigure& figure) {
  return StoredFigureMessage(name, figure, QStringLiteral("不能保存"));
}

void ShowStoredFigure(plat::TextBox* box, const QString& name, const QString& text, const QString& resetText) {
  std::optional<StoredFigure> foreign;
  if (!text.trimmed().isEmpty() && IsNumericInput(text) && !IsStorableNumber(Val(text)))
    foreign = StoredFigure{QString(), text, true};
  ShowOrTell(box, name, text, foreign, resetText);
}

void ShowStoredFigure(plat::TextBox* box, const QString& name, const db::Row& row, const QString& column,
                      const QString& resetText) {
  ShowOrTell(box, name, row.text(column), ForeignFigure(row, {column}), resetText);
}

void MarkLoaded(plat::TextBox* box) { box->setProperty(kLoadedText, box->Text()); }

bool LeftAsLoaded(const plat::TextBox* box) {
  const QVariant loaded = box->property(kLoadedText);
  return loaded.isValid() && loaded.toString() == box->Text();
}

QStringList KeptColumns(const std::vector<FigureBox>& boxes) {
  QStringList kept;
  for (const FigureBox& f : boxes)
    if (LeftAsLoaded(f.box)) kept << f.column;
  return kept;
}

QString StoredFigureRefusal(const std::vector<FigureBox>& boxes, const StoredFigure& figure) {
  for (const FigureBox& f : boxes)
    if (f.column == figure.column) return StoredFigureRefusal(f.name, figure);
  return StoredFigureRefusal(figure.column, figure);
}
