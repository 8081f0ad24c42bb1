#include "platform/keyup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/grid.h"

namespace plat {

KeyUpWatcher::KeyUpWatcher(QWidget* window, QVector<int> keys)
    : QObject(window), window_(window), keys_(std::move(keys)) {
  qApp->installEventFilter(this);
}

KeyUpWatcher::~KeyUpWatcher() {
  if (qApp) qApp->removeEventFilter(this);
}

bool KeyUpWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyRelease) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || (w != window_ && !window_->isAncestorOf(w))) return false;
  auto* k = static_cast<QKeyEvent*>(event);
  if (!keys_.contains(k->key())) return false;
  // Swallowing the release ends its way up the parents, so one release
  // raises one KeyUp.
  if (k->isAutoRepeat()) return true;
  // The window acts on the key with what its cells show; a figure refused
  // there takes the key.
  if (!Grid::EndEditsIn(window_)) return true;
  emit KeyUp(k->key());
  return true;
}

}  // namespace plat
