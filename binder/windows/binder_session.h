#pragma once
// What the binder's two windows share: whether a project build runs,
// whether the last one completed (BuildDone), and whether the binder is
// ending.

namespace kobri::binder {

struct BinderSession {
    bool unattended = false;  // started with a project file: no main window
    bool buildRunning = false;
    bool buildDone = false;
    bool ending = false;  // the main window was closed: stop at the next yield
};

}  // namespace kobri::binder
