#pragma once
// A run-time fault: an overflow in a conversion, a missing file, a bad
// value. In the player it unwinds from a script line to the one place that
// shows the Abort/Retry/Ignore dialog, whose answer decides what happens
// next; the conversions here raise it for every program of the kit.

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
