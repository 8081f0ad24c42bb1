#pragma once
// Every window the program registers, opened one after another in a
// signed-in program, for checks that hold for each of them.
#include <QString>
#include <functional>

#include "frame/db/database.h"
#include "platform/form.h"
#include "platform/testhooks.h"

namespace testenv {

// A few of a station's usual rows (levels, staff, categories, goods, a
// purchase and a stocktaking), so that lists filled from the database have
// entries to show.
void AddStationRows(db::Connection& c);

// Opens each window the program registers but the main window, one at a
// time, with `open` (Show for the menus' way; ShowModal for a window of its
// own), calls `check` with it, then unloads it and whatever it opened. The
// main window of a signed-in operator must be open. A window that cannot open
// or shows a box while opening fails with its name; `check` is not called
// for it.
void ForEveryWindow(plat::TestScript& script, const std::function<void(plat::Form*)>& open,
                    const std::function<void(plat::Form*)>& check);

}  // namespace testenv
