#pragma once
#include <array>
#include <string>

namespace kobri {

class Player;

inline constexpr int kMaxCommandArgs = 11;

// A command's arguments by position, already read and converted by the
// dispatcher: text arguments in text[k], numeric ones in number[k].
struct CommandArgs {
    std::array<std::u16string, kMaxCommandArgs> text;
    std::array<double, kMaxCommandArgs> number{};
};

using CommandHandler = void (*)(Player&, const CommandArgs&);

}  // namespace kobri
