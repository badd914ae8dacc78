#include "player/text/text_output.h"

#include "player/engine/player.h"
#include "player/engine/variables.h"
#include "player/graphics/image_commands.h"

namespace kobri {

// A first cut until the text output is built: the text is laid out nowhere,
// but the line's presentation and its page wait already behave.
void OutputText(Player& player, const std::u16string& text) {
    (void)ExpandVariables(player, text);
    player.text.EndedWithLineFeed = text.empty() || text.back() != u'_';
}

void OutputPlainTextLine(Player& player, const std::u16string& line) {
    OutputText(player, line);
    PresentComposedFrame(player);
    player.input.KeyFlag = 0;
    if (player.input.SkipMode == 0) player.host.WaitUntil([&] { return player.input.KeyFlag != 0; });
}

}  // namespace kobri
