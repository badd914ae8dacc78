#pragma once
// A fault raised while a script line runs. It unwinds to the one place that
// shows the Abort/Retry/Ignore dialog; the dialog's answer decides what
// happens next.

#include <stdexcept>
#include <string>

namespace kobri {

enum class ErrorKind {
    Overflow,
    IndexOutOfRange,
    DivisionByZero,
    FileNotFound,
    BadPicture,
    InvalidValue,
    Io
};

class ScriptError : public std::runtime_error {
  public:
    // description is UTF-8; it becomes the second line of the error dialog.
    ScriptError(ErrorKind kind, const std::string& description)
        : std::runtime_error(description), kind_(kind) {}
    ErrorKind kind() const { return kind_; }

    static ScriptError Overflow();
    static ScriptError IndexOutOfRange();
    static ScriptError DivisionByZero();
    static ScriptError FileNotFound(const std::string& path);

  private:
    ErrorKind kind_;
};

}  // namespace kobri
