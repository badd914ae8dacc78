#include "platform/script_error.h"

namespace kobri {

// The wording follows what Japanese Windows users know from such dialogs.
ScriptError ScriptError::Overflow() {
    return {ErrorKind::Overflow, "オーバーフローしました。"};
}

ScriptError ScriptError::IndexOutOfRange() {
    return {ErrorKind::IndexOutOfRange, "インデックスが有効範囲にありません。"};
}

ScriptError ScriptError::DivisionByZero() {
    return {ErrorKind::DivisionByZero, "0 で除算しました。"};
}

ScriptError ScriptError::FileNotFound(const std::string& path) {
    return {ErrorKind::FileNotFound, "ファイルが見つかりません。 (" + path + ")"};
}

}  // namespace kobri
