/*
 * Maps each pair of command keyword and zero-based argument position to the meaning the checker
 * gives that argument. The mapping is one constant table, handed out read-only by ArgumentRoles. A
 * keyword is listed once per position that has a role, so a position absent from the table has no
 * role. For example, <SelectEX and <Select list their count at 0 and their entry targets at the
 * even positions 2 to 10.
 */
#include "tools/check/command_roles.h"

#include <array>

namespace kobri::check {

namespace {

using R = ArgRole;

// Each keyword that begins another keyword comes after the longer one: <SelectEX before <Select,
// <PlaySEASync before <PlaySE, <SetStringsWithDefault before <SetStrings. A scan that takes the
// first entry whose keyword prefixes a line therefore meets the longer keyword first. A MenuTarget
// position p belongs to menu entry p / 2, so position 2 is entry 1 and position 10 is entry 5.
constexpr std::array kRoles{
    ArgumentRole{u"<File Change to", 0, R::Script},
    ArgumentRole{u"<File Change to", 1, R::NewScriptTarget},
    ArgumentRole{u"<Image Load", 0, R::Picture},
    ArgumentRole{u"<Image Show", 0, R::Picture},
    ArgumentRole{u"<Splite Load", 0, R::SpriteSheet},
    ArgumentRole{u"<PlayBGM", 0, R::Music},
    ArgumentRole{u"<PlaySEASync", 0, R::Sound},
    ArgumentRole{u"<PlaySE", 0, R::Sound},
    ArgumentRole{u"<SelectEX", 0, R::MenuCount},
    ArgumentRole{u"<SelectEX", 2, R::MenuTarget},
    ArgumentRole{u"<SelectEX", 4, R::MenuTarget},
    ArgumentRole{u"<SelectEX", 6, R::MenuTarget},
    ArgumentRole{u"<SelectEX", 8, R::MenuTarget},
    ArgumentRole{u"<SelectEX", 10, R::MenuTarget},
    ArgumentRole{u"<Select", 0, R::MenuCount},
    ArgumentRole{u"<Select", 2, R::MenuTarget},
    ArgumentRole{u"<Select", 4, R::MenuTarget},
    ArgumentRole{u"<Select", 6, R::MenuTarget},
    ArgumentRole{u"<Select", 8, R::MenuTarget},
    ArgumentRole{u"<Select", 10, R::MenuTarget},
    ArgumentRole{u"<Jump to", 0, R::Target},
    ArgumentRole{u"<SetStringsWithDefault", 0, R::FlagIndex},
    ArgumentRole{u"<SetStrings", 0, R::FlagIndex},
    ArgumentRole{u"<CompStr", 2, R::Target},
    ArgumentRole{u"<CompStr", 3, R::Target},
    ArgumentRole{u"<AutoSetStr", 0, R::FlagIndex},
    ArgumentRole{u"<SetFlag", 0, R::FlagIndex},
    ArgumentRole{u"<JumpByFlag", 0, R::FlagIndex},
    ArgumentRole{u"<JumpByFlag", 2, R::Target},
    ArgumentRole{u"<JumpByFlag", 3, R::Target},
    ArgumentRole{u"<JumpByMouseBuffer", 1, R::Target},
    ArgumentRole{u"<JumpByMouseBuffer", 2, R::Target},
    ArgumentRole{u"<CalcFlags", 0, R::CalcOperator},
    ArgumentRole{u"<CalcFlags", 1, R::FlagIndex},
    ArgumentRole{u"<CheckKeyBuffer", 0, R::Target},
    ArgumentRole{u"<CheckKeyBuffer", 1, R::Target},
    ArgumentRole{u"<LetKeyBuffer", 0, R::FlagIndex},
    ArgumentRole{u"<LetMouseBuffer", 0, R::FlagIndex},
    ArgumentRole{u"<CompNum", 2, R::FlagIndex},
    ArgumentRole{u"<GetTickCount", 0, R::FlagIndex},
    ArgumentRole{u"<BeginLoop", 2, R::LoopStartId},
    ArgumentRole{u"<EndLoop", 0, R::LoopEndId},
    ArgumentRole{u"<InRect", 4, R::Target},
    ArgumentRole{u"<JumpAtClose", 0, R::CloseTarget},
};

}  // namespace

std::span<const ArgumentRole> ArgumentRoles() {
    // The span views the static array itself, so it stays valid for the whole run and no call
    // builds anything.
    return kRoles;
}

}  // namespace kobri::check
