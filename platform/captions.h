#pragma once
// Window texts that the real window and the test host must agree on.

namespace kobri {

// The game window's caption from the moment it opens until a script sets
// its own with <SetCaption.
inline constexpr char16_t kGameWindowCaptionAtLoad[] =
    u"ただいまヘッダ解析中です。少々お待ちください。";

}  // namespace kobri
