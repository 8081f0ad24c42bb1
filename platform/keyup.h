#pragma once
// Key release seen by a whole window, whichever of its controls has the
// focus (the window sees the key before its controls do). KeyUpWatcher
// raises KeyUp(keyCode) once per release of one of the watched keys inside
// the window (the window itself or any control below it) and swallows that
// release; auto-repeated releases are swallowed without a KeyUp. Releases
// in other windows, modal boxes included, are not seen. Before KeyUp an open
// cell edit of the window's grids ends as Enter ends it (Grid::EndEdit), so
// the window acts on what its cells show; when that edit is refused the
// release is swallowed without a KeyUp.
#include <QObject>
#include <QVector>

class QWidget;

namespace plat {

class KeyUpWatcher : public QObject {
  Q_OBJECT
public:
  // keys: Qt key codes (Qt::Key_F5, ...).
  KeyUpWatcher(QWidget* window, QVector<int> keys);
  ~KeyUpWatcher() override;
signals:
  void KeyUp(int keyCode);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* window_;
  QVector<int> keys_;
};

}  // namespace plat
