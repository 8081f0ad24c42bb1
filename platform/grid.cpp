/*
 * Backs the program's grid control: a table view over GridModel, whose rows hold cell texts, check
 * states and formats, with the first FixedRows rows shown joined as the horizontal header. The
 * grid keeps its own current cell in curRow_/curCol_ and keeps it in step with the view through
 * syncView and onViewCurrentChanged, while syncing_ stops the view's changes from echoing back as
 * signals. Every edit the operator makes runs BeforeEdit, then an EditSession that holds the old
 * text, then AfterEdit in finishEdit, where RefuseEdit can put the old value back and stop
 * whatever asked for the edit. Batch appends many rows as records packed into TextStore blocks and
 * commits them when it goes out of scope. Excel export reads the rows where they are stored.
 */
#include "platform/grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>

#include "platform/controls.h"
#include "platform/excel.h"
#include "platform/form.h"

namespace plat {

namespace {

// A cell's own format. An empty alignment or an invalid colour means nothing is set, and
// GridModel::data then falls back to the row's colours, the column's alignment or the numeric
// test.
struct CellFmt {
  Qt::Alignment align;
  QColor fore;
  QColor back;
};

// A plain decimal number ("12", "-3.5", ".5"): shown right-aligned.
bool looksNumeric(const QString& t) {
  // Trace: "-3.5" skips the sign, counts 3, the dot and 5, so digits is 2 and i reaches n: true.
  // "." has no digits and "1e3" stops at the 'e', so both are false, while "5." is true. Only
  // ASCII digits count, so other scripts' digits read as text.
  int i = 0;
  const int n = t.size();
  if (i < n && (t[i] == u'-' || t[i] == u'+')) ++i;
  int digits = 0;
  while (i < n && t[i].isDigit() && t[i].unicode() < 128) ++i, ++digits;
  if (i < n && t[i] == u'.') {
    ++i;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) ++i, ++digits;
  }
  return digits > 0 && i == n;
}

// The button code passed with MouseDown; any other button gives 0.
int vbButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// A bit mask of the held modifiers for MouseDown: Shift 1, Ctrl 2, Alt 4, so Ctrl+Shift gives 3.
int vbShift(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

}  // namespace

// Texts of rows appended through Grid::Batch, packed one record a row into
// large blocks: a list of many rows costs a few allocations to fill and to
// free. A record is [count][end of cell 0]..[end of cell count-1] followed by
// the UTF-16 characters of the cells, one after the other.
class TextStore {
public:
  // Packs the first `count` cells into one record. Example: cells "ab" and "c" give chars 3 and
  // words 1+2+(3+1)/2 = 5: the count, the ends 2 and 3, then two words that hold the three UTF-16
  // units with half a word spare.
  const quint32* pack(const std::vector<QString>& cells, int count) {
    qsizetype chars = 0;
    for (int c = 0; c < count; ++c) chars += cells[c].size();
    // Two UTF-16 units fit a 32-bit word, so the character count is rounded up to whole words.
    const size_t words = 1 + size_t(count) + (size_t(chars) + 1) / 2;
    quint32* p = alloc(words);
    p[0] = quint32(count);
    auto* data = reinterpret_cast<char16_t*>(p + 1 + count);
    quint32 end = 0;
    for (int c = 0; c < count; ++c) {
      const QString& t = cells[c];
      // An empty cell copies nothing but still records its end, so it reads back as an empty span.
      if (!t.isEmpty()) std::memcpy(data + end, t.utf16(), size_t(t.size()) * 2);
      end += quint32(t.size());
      p[1 + c] = end;
    }
    return p;
  }
  // Drops every block, after which every pointer that pack returned is no longer valid.
  void clear() {
    blocks_.clear();
    used_ = cap_ = 0;
  }

private:
  // A bump allocator. When the current block has too little room left, a new block of at least
  // kBlockWords is started, and the rest of the old one stays unused. Older blocks are kept, so
  // records already packed stay where they are.
  quint32* alloc(size_t words) {
    if (cap_ - used_ < words) {
      const size_t size = std::max<size_t>(words, kBlockWords);
      blocks_.push_back(std::make_unique<quint32[]>(size));
      used_ = 0;
      cap_ = size;
    }
    quint32* p = blocks_.back().get() + used_;
    used_ += words;
    return p;
  }
  // 2^18 words of 4 bytes each.
  static constexpr size_t kBlockWords = size_t(1) << 18;  // 1 MB
  std::vector<std::unique_ptr<quint32[]>> blocks_;
  size_t used_ = 0;
  size_t cap_ = 0;
};

// A row either owns its texts in `text` or points at a TextStore record through `packed`. The
// first write to a packed row copies its texts out (unpack), after which it no longer refers to
// the store.
struct GridRow {
  std::vector<QString> text;  // Cols long, unless the row is packed
  const quint32* packed = nullptr;  // the row's texts in the store until one is written
  int packedCols = 0;  // cells of the packed record still inside the grid
  std::vector<quint8> check;  // empty until a state is set, else Cols long
  std::unique_ptr<std::vector<CellFmt>> fmt;
  QColor fore;
  QColor back;

  GridRow() = default;
  explicit GridRow(int cols) : text(cols) {}
  // A packed row never grows: cells at or past packedCols read as empty, and shrinking only lowers
  // packedCols. The check states and formats are resized only where they already exist.
  void resize(int cols) {
    if (packed)
      packedCols = std::min(packedCols, cols);
    else
      text.resize(cols);
    if (!check.empty()) check.resize(cols, 0);
    if (fmt) fmt->resize(cols);
  }
  // A packed cell is copied out; an empty span gives a null QString.
  QString cell(int c) const {
    if (!packed) return text[c];
    const QStringView v = cellView(c);
    return v.isEmpty() ? QString() : v.toString();
  }
  // The text where it is stored, valid until the row changes.
  QStringView cellView(int c) const {
    if (!packed) return text[c];
    if (c >= packedCols) return {};
    // The end of cell c-1 is stored at packed[c], so it is where cell c starts. With "ab" and "c",
    // cell 1 runs from packed[1] = 2 to packed[2] = 3 and reads "c".
    const quint32 start = c == 0 ? 0 : packed[c];
    const quint32 end = packed[1 + c];
    // The characters begin after the count word and packed[0] end words. The record's own count is
    // used here, not packedCols, which may have shrunk since the record was packed.
    const auto* data = reinterpret_cast<const char16_t*>(packed + 1 + packed[0]);
    return QStringView(data + start, qsizetype(end - start));
  }
  // The texts as one string each again, before one of them is written.
  void unpack(int cols) {
    // Copies only the cells the record still has inside the grid; the rest of the `cols` strings
    // stay empty.
    if (!packed) return;
    std::vector<QString> t(cols);
    for (int c = 0; c < cols && c < packedCols; ++c) t[c] = cell(c);
    text = std::move(t);
    packed = nullptr;
    packedCols = 0;
  }
  // Precondition: c < cols. After unpack, or for a row that owns its texts, `text` is Cols long.
  void setCell(int c, const QString& t, int cols) {
    unpack(cols);
    text[c] = t;
  }
  // Null while no cell of the row has a format. On the first write, cellFmtForWrite creates `cols`
  // default formats for the whole row.
  const CellFmt* cellFmt(int c) const { return fmt ? &(*fmt)[c] : nullptr; }
  CellFmt& cellFmtForWrite(int c, int cols) {
    if (!fmt) fmt = std::make_unique<std::vector<CellFmt>>(cols);
    return (*fmt)[c];
  }
};

// The cells of the grid. Model rows are the grid's data rows (grid row minus
// FixedRows); the fixed rows appear as the horizontal header.
class GridModel : public QAbstractTableModel {
public:
  explicit GridModel(Grid* g) : QAbstractTableModel(g), g_(g) {}

  // Every grid row, the fixed rows first.
  std::vector<GridRow> rows;
  int cols = 0;
  // The texts of the packed rows, one store per batch.
  std::vector<std::unique_ptr<TextStore>> stores;

  // Frees the text stores when no row uses them any more (with the rows
  // put aside, if any: see cutRows).
  void releaseStoreIfUnused() {
    // Stores are not tracked per row, so a single packed row keeps them all alive. While a cut is
    // pending, the stores go along with the rows put aside, so they too are freed at idle time.
    for (const GridRow& r : rows)
      if (r.packed) return;
    if (released_.pending)
      std::move(stores.begin(), stores.end(), std::back_inserter(released_.stores));
    stores.clear();
  }

  // Cuts the rows back to the first n. Freeing many rows (and their text
  // stores) takes longer than the query that refills the list, so a long
  // tail is put aside and freed once the program is idle, or before the
  // next batch fills the grid or the next long tail is cut, whichever comes
  // first: at most one list waits. Callers wrap this in a model change.
  void cutRows(int n) {
    // Example: cutting 10000 rows to 100 leaves a tail of 9900, which is at least kDeferredRows
    // and longer than what is kept, so it is put aside. Cutting 10000 to 6000 keeps more than the
    // 4000 it cuts, and cutting 5000 to 2000 leaves a tail under 4096, so in both cases the rows
    // are erased at once.
    const size_t keep = size_t(n);
    if (keep >= rows.size()) return;
    const size_t tail = rows.size() - keep;
    if (tail < kDeferredRows || keep > tail) {
      rows.erase(rows.begin() + n, rows.end());
      return;
    }
    // Frees any list still waiting, which is why at most one list ever waits.
    freeReleased();
    std::vector<GridRow> kept;
    kept.reserve(keep);
    std::move(rows.begin(), rows.begin() + n, std::back_inserter(kept));
    // The old vector, holding the moved-from first n entries and the whole tail, goes aside with
    // its allocation; the vector of kept rows takes its place.
    released_.rows.swap(rows);
    rows.swap(kept);
    released_.pending = true;
    // Because the model is the timer's context, the call is dropped if the model goes first;
    // released_ is then freed with it.
    QTimer::singleShot(0, this, [this] { freeReleased(); });
  }
  // Frees what cutRows put aside.
  void freeReleased() {
    // The guard makes a late timer call harmless after a batch or another cut has already freed
    // the rows.
    if (!released_.pending) return;
    released_.pending = false;
    // Swapping with an empty vector gives back its capacity too, which clear would keep.
    std::vector<GridRow>().swap(released_.rows);
    released_.stores.clear();
  }

  // Counts data rows only. The max guards a moment when fewer rows exist than FixedRows.
  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid()) return 0;
    return std::max(0, static_cast<int>(rows.size()) - g_->fixedRows_);
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : cols;
  }

  QVariant data(const QModelIndex& idx, int role) const override {
    if (!idx.isValid()) return {};
    // A view row maps to a grid row by adding FixedRows.
    const int r = idx.row() + g_->fixedRows_;
    const int c = idx.column();
    if (r >= static_cast<int>(rows.size()) || c >= cols) return {};
    const GridRow& row = rows[r];
    const CellFmt* f = row.cellFmt(c);
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        return row.cell(c);
      case Qt::CheckStateRole:
        // Only check cells answer this role. A cell of a Boolean column that was never set reads
        // Unchecked.
        if (g_->isCheckCell(r, c)) return row.check.empty() || row.check[c] != Grid::Checked
                                              ? Qt::Unchecked
                                              : Qt::Checked;
        return {};
      // Cell alignment first, then the column's, then the cell's text: for example "12.50" shows
      // right-aligned and "12 kg" left-aligned. A vertical centre is added whenever no vertical
      // alignment was given.
      case Qt::TextAlignmentRole: {
        Qt::Alignment a = f ? f->align : Qt::Alignment();
        if (!a) a = g_->colProps_[c].align;
        if (!a)
          a = (looksNumeric(row.cell(c)) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
        return QVariant::fromValue(a);
      }
      case Qt::ForegroundRole:
        if (f && f->fore.isValid()) return f->fore;
        if (row.fore.isValid()) return row.fore;
        return {};
      case Qt::BackgroundRole:
        if (f && f->back.isValid()) return f->back;
        if (row.back.isValid()) return row.back;
        // A fixed column takes the button colour unless the cell or its row has a background of
        // its own.
        if (c < g_->fixedCols_) return g_->palette().button();
        return {};
      default:
        return {};
    }
  }

  // All fixed rows of a column are joined by line breaks into one header section (titles "Qty" and
  // "kg" show as "Qty\nkg"). Alignment and colours come from row 0 only.
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || section < 0 || section >= cols) return {};
    const int fixed = std::min<int>(g_->fixedRows_, rows.size());
    if (fixed <= 0) return {};
    const CellFmt* f = rows[0].cellFmt(section);
    switch (role) {
      case Qt::DisplayRole: {
        QStringList parts;
        for (int r = 0; r < fixed; ++r) parts << rows[r].cell(section);
        return parts.join(QLatin1Char('\n'));
      }
      case Qt::TextAlignmentRole: {
        Qt::Alignment a = f ? f->align : Qt::Alignment();
        if (!a) a = Qt::AlignLeft;
        if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
        return QVariant::fromValue(a);
      }
      case Qt::ForegroundRole:
        if (f && f->fore.isValid()) return f->fore;
        if (rows[0].fore.isValid()) return rows[0].fore;
        return {};
      case Qt::BackgroundRole:
        if (f && f->back.isValid()) return f->back;
        if (rows[0].back.isValid()) return rows[0].back;
        return {};
      default:
        return {};
    }
  }

  Qt::ItemFlags flags(const QModelIndex& idx) const override {
    if (!idx.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int r = idx.row() + g_->fixedRows_;
    // Check cells never get ItemIsEditable, so no text editor opens on them; they change only
    // through operatorToggle.
    if (g_->isEditableCell(r, idx.column()) && !g_->isCheckCell(r, idx.column()))
      fl |= Qt::ItemIsEditable;
    return fl;
  }

  // Writes through setCell, so the row is unpacked. Only the edit role is taken.
  bool setData(const QModelIndex& idx, const QVariant& value, int role) override {
    if (!idx.isValid() || role != Qt::EditRole) return false;
    const int r = idx.row() + g_->fixedRows_;
    if (r >= static_cast<int>(rows.size()) || idx.column() >= cols) return false;
    rows[r].setCell(idx.column(), value.toString(), cols);
    emit dataChanged(idx, idx);
    return true;
  }

  // Tells the views that grid cell (r, c) changed.
  void cellChanged(int r, int c) {
    if (r < g_->fixedRows_) {
      emit headerDataChanged(Qt::Horizontal, c, c);
    } else {
      const QModelIndex i = index(r - g_->fixedRows_, c);
      emit dataChanged(i, i);
    }
  }
  void rowChanged(int r) {
    // With no columns the index range would be invalid, so nothing is signalled.
    if (cols == 0) return;
    if (r < g_->fixedRows_) {
      emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    } else {
      emit dataChanged(index(r - g_->fixedRows_, 0), index(r - g_->fixedRows_, cols - 1));
    }
  }
  void columnChanged(int c) {
    if (rowCount() > 0) emit dataChanged(index(0, c), index(rowCount() - 1, c));
  }
  void everythingChanged() {
    if (cols == 0) return;
    emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, cols - 1));
  }
  // These let Grid call the protected begin/end pairs; each begin must be matched by its end
  // around the change to `rows` or `cols`.
  void beginReset() { beginResetModel(); }
  void endReset() { endResetModel(); }
  void beginInsert(int first, int last) { beginInsertRows(QModelIndex(), first, last); }
  void endInsert() { endInsertRows(); }
  void beginRemove(int first, int last) { beginRemoveRows(QModelIndex(), first, last); }
  void endRemove() { endRemoveRows(); }
  void beginInsertCols(int first, int last) { beginInsertColumns(QModelIndex(), first, last); }
  void endInsertCols() { endInsertColumns(); }
  void beginRemoveCols(int first, int last) { beginRemoveColumns(QModelIndex(), first, last); }
  void endRemoveCols() { endRemoveColumns(); }

private:
  static constexpr size_t kDeferredRows = 4096;
  Grid* g_;
  struct {
    std::vector<GridRow> rows;
    std::vector<std::unique_ptr<TextStore>> stores;
    bool pending = false;
  } released_;
};

// Editors: a line edit, or a drop-down list for a column with a combo list.
class GridDelegate : public QStyledItemDelegate {
public:
  explicit GridDelegate(Grid* g) : QStyledItemDelegate(g), g_(g) {}

  // A column with no combo list gets a frameless line edit. Otherwise the drop-down gets the
  // column's entries, including a typed list with no entries, as comboEntries gives them.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt,
                        const QModelIndex& idx) const override {
    bool typed = false;
    const QStringList entries = g_->comboEntries(idx.column(), &typed);
    if (entries.isEmpty() && !typed) {
      auto* e = new QLineEdit(parent);
      e->setFrame(false);
      return e;
    }
    // The program's own drop-down: a typed text stays as typed (no
    // completion, no entry chosen because it matches).
    auto* cb = new ComboBox(!typed, parent);
    cb->addItems(entries);
    // createEditor is const, but emitting the delegate's signals needs a non-const pointer.
    auto* self = const_cast<GridDelegate*>(this);
    // Choosing an entry ends the edit at once.
    connect(cb, &QComboBox::activated, self, [self, cb](int) {
      emit self->commitData(cb);
      emit self->closeEditor(cb, QAbstractItemDelegate::NoHint);
    });
    // The list drops open once the editor is in place; this is skipped on the offscreen platform.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
      QTimer::singleShot(0, cb, [cb] { cb->showPopup(); });
    (void)opt;
    return cb;
  }

  // An editable drop-down shows the cell's text even when it is no entry. Otherwise the matching
  // entry is chosen, and none (-1) when the text is not in the list.
  void setEditorData(QWidget* editor, const QModelIndex& idx) const override {
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
      const QString t = idx.data(Qt::EditRole).toString();
      if (cb->isEditable())
        cb->setEditText(t);
      else
        cb->setCurrentIndex(cb->findText(t));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, idx);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& idx) const override {
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
      // A drop-down that cannot be typed into, with no entry chosen, leaves the cell as it was.
      if (cb->isEditable() || cb->currentIndex() >= 0)
        model->setData(idx, cb->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, idx);
  }

private:
  Grid* g_;
};

Grid::Grid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
  model_->cols = 2;
  colProps_.resize(2);
  model_->rows.emplace_back(2);  // the title row
  setModel(model_);
  setItemDelegate(new GridDelegate(this));

  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height is fixed at the font's height plus 8 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  QHeaderView* h = horizontalHeader();
  // Header clicks neither sort nor select; this is turned on again only through
  // setAllowUserResizing.
  h->setSectionsClickable(false);
  h->setHighlightSections(false);
  h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  h->setStretchLastSection(false);
  h->setMinimumSectionSize(1);
  setSortingEnabled(false);
  setWordWrap(false);
  // Tab leaves the grid instead of moving between cells.
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  applySelectionMode();
  applyEditMode();
  setAllowUserResizing(false);

  // The view's current cell reaches curRow_/curCol_ only through onViewCurrentChanged.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& cur, const QModelIndex&) { onViewCurrentChanged(cur); });
}

Grid::~Grid() = default;

// ---------------------------------------------------------------- shape --

int Grid::Rows() const { return static_cast<int>(model_->rows.size()); }
int Grid::Cols() const { return model_->cols; }

void Grid::setRows(int n) {
  n = std::max(0, n);
  // The first test avoids ending an open edit when nothing changes. The second is needed because
  // the AfterEdit that EndEdit runs may itself have changed the row count.
  if (n == Rows()) return;
  EndEdit();
  const int old = Rows();
  if (n == old) return;
  const int cols = Cols();
  syncing_ = true;
  if (n > old) {
    // Added rows past the fixed rows are a plain insert. Rows that first fill up the fixed rows
    // change the header, so the model is reset instead.
    if (old >= fixedRows_) {
      model_->beginInsert(old - fixedRows_, n - fixedRows_ - 1);
      for (int i = old; i < n; ++i) model_->rows.emplace_back(cols);
      model_->endInsert();
    } else {
      model_->beginReset();
      for (int i = old; i < n; ++i) model_->rows.emplace_back(cols);
      model_->endReset();
    }
  } else {
    // Example: 500 rows with 1 fixed row, setRows(1). The header's layout is saved and restored
    // around the reset so the column widths survive it. Removing a single row takes the remove
    // path below instead.
    if (n == fixedRows_ && old - n > 1) {
      // Back to the titles: one reset, the column layout kept.
      const QByteArray layout = horizontalHeader()->saveState();
      model_->beginReset();
      model_->cutRows(n);
      model_->releaseStoreIfUnused();
      model_->endReset();
      horizontalHeader()->restoreState(layout);
    } else if (n >= fixedRows_) {
      model_->beginRemove(n - fixedRows_, old - fixedRows_ - 1);
      model_->cutRows(n);
      model_->endRemove();
      // The stores are checked for release only once at most one data row is left.
      if (n <= fixedRows_ + 1) model_->releaseStoreIfUnused();
    } else {
      model_->beginReset();
      model_->cutRows(n);
      model_->releaseStoreIfUnused();
      fixedRows_ = n;
      model_->endReset();
      horizontalHeader()->setVisible(fixedRows_ > 0);
      applyColumns();
    }
  }
  syncing_ = false;
  // A current row past the new end is dropped, and RowColChange is emitted only in that case.
  const bool lost = curRow_ >= n;
  if (lost) curRow_ = -1;
  syncView();
  if (lost) emit RowColChange();
}

void Grid::setCols(int n) {
  n = std::max(0, n);
  if (n == Cols()) return;
  EndEdit();
  const int old = Cols();
  // Checked again after EndEdit for the same reason as in setRows.
  if (n == old) return;
  syncing_ = true;
  if (n > old) {
    model_->beginInsertCols(old, n - 1);
    model_->cols = n;
    for (GridRow& r : model_->rows) r.resize(n);
    colProps_.resize(n);
    model_->endInsertCols();
  } else {
    model_->beginRemoveCols(n, old - 1);
    model_->cols = n;
    for (GridRow& r : model_->rows) r.resize(n);
    colProps_.resize(n);
    model_->endRemoveCols();
  }
  // Fixed columns are clamped to what is left, and the current column moves to the last one (0
  // when there are none).
  fixedCols_ = std::min(fixedCols_, n);
  syncing_ = false;
  applyColumns();
  if (curCol_ >= n) curCol_ = std::max(0, n - 1);
  syncView();
}

void Grid::setFixedRows(int n) {
  // The count is clamped to [0, Rows()]. Model rows are numbered from the first non-fixed row, so
  // any change renumbers them all and needs a reset.
  if (std::clamp(n, 0, Rows()) == fixedRows_) return;
  EndEdit();
  n = std::clamp(n, 0, Rows());
  if (n == fixedRows_) return;
  syncing_ = true;
  model_->beginReset();
  fixedRows_ = n;
  model_->endReset();
  syncing_ = false;
  horizontalHeader()->setVisible(fixedRows_ > 0);
  applyColumns();
  // Example: 10 rows with row 2 current, then setFixedRows(3): row 2 is now a title row, so the
  // current row is dropped and RowColChange is emitted.
  const bool lost = curRow_ >= 0 && curRow_ < fixedRows_;
  if (lost) curRow_ = -1;
  syncView();
  if (lost) emit RowColChange();
}

// Fixed columns change only colours, check boxes and editability, so a change over all cells is
// signalled instead of a reset.
void Grid::setFixedCols(int n) {
  n = std::clamp(n, 0, Cols());
  if (n == fixedCols_) return;
  fixedCols_ = n;
  model_->everythingChanged();
}

// ---------------------------------------------------------------- cells --

QString Grid::TextMatrix(int row, int col) const {
  // Grid rows include the fixed rows; outside the grid the text is empty.
  if (!hasCell(row, col)) return {};
  return model_->rows[row].cell(col);
}

// A program write: it runs neither BeforeEdit nor AfterEdit, only tells the views.
void Grid::setTextMatrix(int row, int col, const QString& text) {
  if (!hasCell(row, col)) return;
  model_->rows[row].setCell(col, text, Cols());
  model_->cellChanged(row, col);
}

int Grid::CellChecked(int row, int col) const {
  if (!hasCell(row, col)) return NoCheck;
  const GridRow& r = model_->rows[row];
  return r.check.empty() ? NoCheck : r.check[col];
}

void Grid::setCellChecked(int row, int col, int state) {
  if (!hasCell(row, col)) return;
  // Any value other than Checked or Unchecked becomes NoCheck. A row gets its state array only
  // when a real state is set.
  if (state != Checked && state != Unchecked) state = NoCheck;
  GridRow& r = model_->rows[row];
  if (r.check.empty()) {
    if (state == NoCheck) return;
    r.check.assign(Cols(), 0);
  }
  r.check[col] = static_cast<quint8>(state);
  model_->cellChanged(row, col);
}

// Only the cell's own alignment; the column's and the numeric default are not included.
Qt::Alignment Grid::CellAlignment(int row, int col) const {
  if (!hasCell(row, col)) return {};
  const CellFmt* f = model_->rows[row].cellFmt(col);
  return f ? f->align : Qt::Alignment();
}

void Grid::setCellAlignment(int row, int col, Qt::Alignment a) {
  if (!hasCell(row, col)) return;
  model_->rows[row].cellFmtForWrite(col, Cols()).align = a;
  model_->cellChanged(row, col);
}

// The corners may come in any order and are clipped to the grid: (5,2)-(1,0) on a grid of 3 rows
// covers rows 1–2 and columns 0–2.
void Grid::setCellAlignment(int row1, int col1, int row2, int col2, Qt::Alignment a) {
  const int r0 = std::max(0, std::min(row1, row2));
  const int r1 = std::min(Rows() - 1, std::max(row1, row2));
  const int c0 = std::max(0, std::min(col1, col2));
  const int c1 = std::min(Cols() - 1, std::max(col1, col2));
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) setCellAlignment(r, c, a);
}

// The cell's colour, else the row's, else an invalid colour.
QColor Grid::CellForeColor(int row, int col) const {
  if (!hasCell(row, col)) return {};
  const CellFmt* f = model_->rows[row].cellFmt(col);
  if (f && f->fore.isValid()) return f->fore;
  return model_->rows[row].fore;
}

void Grid::setCellForeColor(int row, int col, const QColor& c) {
  if (!hasCell(row, col)) return;
  model_->rows[row].cellFmtForWrite(col, Cols()).fore = c;
  model_->cellChanged(row, col);
}

QColor Grid::CellBackColor(int row, int col) const {
  if (!hasCell(row, col)) return {};
  const CellFmt* f = model_->rows[row].cellFmt(col);
  if (f && f->back.isValid()) return f->back;
  return model_->rows[row].back;
}

void Grid::setCellBackColor(int row, int col, const QColor& c) {
  if (!hasCell(row, col)) return;
  model_->rows[row].cellFmtForWrite(col, Cols()).back = c;
  model_->cellChanged(row, col);
}

void Grid::setRowForeColor(int row, const QColor& c) {
  if (row < 0 || row >= Rows()) return;
  model_->rows[row].fore = c;
  model_->rowChanged(row);
}

void Grid::setRowBackColor(int row, const QColor& c) {
  if (row < 0 || row >= Rows()) return;
  model_->rows[row].back = c;
  model_->rowChanged(row);
}

// AlternateBase is set as well, so alternating rows show the same colour.
void Grid::setBackColor(const QColor& c) {
  QPalette p = palette();
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::AlternateBase, c);
  setPalette(p);
}

// -------------------------------------------------------------- columns --

bool Grid::ColHidden(int col) const {
  return col >= 0 && col < Cols() && colProps_[col].hidden;
}

// Recorded in colProps_ so that applyColumns can apply it again after a reset.
void Grid::setColHidden(int col, bool hidden) {
  if (col < 0 || col >= Cols()) return;
  colProps_[col].hidden = hidden;
  setColumnHidden(col, hidden);
}

// A width set in twips is returned as set. Otherwise the view's width is converted, and a hidden
// column reports the default section size because the view gives a hidden column no width.
int Grid::ColWidth(int col) const {
  if (col < 0 || col >= Cols()) return 0;
  if (colProps_[col].widthTwips >= 0) return colProps_[col].widthTwips;
  if (!colProps_[col].hidden) return pixelsToTwips(columnWidth(col));
  return pixelsToTwips(horizontalHeader()->defaultSectionSize());
}

// Negative widths become 0. A hidden column is shown for a moment so its width is taken, then
// hidden again.
void Grid::setColWidth(int col, int twips) {
  if (col < 0 || col >= Cols()) return;
  colProps_[col].widthTwips = std::max(0, twips);
  if (colProps_[col].hidden) {
    setColumnHidden(col, false);
    setColumnWidth(col, twipsToPixels(colProps_[col].widthTwips));
    setColumnHidden(col, true);
  } else {
    setColumnWidth(col, twipsToPixels(colProps_[col].widthTwips));
  }
}

void Grid::setWidthShowsColumns(bool on) {
  // The connections are made only when this is turned on; once turned off, sizeHint ignores them.
  if (on == widthShowsColumns_) return;
  widthShowsColumns_ = on;
  if (on) {
    // The width asked for follows the columns as they are set.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
    connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] { updateGeometry(); });
  }
  updateGeometry();
}

QSize Grid::sizeHint() const {
  QSize s = QTableView::sizeHint();
  if (!widthShowsColumns_) return s;
  // Both frames, every section, the vertical scroll bar and, when shown, the vertical header; the
  // result is never narrower than the view's own hint.
  int width = 2 * frameWidth() + horizontalHeader()->length() + verticalScrollBar()->sizeHint().width();
  if (!verticalHeader()->isHidden()) width += verticalHeader()->width();
  s.setWidth(std::max(s.width(), width));
  return s;
}

Grid::ColumnType Grid::ColDataType(int col) const {
  return col >= 0 && col < Cols() ? colProps_[col].type : ColumnType::General;
}

void Grid::setColDataType(int col, ColumnType type) {
  if (col < 0 || col >= Cols()) return;
  colProps_[col].type = type;
  model_->columnChanged(col);
}

QString Grid::ColComboList(int col) const {
  return col >= 0 && col < Cols() ? colProps_[col].comboList : QString();
}

// Read by createEditor, so the list applies from the next editor opened.
void Grid::setColComboList(int col, const QString& list) {
  if (col < 0 || col >= Cols()) return;
  colProps_[col].comboList = list;
}

// '|' separates entries, so empty entries and any entry that contains '|' are dropped: {"A", "",
// "B|C", "D"} gives "A|D". The result never starts with '|', so it never marks a typed list.
QString Grid::BuildComboList(const QStringList& entries) {
  QStringList kept;
  for (const QString& e : entries)
    if (!e.isEmpty() && !e.contains(QLatin1Char('|'))) kept << e;
  return kept.join(QLatin1Char('|'));
}

Qt::Alignment Grid::ColAlignment(int col) const {
  return col >= 0 && col < Cols() ? colProps_[col].align : Qt::Alignment();
}

void Grid::setColAlignment(int col, Qt::Alignment a) {
  if (col < 0 || col >= Cols()) return;
  colProps_[col].align = a;
  model_->columnChanged(col);
}

// A leading '|' marks a typed list: "|A|B" gives A and B with *typed true, while "|" alone is
// typed with no entries. Entries are not cleaned, so "A||B" includes an empty one.
QStringList Grid::comboEntries(int col, bool* typed) const {
  if (typed) *typed = false;
  QString list = ColComboList(col);
  if (list.isEmpty()) return {};
  if (list.startsWith(QLatin1Char('|'))) {
    if (typed) *typed = true;
    list.remove(0, 1);
  }
  if (list.isEmpty()) return {};
  return list.split(QLatin1Char('|'));
}

// 1440 twips make an inch, and 96 dpi is used when the screen reports none: 1440 twips give 96 px,
// and 1000 twips give 66.67, rounded to 67.
int Grid::twipsToPixels(int twips) const {
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  return qRound(twips * dpi / 1440.0);
}

int Grid::pixelsToTwips(int px) const {
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  return qRound(px * 1440.0 / dpi);
}

// Applies the stored hidden states and widths again after a reset. Each column is shown first so
// its width takes, and a column never given a width keeps the view's.
void Grid::applyColumns() {
  for (int c = 0; c < Cols(); ++c) {
    const ColProps& p = colProps_[c];
    setColumnHidden(c, false);
    if (p.widthTwips >= 0) setColumnWidth(c, twipsToPixels(p.widthTwips));
    setColumnHidden(c, p.hidden);
  }
}

// ----------------------------------------------------------------- rows --

void Grid::AddItem(const QString& item, int index) {
  EndEdit();
  const int rows = Rows();
  // An index out of range appends the row. Fields are tab-separated: "A\tB\tC" in 2 columns gives
  // A and B, and missing fields stay empty.
  if (index < 0 || index > rows) index = rows;
  GridRow row(Cols());
  const QStringList fields = item.split(QLatin1Char('\t'));
  for (int c = 0; c < Cols() && c < fields.size(); ++c) row.text[c] = fields[c];
  syncing_ = true;
  if (index >= fixedRows_) {
    model_->beginInsert(index - fixedRows_, index - fixedRows_);
    model_->rows.insert(model_->rows.begin() + index, std::move(row));
    model_->endInsert();
  } else {
    model_->beginReset();
    model_->rows.insert(model_->rows.begin() + index, std::move(row));
    model_->endReset();
    applyColumns();
  }
  syncing_ = false;
  // The chosen row stays chosen under its new number.
  if (curRow_ >= index) ++curRow_;
  syncView();
}

bool Grid::RemoveItem(int row) {
  if (row < 0 || row >= Rows()) return false;
  EndEdit();
  // An AfterEdit run by EndEdit may have shortened the grid, which makes the row invalid.
  if (row >= Rows()) return false;
  syncing_ = true;
  if (row >= fixedRows_) {
    model_->beginRemove(row - fixedRows_, row - fixedRows_);
    model_->rows.erase(model_->rows.begin() + row);
    model_->endRemove();
  } else {
    model_->beginReset();
    model_->rows.erase(model_->rows.begin() + row);
    fixedRows_ = std::min(fixedRows_, Rows());
    model_->endReset();
    applyColumns();
  }
  syncing_ = false;
  // Any removal drops the current row; RowColChange is emitted only if there was one.
  const bool had = curRow_ >= 0;
  curRow_ = -1;
  syncView();
  if (had) emit RowColChange();
  return true;
}

// Texts, check states, formats and row colours are emptied; row and column counts and column
// settings stay. A packed row just reads empty, and its store stays until released.
void Grid::Clear() {
  EndEdit();
  for (GridRow& r : model_->rows) {
    if (r.packed)
      r.packedCols = 0;
    else
      std::fill(r.text.begin(), r.text.end(), QString());
    r.check.clear();
    r.fmt.reset();
    r.fore = QColor();
    r.back = QColor();
  }
  model_->everythingChanged();
}

// --------------------------------------------------------- current cell --

int Grid::Row() const {
  // With no current row, the answer is 0 when there are title rows and -1 otherwise.
  if (curRow_ >= 0) return curRow_;
  return fixedRows_ > 0 ? 0 : -1;
}

int Grid::Col() const { return curCol_; }

void Grid::setRow(int row) { makeCurrent(row, curCol_); }

void Grid::setCol(int col) {
  if (col < 0 || col >= Cols()) return;
  // Without a current row, only the column is remembered.
  if (curRow_ >= 0) {
    makeCurrent(curRow_, col);
  } else if (col != curCol_) {
    curCol_ = col;
    emit RowColChange();
  }
}

void Grid::makeCurrent(int row, int col) {
  // An invalid column falls back to the current one, clamped to the grid. A row outside the data
  // rows clears the current cell.
  if (col < 0 || col >= Cols()) col = std::clamp(curCol_, 0, std::max(0, Cols() - 1));
  if (row < fixedRows_ || row >= Rows()) {
    const bool changed = curRow_ != -1 || col != curCol_;
    curRow_ = -1;
    curCol_ = col;
    syncView();
    if (changed) emit RowColChange();
    return;
  }
  const QModelIndex idx = model_->index(row - fixedRows_, col);
  QItemSelectionModel::SelectionFlags fl = QItemSelectionModel::ClearAndSelect;
  if (byRow_) fl |= QItemSelectionModel::Rows;
  // Nothing is signalled when the view and the grid already agree on this cell.
  if (selectionModel()->currentIndex() == idx && curRow_ == row && curCol_ == col) return;
  selectionModel()->setCurrentIndex(idx, fl);
  // The view may already have had this index current while the grid had
  // none (after a silent resync); make the grid agree.
  if (curRow_ != row || curCol_ != col) onViewCurrentChanged(idx);
}

void Grid::onViewCurrentChanged(const QModelIndex& cur) {
  // Changes the grid makes itself arrive here with syncing_ set and are ignored.
  if (syncing_) return;
  const int r = cur.isValid() ? cur.row() + fixedRows_ : -1;
  // When the view has no current cell, the column is kept.
  const int c = cur.isValid() ? cur.column() : curCol_;
  const bool rowChanged = r != curRow_;
  const bool changed = rowChanged || c != curCol_;
  curRow_ = r;
  curCol_ = c;
  if (changed) emit RowColChange();
  // RowSelect follows only a move to another row, not a move within the row.
  if (rowChanged && r >= 0) emit RowSelect(r);
}

// Pushes curRow_/curCol_ to the view without any signal; an out-of-range row becomes no current
// cell and no selection.
void Grid::syncView() {
  syncing_ = true;
  QItemSelectionModel* sm = selectionModel();
  if (curRow_ < 0 || curRow_ >= Rows()) {
    curRow_ = -1;
    sm->clearCurrentIndex();
    sm->clearSelection();
  } else {
    const int col = std::clamp(curCol_, 0, std::max(0, Cols() - 1));
    const QModelIndex idx = model_->index(curRow_ - fixedRows_, col);
    QItemSelectionModel::SelectionFlags fl = QItemSelectionModel::ClearAndSelect;
    if (byRow_) fl |= QItemSelectionModel::Rows;
    if (sm->currentIndex() != idx) sm->setCurrentIndex(idx, fl);
  }
  syncing_ = false;
}

// ------------------------------------------------------------ behaviour --

void Grid::setEditable(int mode) {
  // Clamped to 0–2. With the keyboard mode only keys open an edit; the top mode adds double
  // clicks.
  editMode_ = std::clamp(mode, 0, 2);
  applyEditMode();
}

void Grid::applyEditMode() {
  switch (editMode_) {
    case EditNone: setEditTriggers(NoEditTriggers); break;
    case EditKeyboard: setEditTriggers(EditKeyPressed | AnyKeyPressed); break;
    default: setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed); break;
  }
}

void Grid::setSelectionByRow(bool on) {
  byRow_ = on;
  applySelectionMode();
  // Re-selects so the selection covers the whole row, or only the cell.
  syncView();
}

void Grid::applySelectionMode() {
  setSelectionBehavior(byRow_ ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void Grid::setAllowUserResizing(bool on) {
  resizing_ = on;
  horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void Grid::ApplyListSettings() {
  setSelectionByRow(true);
  setAllowUserResizing(true);
}

bool Grid::hasCell(int row, int col) const {
  return row >= 0 && row < Rows() && col >= 0 && col < Cols();
}

bool Grid::isCheckCell(int row, int col) const {
  // Only data cells outside the fixed columns: those of a Boolean column, or any cell given a
  // state.
  if (row < fixedRows_ || row >= Rows() || col < fixedCols_ || col >= Cols()) return false;
  return colProps_[col].type == ColumnType::Boolean || CellChecked(row, col) != NoCheck;
}

// Hidden columns are not excluded.
bool Grid::isEditableCell(int row, int col) const {
  return editMode_ != EditNone && row >= fixedRows_ && row < Rows() && col >= fixedCols_ &&
         col < Cols();
}

// -------------------------------------------------------------- export --

std::vector<int> Grid::shownColumns() const {
  std::vector<int> shown;
  for (int c = 0; c < Cols(); ++c)
    if (!colProps_[c].hidden) shown.push_back(c);
  return shown;
}

// Drops out-of-range columns, keeping the order and any repeats.
std::vector<int> Grid::gridColumns(const std::vector<int>& columns) const {
  std::vector<int> in;
  for (int c : columns)
    if (c >= 0 && c < Cols()) in.push_back(c);
  return in;
}

void Grid::ExportTable(std::vector<std::vector<QString>>* cells,
                       std::vector<ExcelColumn>* cols) const {
  ExportTable(cells, cols, shownColumns());
}

void Grid::ExportTable(std::vector<std::vector<QString>>* cells, std::vector<ExcelColumn>* cols,
                       const std::vector<int>& columns) const {
  // Title rows are exported as the first lines. A Text column is flagged textTyped.
  const std::vector<int> shown = gridColumns(columns);
  cols->assign(shown.size(), ExcelColumn());
  for (size_t i = 0; i < shown.size(); ++i)
    (*cols)[i].textTyped = colProps_[shown[i]].type == ColumnType::Text;
  cells->clear();
  cells->reserve(Rows());
  for (int r = 0; r < Rows(); ++r) {
    std::vector<QString> line;
    line.reserve(shown.size());
    for (int c : shown) {
      QString t = model_->rows[r].cell(c);
      // A check cell with no text exports the word for its state; one never set, such as a Boolean
      // column's, stays empty.
      if (t.isEmpty() && isCheckCell(r, c)) {
        const int s = CellChecked(r, c);
        if (s == Checked)
          t = QStringLiteral("是");
        else if (s == Unchecked)
          t = QStringLiteral("否");
      }
      line.push_back(t);
    }
    cells->push_back(std::move(line));
  }
}

namespace {

// The grid as ExportTable gives it, read in place.
class GridExportTable : public ExcelTable {
public:
  // Holds views into the rows, so it must not outlive them or any change to them.
  GridExportTable(const Grid* g, const std::vector<GridRow>& rows, std::vector<int> shown)
      : g_(g), rows_(rows), shown_(std::move(shown)) {}
  size_t rowCount() const override { return rows_.size(); }
  size_t colCount(size_t) const override { return shown_.size(); }
  QStringView cell(size_t row, size_t col) const override {
    // Static strings, so the views they give stay valid.
    static const QString yes = QStringLiteral("是");
    static const QString no = QStringLiteral("否");
    const int c = shown_[col];
    const QStringView t = rows_[row].cellView(c);
    if (!t.isEmpty()) return t;
    // A check-box cell without text: its state, nothing while never set.
    const int r = int(row);
    // Fixed cells give no state, as isCheckCell rules; only a state actually set yields a word, as
    // in ExportTable.
    if (r < g_->FixedRows() || c < g_->FixedCols()) return {};
    switch (g_->CellChecked(r, c)) {
      case Grid::Checked: return yes;
      case Grid::Unchecked: return no;
      default: return {};
    }
  }

private:
  const Grid* g_;
  const std::vector<GridRow>& rows_;
  std::vector<int> shown_;
};

}  // namespace

bool Grid::SaveExcel97(const QString& path, QString* error) const {
  return SaveExcel97(path, shownColumns(), error);
}

// Columns and flags as ExportTable gives them; the rows are read in place while the file is
// written.
bool Grid::SaveExcel97(const QString& path, const std::vector<int>& columns, QString* error) const {
  std::vector<int> shown = gridColumns(columns);
  std::vector<ExcelColumn> cols;
  for (int c : shown) {
    ExcelColumn col;
    col.textTyped = colProps_[c].type == ColumnType::Text;
    cols.push_back(col);
  }
  return plat::SaveExcel97(path, GridExportTable(this, model_->rows, std::move(shown)), cols, error);
}

// ---------------------------------------------------------------- batch --

Grid::Batch::Batch(Grid* grid)
    : grid_(grid), store_(std::make_unique<TextStore>()), exceptions_(std::uncaught_exceptions()) {
  // The rows of an earlier list still waiting to be freed go before the
  // new ones are read.
  grid_->model_->freeReleased();
}

// exceptions_ holds the count of exceptions in flight at construction, so a larger count here
// means the batch is being unwound.
Grid::Batch::~Batch() {
  // Left by an exception: the rows are dropped, the grid stays as it was.
  if (std::uncaught_exceptions() > exceptions_) return;
  commit();
}

// Out-of-range columns are ignored. used_ is one past the highest column written: setText(3, …) on
// 6 columns gives 4, with columns 0–2 empty.
void Grid::Batch::setText(int col, const QString& text) {
  if (col < 0 || col >= grid_->Cols()) return;
  if (cells_.size() < size_t(grid_->Cols())) cells_.resize(size_t(grid_->Cols()));
  cells_[size_t(col)] = text;
  used_ = std::max(used_, col + 1);
}

// Ticks a column of the row being built; ticking it twice has no further effect.
void Grid::Batch::setChecked(int col) {
  if (col < 0 || col >= grid_->Cols()) return;
  ticked_.push_back(col);
}

// Only the first used_ cells are packed; a row with nothing set becomes an empty record of count
// 0. States are stored only when something was ticked.
void Grid::Batch::endRow() {
  const int cols = grid_->Cols();
  GridRow& row = rows_.emplace_back();
  row.packed = store_->pack(cells_, used_);
  row.packedCols = used_;
  if (!ticked_.empty()) {
    row.check.assign(size_t(cols), 0);
    for (int c : ticked_) row.check[size_t(c)] = Checked;
  }
  // Empties just the cells written, ready for the next row.
  for (int c = 0; c < used_; ++c) cells_[size_t(c)] = QString();
  used_ = 0;
  ticked_.clear();
}

void Grid::Batch::commit() {
  // A row still being built is closed first; when no rows were built, the grid is left untouched.
  if (used_ > 0 || !ticked_.empty()) endRow();
  if (rows_.empty()) return;
  // Its refusal is not checked: the rows are added either way.
  grid_->EndEdit();
  GridModel* m = grid_->model_;
  const int old = grid_->Rows();
  const int added = int(rows_.size());
  const int cols = grid_->Cols();
  grid_->syncing_ = true;
  auto move = [&] {
    m->rows.reserve(m->rows.size() + rows_.size());
    for (GridRow& r : rows_) {
      // packedCols is clipped here if the grid lost columns while the batch was filled.
      r.resize(cols);
      m->rows.push_back(std::move(r));
    }
  };
  if (old >= grid_->fixedRows_) {
    m->beginInsert(old - grid_->fixedRows_, old + added - grid_->fixedRows_ - 1);
    move();
    m->endInsert();
  } else {
    m->beginReset();
    move();
    m->endReset();
    grid_->applyColumns();
  }
  rows_.clear();
  // The store goes to the model so the packed rows' pointers stay valid, and a fresh one lets the
  // batch fill again; a second commit with no rows does nothing.
  m->stores.push_back(std::move(store_));
  store_ = std::make_unique<TextStore>();
  grid_->syncing_ = false;
  // The current cell is kept and no signal is emitted.
  grid_->syncView();
}

// ------------------------------------------------------------ open edit --

namespace {

// Takes the mouse press on its way (the one whose focus change ended a
// refused edit) away from every widget, and its release and double click
// after it, as the message box of the refusal would on a desktop: the
// click does nothing. It lets the next press through and goes; when no
// press follows at once, it goes without taking anything.
class PressSwallower : public QObject {
public:
  // Filters every event of the program. If no press has been taken once the current event is done,
  // it deletes itself.
  static void arm() {
    auto* s = new PressSwallower;
    qApp->installEventFilter(s);
    QTimer::singleShot(0, s, [s] {
      if (!s->tookPress_) s->deleteLater();
    });
  }

protected:
  // Sequence: first press taken, then its double click or release taken, and the release ends it.
  // A press after the first one passes and ends it.
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        if (tookPress_) break;
        tookPress_ = true;
        return true;
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        if (!tookPress_) return false;
        if (e->type() == QEvent::MouseButtonRelease) done();
        return true;
      default:
        return false;
    }
    done();  // a new press: the operator's next click
    return false;
  }

private:
  void done() {
    // gone_ keeps a second call from removing the filter again.
    if (gone_) return;
    gone_ = true;
    qApp->removeEventFilter(this);
    deleteLater();
  }
  bool tookPress_ = false;
  bool gone_ = false;
};

// Keeps every window around a grid from being deleted while the grid's
// AfterEdit runs: its handler may unload the window (or the program may,
// while a refusal's box is up), and goes on in it afterwards.
class WindowsHeld {
public:
  // Each Form among the grid's ancestors is held. The QPointers mean a window deleted anyway is
  // not released.
  explicit WindowsHeld(QWidget* w) {
    for (; w; w = w->parentWidget())
      if (auto* f = qobject_cast<Form*>(w)) {
        f->HoldDeletion();
        held_ << f;
      }
  }
  ~WindowsHeld() {
    for (const QPointer<Form>& f : held_)
      if (f) f->ReleaseDeletion();
  }
  WindowsHeld(const WindowsHeld&) = delete;
  WindowsHeld& operator=(const WindowsHeld&) = delete;

private:
  QList<QPointer<Form>> held_;
};

}  // namespace

// A snapshot taken before the change, so RefuseEdit can put it back.
Grid::EditSession Grid::beginSession(int row, int col) const {
  EditSession s;
  s.row = row;
  s.col = col;
  s.oldText = TextMatrix(row, col);
  s.oldCheck = CellChecked(row, col);
  return s;
}

bool Grid::finishEdit(EditSession& s) {
  // A cell gone during the edit counts as accepted, with no AfterEdit.
  if (!hasCell(s.row, s.col)) return true;
  QPointer<Grid> self(this);
  WindowsHeld held(this);
  // Saving the outer session lets an AfterEdit end another edit of this grid and still find its
  // own session afterwards.
  EditSession* outer = ending_;
  ending_ = &s;
  emit AfterEdit(s.row, s.col);
  // The grid was deleted by the handler: no member is touched.
  if (!self) return !s.refused;
  ending_ = outer;
  if (!s.refused) return true;
  if (s.leftByMouse) {
    // The click that took the keyboard from the editor is not taken, and
    // the keyboard comes back to the refused cell.
    PressSwallower::arm();
    // Runs after the current event. Nothing happens if the grid is hidden by then or another edit
    // is open; otherwise the refused cell becomes current again and gets the keyboard.
    QTimer::singleShot(0, this, [this, row = s.row, col = s.col] {
      if (!isVisible() || state() == EditingState) return;
      if (hasCell(row, col) && (curRow_ != row || curCol_ != col)) makeCurrent(row, col);
      setFocus(Qt::OtherFocusReason);
    });
  }
  return false;
}

// These three answer only while an AfterEdit runs: EditOldText empty, EditOldChecked NoCheck and
// EditRefused false otherwise.
QString Grid::EditOldText() const { return ending_ ? ending_->oldText : QString(); }

int Grid::EditOldChecked() const { return ending_ ? ending_->oldCheck : int(NoCheck); }

bool Grid::EditRefused() const { return ending_ && ending_->refused; }

// Only inside AfterEdit. It marks the edit refused and puts the old text and state back.
void Grid::RefuseEdit() {
  if (!ending_) return;
  ending_->refused = true;
  const int r = ending_->row;
  const int c = ending_->col;
  if (!hasCell(r, c)) return;
  setTextMatrix(r, c, ending_->oldText);
  if (CellChecked(r, c) == ending_->oldCheck) return;
  if (ending_->oldCheck != NoCheck) {
    setCellChecked(r, c, ending_->oldCheck);
  } else {
    // The state differs from the old NoCheck, so the row's state array exists; the state is
    // written directly.
    model_->rows[r].check[c] = NoCheck;  // a state set in the edit: none again
    model_->cellChanged(r, c);
  }
}

bool Grid::EndEdit() {
  // No open edit counts as accepted.
  if (!open_) return true;
  QWidget* editor = open_->editor;
  if (!editor || indexWidget(model_->index(open_->row - fixedRows_, open_->col)) != editor) {
    // The editor went without a word (its cell was taken away).
    open_.reset();
    return true;
  }
  // What Enter in the editor does, at once rather than queued.
  commitData(editor);
  // The result is false only when the AfterEdit refused the figure.
  return closeOpenEdit(editor, QAbstractItemDelegate::SubmitModelCache);
}

bool Grid::EndEditsIn(QWidget* w) {
  if (!w) return true;
  // Collected as QPointers first, so that a grid deleted by an earlier grid's AfterEdit is passed
  // over.
  QList<QPointer<Grid>> grids;
  if (auto* g = qobject_cast<Grid*>(w)) grids << g;
  for (Grid* g : w->findChildren<Grid*>()) grids << g;
  // An AfterEdit may change the window; a grid gone by then is passed over.
  bool stood = true;
  // Every grid is tried even after one refuses; the result is false if any refused.
  for (const QPointer<Grid>& g : grids)
    if (g && !g->EndEdit()) stood = false;
  return stood;
}

// ------------------------------------------------------ operator actions --

bool Grid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // An invalid index, or a second edit while one is open, goes straight to the view.
  if (!index.isValid() || state() == EditingState)
    return QTableView::edit(index, trigger, event);
  const int r = index.row() + fixedRows_;
  const int c = index.column();
  const bool opens = (trigger == AllEditTriggers || (editTriggers() & trigger)) &&
                     isEditableCell(r, c) && !isCheckCell(r, c);
  if (!opens) return QTableView::edit(index, trigger, event);
  // The cell is made current before BeforeEdit, so the handler sees it as current.
  makeCurrent(r, c);
  bool cancel = false;
  emit BeforeEdit(r, c, cancel);
  // BeforeEdit may cancel, or may make the cell read-only.
  if (cancel || !isEditableCell(r, c)) return false;
  const QModelIndex cell = model_->index(r - fixedRows_, c);
  // The session exists before the view opens its editor; if the view opens none, it is dropped.
  open_ = beginSession(r, c);
  if (!QTableView::edit(cell, trigger, event)) {
    open_.reset();
    return false;
  }
  // The editor may already have closed while the view opened it.
  if (open_) {
    open_->editor = indexWidget(cell);
    // Seen before the delegate, which ends the edit on losing the keyboard.
    if (open_->editor) open_->editor->installEventFilter(this);
  }
  return true;
}

bool Grid::eventFilter(QObject* watched, QEvent* e) {
  // Only records the reason; the event goes on to the delegate.
  if (open_ && open_->editor && watched == open_->editor) {
    // Whether the editor loses the keyboard to a mouse press, which is then
    // on its way to the widget clicked.
    if (e->type() == QEvent::FocusOut)
      open_->leftByMouse = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
    return false;
  }
  return QTableView::eventFilter(watched, e);
}

// Every editor close by the delegate, as by Enter, Esc, Tab or a lost keyboard, goes through
// closeOpenEdit.
void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  closeOpenEdit(editor, hint);
}

bool Grid::closeOpenEdit(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The view is told NoHint for Tab or Shift+Tab, so it does not move on itself; moveOn does it
  // afterwards.
  const bool moves =
      hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
  std::optional<EditSession> s;
  // A session is taken only for the editor it belongs to; an editor without one closes with no
  // AfterEdit and the result true.
  if (open_ && open_->editor == editor) {
    s = std::move(open_);
    open_.reset();
    editor->removeEventFilter(this);
  }
  // The editor closes where it is; the keyboard moves on (Tab, Shift+Tab)
  // only once the edited cell's AfterEdit has taken its figure.
  QPointer<Grid> self(this);
  QTableView::closeEditor(editor, moves ? QAbstractItemDelegate::NoHint : hint);
  if (!self) return true;
  // False only when the AfterEdit refused; in that case the keyboard does not move on.
  const bool stood = !s || finishEdit(*s);
  if (!self || !stood) return stood;
  // A window unloaded by the AfterEdit (hidden until it goes) opens no edit.
  if (moves && isVisible()) moveOn(hint);
  return true;
}

void Grid::moveOn(QAbstractItemDelegate::EndEditHint hint) {
  // What the view does for these hints: the next (previous) cell becomes
  // current and, when it can be edited, its edit opens.
  const QModelIndex next = moveCursor(
      hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
  if (!next.isValid()) return;
  const QPersistentModelIndex cell(next);
  QItemSelectionModel::SelectionFlags fl = QItemSelectionModel::ClearAndSelect;
  if (byRow_) fl |= QItemSelectionModel::Rows;
  selectionModel()->setCurrentIndex(cell, fl);
  // edit(index) reaches Grid::edit with every trigger, so the next cell's BeforeEdit runs too.
  if (cell.isValid() && (cell.flags() & Qt::ItemIsEditable)) edit(cell);
}

bool Grid::operatorToggle(int row, int col) {
  // A refused open edit stops the toggle, and the cell is checked again after BeforeEdit.
  if (!isEditableCell(row, col) || !isCheckCell(row, col)) return false;
  if (!EndEdit()) return false;
  makeCurrent(row, col);
  bool cancel = false;
  emit BeforeEdit(row, col, cancel);
  if (cancel || !isCheckCell(row, col) || !isEditableCell(row, col)) return false;
  EditSession s = beginSession(row, col);
  // Anything other than Checked becomes Checked, so a Boolean cell never set is checked on the
  // first toggle.
  setCellChecked(row, col, CellChecked(row, col) == Checked ? Unchecked : Checked);
  // True once AfterEdit has run, refused or not; a refusal has already put the state back.
  finishEdit(s);
  return true;
}

bool Grid::operatorSetText(int row, int col, const QString& text) {
  if (!EndEdit()) return false;
  makeCurrent(row, col);
  bool cancel = false;
  emit BeforeEdit(row, col, cancel);
  // Only editability is checked, not whether this is a check cell; the callers shown check that
  // first.
  if (cancel || !isEditableCell(row, col)) return false;
  EditSession s = beginSession(row, col);
  setTextMatrix(row, col, text);
  finishEdit(s);
  return true;
}

void Grid::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const QModelIndex idx = indexAt(p);
  const int button = vbButton(e->button());
  const int shift = vbShift(e->modifiers());
  // A right press makes the cell under it current without the view's press handling, so no edit
  // opens and no selection is dragged.
  if (e->button() == Qt::RightButton) {
    if (idx.isValid()) makeCurrent(idx.row() + fixedRows_, idx.column());
    emit MouseDown(button, shift, p.x(), p.y());
    e->accept();
    return;
  }
  QTableView::mousePressEvent(e);
  emit MouseDown(button, shift, p.x(), p.y());
  // The view handles the press first, then MouseDown; a check cell toggles after both.
  if (e->button() == Qt::LeftButton && idx.isValid()) {
    const int r = idx.row() + fixedRows_;
    if (isCheckCell(r, idx.column())) operatorToggle(r, idx.column());
  }
}

void Grid::mouseReleaseEvent(QMouseEvent* e) {
  QTableView::mouseReleaseEvent(e);
  // Click follows the left release, after the view has handled it.
  if (e->button() == Qt::LeftButton) emit Click();
}

void Grid::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableView::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) emit DblClick();
}

void Grid::keyPressEvent(QKeyEvent* e) {
  // Space toggles the current check cell when the operator may edit it.
  if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier && curRow_ >= 0 &&
      isCheckCell(curRow_, curCol_) && isEditableCell(curRow_, curCol_)) {
    operatorToggle(curRow_, curCol_);
    e->accept();
    return;
  }
  // Delete or Backspace empties a cell of a combo-list column while no editor is open; ClearCell
  // checks whether the cell may be edited.
  if ((e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) &&
      e->modifiers() == Qt::NoModifier && curRow_ >= 0 && state() != EditingState &&
      !ColComboList(curCol_).isEmpty()) {
    ClearCell(curRow_, curCol_);
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
}

void Grid::focusInEvent(QFocusEvent* e) {
  // The view would pick its first cell on focus; a grid has no chosen row
  // until the operator chooses one.
  const bool none = curRow_ < 0;
  // syncing_ keeps the view's choice from reaching curRow_/curCol_; syncView then takes it back
  // from the view.
  syncing_ = true;
  QTableView::focusInEvent(e);
  syncing_ = false;
  if (none) syncView();
}

QPoint Grid::cellCentre(int row, int col) const {
  // A null point for fixed rows, out-of-range cells or a cell with no visual rect.
  if (row >= fixedRows_ && row < Rows() && col >= 0 && col < Cols()) {
    const QRect r = visualRect(model_->index(row - fixedRows_, col));
    if (r.isValid()) return r.center();
  }
  return {};
}

// Does what a left click on the cell does. A row outside the data rows still emits MouseDown and
// Click.
void Grid::ClickCell(int row, int col) {
  // The click takes the keyboard from an open edit: a refused figure keeps
  // it from being taken.
  if (!EndEdit()) return;
  if (row >= fixedRows_ && row < Rows() && col >= 0 && col < Cols()) makeCurrent(row, col);
  const QPoint p = cellCentre(row, col);
  emit MouseDown(1, 0, p.x(), p.y());
  if (isCheckCell(row, col)) operatorToggle(row, col);
  emit Click();
}

// Does what a click does, then emits DblClick; no editor is opened.
void Grid::DoubleClickCell(int row, int col) {
  ClickCell(row, col);
  emit DblClick();
}

void Grid::RightPressCell(int row, int col) {
  if (!EndEdit()) return;
  if (row >= fixedRows_ && row < Rows() && col >= 0 && col < Cols()) makeCurrent(row, col);
  const QPoint p = cellCentre(row, col);
  emit MouseDown(2, 0, p.x(), p.y());
}

// True only when the state actually changed; false when the cell is no editable check cell,
// BeforeEdit cancelled or the AfterEdit refused.
bool Grid::ToggleCheck(int row, int col) {
  const bool can = isEditableCell(row, col) && isCheckCell(row, col);
  const int before = CellChecked(row, col);
  ClickCell(row, col);
  return can && CellChecked(row, col) != before;
}

bool Grid::EditCell(int row, int col, const QString& text) {
  if (!isEditableCell(row, col) || isCheckCell(row, col)) return false;
  bool typed = false;
  // A column with a list that cannot be typed into accepts only its entries; any other column
  // takes any text.
  if (!comboEntries(col, &typed).isEmpty() && !typed) return ChooseFromList(row, col, text);
  return operatorSetText(row, col, text);
}

// Only cells of combo-list columns may be emptied this way.
bool Grid::ClearCell(int row, int col) {
  if (!isEditableCell(row, col) || isCheckCell(row, col) || ColComboList(col).isEmpty())
    return false;
  return operatorSetText(row, col, QString());
}

bool Grid::ChooseFromList(int row, int col, const QString& text) {
  if (!isEditableCell(row, col) || isCheckCell(row, col)) return false;
  bool typed = false;
  const QStringList entries = comboEntries(col, &typed);
  if (entries.isEmpty() && !typed) return false;
  // The match is exact: with entries "A|B", "a" is refused. A typed list accepts any text.
  if (!typed && !entries.contains(text)) return false;
  return operatorSetText(row, col, text);
}

}  // namespace plat
