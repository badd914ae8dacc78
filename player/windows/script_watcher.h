#pragma once
// Watches script files for --watch: says when one's content has changed.
// Editors save in more than one way: in place (a change to the file), or
// by writing a new file and renaming it over the old one, which the
// system reports as the old file gone and the folder changed. So the
// folders are watched as well, a file that comes back is watched again,
// and after any stir the files are read once things have been quiet for a
// moment: only a difference in their bytes counts as a change.

#include <QFileSystemWatcher>
#include <QTimer>
#include <map>
#include <optional>
#include <string>

namespace kobri {

class ScriptWatcher {
  public:
    explicit ScriptWatcher(int quietMs = 150);
    ScriptWatcher(const ScriptWatcher&) = delete;
    ScriptWatcher& operator=(const ScriptWatcher&) = delete;

    // Watches the file from now on; its bytes now are what a change is
    // measured against.
    void Watch(const std::string& path);
    // Whether a watched file's bytes have changed since it was watched or
    // since this last answered true.
    bool TakeChange();

  private:
    void Stirred();
    void Look();

    QFileSystemWatcher watcher_;
    QTimer quiet_;
    // Each file's bytes when last read; none while it does not exist.
    std::map<std::string, std::optional<std::string>> files_;
    bool changed_ = false;
};

}  // namespace kobri
