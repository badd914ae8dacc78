#pragma once
// What the checker knows about the arguments of the player's commands
// beyond their kinds: which name files, which are jump targets, flag
// indices, menu counts and loop ids. Keywords and argument kinds come from
// the engine's command table; this only adds the meaning of positions.

#include <span>
#include <string_view>

namespace kobri::check {

enum class ArgRole {
    Script,          // a script file (<File Change to)
    NewScriptTarget, // a jump target in the script just named
    Picture,         // a background picture
    SpriteSheet,     // a sprite sheet
    Music,           // a music file, or "STOP"
    Sound,           // a sound effect
    Target,          // a jump target in this script
    CloseTarget,     // a jump target taken when the window is closed; 0: none
    FlagIndex,       // an index of the flag tables, 0..99
    MenuCount,       // the number of menu entries
    MenuTarget,      // the jump target of menu entry (argument / 2)
    LoopStartId,     // the id a <BeginLoop line must end with
    LoopEndId,       // the id an <EndLoop looks for
    CalcOperator,    // the operator of <CalcFlags
};

struct ArgumentRole {
    std::u16string_view keyword;
    int argument;
    ArgRole role;
};

std::span<const ArgumentRole> ArgumentRoles();

}  // namespace kobri::check
