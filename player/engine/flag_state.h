#pragma once
#include <array>
#include <string>

namespace kobri {

inline constexpr int kFlagCount = 100;

// A flag index as commands take it: rounded like every integer argument;
// a ScriptError (index out of range) unless it names one of the 100
// entries.
int FlagIndex(double index);

struct FlagState {
    std::array<double, kFlagCount> Flag{};
    std::array<std::u16string, kFlagCount> StrFlag;
};

}  // namespace kobri
