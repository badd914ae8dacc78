// The numeric and string flag tables, comparisons and conditional jumps, the
// tick counter and the blocking pause.
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/conversions.h"
#include "platform/script_error.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/engine/script_store.h"

namespace kobri {

int FlagIndex(double index) {
    const int32_t i = ToInt32(index);
    if (i < 0 || i >= kFlagCount) throw ScriptError::IndexOutOfRange();
    return i;
}

namespace {

// "+", "-" and "*" work in double precision. A result beyond the double range
// is an overflow, as every other numeric fault is, so a flag never holds an
// infinity that NumberText and the save file could not write back.
double CheckedResult(double value) {
    if (!std::isfinite(value)) throw ScriptError::Overflow();
    return value;
}

// "/" is integer division on the rounded operands, truncated toward zero.
double IntegerQuotient(double dividend, double divisor) {
    const int32_t a = ToInt32(dividend);
    const int32_t b = ToInt32(divisor);
    if (b == 0) throw ScriptError::DivisionByZero();
    // The one quotient that does not fit in 32 bits.
    if (a == std::numeric_limits<int32_t>::min() && b == -1) throw ScriptError::Overflow();
    return a / b;
}

}  // namespace

void CmdSetFlag(Player& player, const CommandArgs& a) {
    player.flags.Flag[FlagIndex(a.number[0])] = a.number[1];
}

void CmdAutoSetStr(Player& player, const CommandArgs& a) {
    player.flags.StrFlag[FlagIndex(a.number[0])] = a.text[1];
}

void CmdCalcFlags(Player& player, const CommandArgs& a) {
    const std::u16string& op = a.text[0];
    const double value = a.number[2];
    // Any other operator text does nothing, so its index is never looked at.
    if (op != u"==" && op != u"+" && op != u"-" && op != u"*" && op != u"/") return;
    double& flag = player.flags.Flag[FlagIndex(a.number[1])];
    if (op == u"==")
        flag = value;
    else if (op == u"+")
        flag = CheckedResult(flag + value);
    else if (op == u"-")
        flag = CheckedResult(flag - value);
    else if (op == u"*")
        flag = CheckedResult(flag * value);
    else
        flag = IntegerQuotient(flag, value);
}

void CmdCompNum(Player& player, const CommandArgs& a) {
    const double x = a.number[0], y = a.number[1];
    player.flags.Flag[FlagIndex(a.number[2])] = x < y ? 0 : x == y ? 1 : 2;
}

void CmdCompStr(Player& player, const CommandArgs& a) {
    JumpTo(player, a.text[0] == a.text[1] ? a.number[2] : a.number[3]);
}

void CmdJumpByFlag(Player& player, const CommandArgs& a) {
    const double flag = player.flags.Flag[FlagIndex(a.number[0])];
    JumpTo(player, flag == a.number[1] ? a.number[2] : a.number[3]);
}

void CmdGetTickCount(Player& player, const CommandArgs& a) {
    const int index = FlagIndex(a.number[0]);
    // The tick count is read as a signed 32-bit value, so after about 24.8
    // days of uptime it turns negative and the tenths count down from zero.
    const int32_t ticks = static_cast<int32_t>(player.TickCount());
    player.flags.Flag[index] = ticks / 100;
}

void CmdHold(Player& player, const CommandArgs& a) {
    const int32_t milliseconds = ToInt32(a.number[0]);
    // A negative time would mean an endless wait to the system's sleep; a
    // script cannot have meant that, so it holds for no time at all.
    player.host().Sleep(milliseconds < 0 ? 0 : milliseconds);
}

}  // namespace kobri
