/*
 * Loads stored figures into number boxes, refuses figures no posting could have stored, and builds
 * the save statements that keep them. Each box carries dynamic properties: the text it was loaded
 * with and, for a figure not loaded, that figure, its range flag and its name. The loaders set
 * them, LeftAsLoaded and NotLoadedFigure read them at save time, and KeptColumns turns them into
 * the columns UpdateKeepingLoaded leaves as stored.
 */
#include "frame/stored_figures.h"

#include <QVariant>
#include <cmath>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "platform/values.h"

namespace {
// "存储的<name>（<figure>）超出范围，<outcome>" for a number of 1e13 or more,
// "…不是有效数字，<outcome>" for no number at all.
// The name is a box's caption, without the colon a caption may end with.
QString StoredFigureMessage(QString name, const StoredFigure& figure, const QString& outcome) {
  // U+FF1A is the full-width colon, so "余额：" and "余额:" both become "余额".
  if (name.endsWith(QChar(0xFF1A)) || name.endsWith(QLatin1Char(':'))) name.chop(1);
  const QString shape = figure.outOfRange ? QStringLiteral("存储的%1（%2）超出范围，%3")
                                          : QStringLiteral("存储的%1（%2）不是有效数字，%3");
  return shape.arg(name, figure.text, outcome);
}

// The dynamic properties of a box: the text it was loaded with; and, for a
// box emptied because its figure was not loaded, that figure as a refusal
// names it, whether it was a number out of range and the name it was shown
// with.
constexpr const char* kLoadedText = "stationpos_loadedFigure";
constexpr const char* kNotLoadedText = "stationpos_notLoadedFigure";
constexpr const char* kNotLoadedOutOfRange = "stationpos_notLoadedOutOfRange";
constexpr const char* kNotLoadedName = "stationpos_notLoadedName";

void ShowOrTell(plat::TextBox* box, const QString& name, const QString& text,
                const std::optional<StoredFigure>& foreign, const QString& resetText) {
  // A sound figure is shown and marked loaded; a foreign one empties the box and warns, with the
  // outcome "未载入".
  if (!foreign) {
    box->setText(text);
    MarkLoaded(box);
    return;
  }
  TellNotLoaded(box, name, *foreign, kNotLoadedOutcome, resetText);
}
}  // namespace

QString StoredFigureText(const db::Row& row, const QString& column) {
  const QVariant v = row.value(column);
  // Only a double that fails IsStorableNumber gets the 15-digit form; any other value, text
  // included, comes back as row.text gives it.
  if (v.typeId() == QMetaType::Double && !IsStorableNumber(v.toDouble()))
    return QString::number(v.toDouble(), 'g', 15);
  return row.text(column);
}

std::optional<StoredFigure> ForeignFigure(const db::Row& row, const QStringList& columns) {
  for (const QString& column : columns) {
    if (row.isNull(column)) continue;
    const double v = row.num(column);
    if (IsStorableNumber(v)) continue;
    // outOfRange is whether the figure is finite: 1e13 is named out of range, while inf or NaN is
    // named as no number.
    return StoredFigure{column, StoredFigureText(row, column), std::isfinite(v)};
  }
  return std::nullopt;
}

QString StoredFigureRefusal(const QString& name, const StoredFigure& figure, const QString& outcome) {
  return StoredFigureMessage(name, figure, outcome);
}

QString UnreadFiguresRefusal(const QString& what) {
  return QStringLiteral("存储的%1未能载入，不能保存，请关闭窗口后重新打开").arg(what);
}

void ShowStoredFigure(plat::TextBox* box, const QString& name, const db::Row& row, const QString& column,
                      const QString& resetText) {
  ShowOrTell(box, name, row.text(column), ForeignFigure(row, {column}), resetText);
}

std::optional<StoredFigure> ForeignOrMissingFigure(const db::Row& row, const QString& column) {
  if (std::optional<StoredFigure> foreign = ForeignFigure(row, {column})) return foreign;
  // Read as db::Row::num reads it: the whole text, blanks about it aside.
  const QString text = row.text(column).trimmed();
  bool number = false;
  // Null is not parsed and stays no number; " 12 " parses after trimming and passes.
  if (!row.isNull(column)) text.toDouble(&number);
  if (number) return std::nullopt;
  // Blank or Null text is named "空"; any other text is named untrimmed, as stored.
  return StoredFigure{column, text.isEmpty() ? QStringLiteral("空") : row.text(column), false};
}

void ShowRequiredFigure(plat::TextBox* box, const QString& name, const db::Row& row, const QString& column,
                        const QString& resetText) {
  ShowOrTell(box, name, row.text(column), ForeignOrMissingFigure(row, column), resetText);
}

void MarkNotLoaded(plat::TextBox* box, const QString& name, const StoredFigure& figure, const QString& resetText) {
  // MarkLoaded runs before the three properties are set because it clears them; in the other order
  // the not-loaded mark would be lost.
  box->setText(resetText);
  MarkLoaded(box);
  box->setProperty(kNotLoadedText, figure.text);
  box->setProperty(kNotLoadedOutOfRange, figure.outOfRange);
  box->setProperty(kNotLoadedName, name);
}

void TellNotLoaded(plat::TextBox* box, const QString& name, const StoredFigure& figure, const QString& outcome,
                   const QString& resetText) {
  // A null box skips the marking, but the warning is still shown.
  if (box) MarkNotLoaded(box, name, figure, resetText);
  plat::Warn(StoredFigureMessage(name, figure, outcome));
}

std::optional<QString> NotLoadedRefusal(const plat::TextBox* box, const QString& outcome) {
  const std::optional<StoredFigure> figure = NotLoadedFigure(box);
  if (!figure) return std::nullopt;
  return StoredFigureMessage(box->property(kNotLoadedName).toString(), *figure, outcome);
}

void ShowStoredSum(plat::TextBox* box, const db::Row& row, const std::vector<StoredColumn>& parts,
                   const QString& resetText) {
  double sum = 0;
  QStringList names;
  for (const StoredColumn& p : parts) {
    // The first foreign part ends the load and is named alone, even when earlier parts were
    // already summed.
    if (const std::optional<StoredFigure> foreign = ForeignFigure(row, {p.column})) {
      ShowOrTell(box, p.name, QString(), foreign, resetText);
      return;
    }
    sum += row.num(p.column);
    names << p.name;
  }
  // Sound figures whose sum cannot be held: named as one figure, the sum of
  // them all.
  if (!IsStorableNumber(sum)) {
    // The total has no column: each part can be storable, yet 6e12 plus 5e12 reaches 1.1e13 and is
    // named as the joined sum.
    const StoredFigure total{QString(), QString::number(sum, 'g', 15), std::isfinite(sum)};
    ShowOrTell(box, names.join(QStringLiteral("与")) + QStringLiteral("之和"), QString(), total, resetText);
    return;
  }
  ShowOrTell(box, QString(), NumText(sum), std::nullopt, resetText);
}

void ShowHiddenFigure(plat::TextBox* box, const db::Row& row, const QString& column) {
  // Marked loaded even when emptied, so the box stays left as loaded and a save keeps its column
  // as stored.
  box->setText(ForeignFigure(row, {column}) ? QString() : row.text(column));
  MarkLoaded(box);
}

void MarkLoaded(plat::TextBox* box) {
  // Records the text now in the box, so it must come after setText; clearing the not-loaded marks
  // turns the box back into an ordinary loaded one.
  box->setProperty(kLoadedText, box->Text());
  box->setProperty(kNotLoadedText, QVariant());
  box->setProperty(kNotLoadedOutOfRange, QVariant());
  box->setProperty(kNotLoadedName, QVariant());
}

bool LeftAsLoaded(const plat::TextBox* box) {
  const QVariant loaded = box->property(kLoadedText);
  if (!loaded.isValid()) return false;
  if (box->property(kNotLoadedText).isValid())
    return !box->EditedByOperator() || box->Text().trimmed().isEmpty();
  return loaded.toString() == box->Text();
}

void PutTypedFigure(plat::TextBox* box, const QString& text) {
  box->setText(text);
  // Unlike the loaders, this also sets the box's modified flag.
  box->setModified(true);
}

std::optional<StoredFigure> NotLoadedFigure(const plat::TextBox* box) {
  const QVariant text = box->property(kNotLoadedText);
  // Goes through LeftAsLoaded, so once the operator enters a figure the box no longer names the
  // old one.
  if (!text.isValid() || !LeftAsLoaded(box)) return std::nullopt;
  return StoredFigure{QString(), text.toString(), box->property(kNotLoadedOutOfRange).toBool()};
}

bool HeldAsRead(const QString& text, double (*read)(double)) {
  double stored = 0;
  try {
    // A text this conversion rejects with db::InvalidNumber counts as not held.
    stored = db::StoredNumber(Val(text));
  } catch (const db::InvalidNumber&) {
    return false;
  }
  return IsStorableNumber(read ? read(stored) : stored);
}

bool FiguresReadyToStore(const QWidget* window, const std::vector<FigureBox>& figures) {
  return FiguresReady(window, [&figures](const plat::TextBox* box) {
    // The predicate picks the boxes to refuse: a listed box whose text is not held. Boxes not in
    // the list are never picked.
    for (const FigureBox& f : figures)
      if (f.box == box) return !HeldAsRead(box->Text(), f.read);
    return false;
  });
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
  // When no box has that column, the column's own name stands in for a caption.
  return StoredFigureRefusal(figure.column, figure);
}

int UpdateKeepingLoaded(db::Connection& c, const QString& table, const std::vector<ColumnValue>& values,
                        const QStringList& kept, const QString& where, const QVariantList& whereParams) {
  QStringList sets;
  QVariantList params;
  for (const auto& [column, value] : values) {
    if (kept.contains(column)) {
      // A kept column is assigned to itself, so its value at update time stays (a Null becomes 0),
      // and it takes no parameter.
      sets << QStringLiteral("%1 = ifnull(%1, 0)").arg(column);
      continue;
    }
    sets << column + QStringLiteral(" = ?");
    params << value;
  }
  QString sql = QStringLiteral("update %1 set %2").arg(table, sets.join(QStringLiteral(", ")));
  if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
  // The set parameters come first because the set clause comes before the where clause. For
  // example, values {(a,1),(b,2)}, kept {b} and where "id = ?" give "update t set a = ?, b =
  // ifnull(b, 0) where id = ?" with [1, id].
  return c.execute(sql, params + whereParams);
}

void InsertColumns(db::Connection& c, const QString& table, const std::vector<ColumnValue>& values) {
  QStringList columns;
  QVariantList params;
  for (const auto& [column, value] : values) {
    columns << column;
    params << value;
  }
  // One placeholder per column, in the same order as params.
  const QStringList marks(columns.size(), QStringLiteral("?"));
  c.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            params);
}

bool FiguresRead::Run(const std::function<void()>& read) {
  // A successful read clears an earlier failure.
  failed_ = !RunDb(read);
  return !failed_;
}

bool FiguresRead::RefusesSave() const {
  if (failed_) plat::Warn(UnreadFiguresRefusal(what_));
  return failed_;
}
