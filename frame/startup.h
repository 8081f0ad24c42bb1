#pragma once
#include <optional>

// Program start: splash, database connection, first-run administrator,
// sign-in window. Returns nothing when the sign-in window is up and the
// event loop should run, or the exit status when the program must end.
std::optional<int> Main();
