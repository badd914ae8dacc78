#pragma once
#include <array>
#include <string>

namespace kobri {

inline constexpr int kFlagCount = 100;

struct FlagState {
    std::array<double, kFlagCount> Flag{};
    std::array<std::u16string, kFlagCount> StrFlag;
};

}  // namespace kobri
