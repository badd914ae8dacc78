#pragma once
#include <span>
#include <string_view>

#include "player/engine/command_args.h"

namespace kobri {

// Argument kinds: 'T' text, 'N' number, 'I' number converted with ToInt16
// by the dispatcher.
struct CommandEntry {
    std::u16string_view keyword;
    std::string_view kinds;
    CommandHandler handler;
};

// All commands in dispatch order; the order is part of the behaviour, since
// the first keyword found anywhere in a line wins.
std::span<const CommandEntry> CommandTable();

}  // namespace kobri
