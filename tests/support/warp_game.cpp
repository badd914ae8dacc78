/*
 * Makes the warp test game: WarpGameScript joins top.txt's lines with CR LF, and WriteWarpGame
 * stores that with never.txt, which nothing loads, a 64 x 48 sky.bmp and a two-second wave. The
 * line constants in warp_game.h count these lines from 1, so adding or removing a line moves them.
 */
#include "support/warp_game.h"

#include <cstdint>
#include <vector>

#include "platform/bmp_writer.h"
#include "support/audio_files.h"

namespace kobri::testing {

std::string WarpGameScript() {
    const char* const lines[] = {
        "<PlayBGM:theme.wav:>",  // 1
        "<Image Load:sky.bmp:>",
        "<Image Draw:0:0:64:48:0:0:>",
        "<Image Update:0:>",
        "<SetFlag:1:10:>",  // 5
        "start",
        "<Select:2:left:10001:right:10002:::::::>",
        "//10001",
        "<SetFlag:2:1:>",
        "<AutoSetStr:1:left:>",  // 10
        "<Jump to:10003:>",
        "//10002",
        "<SetFlag:2:2:>",
        "<AutoSetStr:1:right:>",
        "//10003",  // 15
        "<Save:warpsave:>",
        "<BeginLoop:1:3:07:>",
        "<CalcFlags:+:3:1:>",
        "loop %Flag03%",
        "<EndLoop:7:>",  // 20
        "the end, %StrFlag01%",
        "<END>",
        "<Jump to:10002:>",
    };
    std::string script;
    // Every line, the last one included, ends with CR LF.
    for (const char* line : lines) script += std::string(line) + "\r\n";
    return script;
}

void WriteWarpGame(const TempFolder& folder) {
    folder.Write("top.txt", WarpGameScript());
    folder.Write("never.txt", "never loaded\r\n<END>\r\n");
    // A sky that is blue at the top and lighter below.
    std::vector<uint32_t> pixels(64 * 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            pixels[y * 64 + x] = 0x204080u + static_cast<uint32_t>(y * 3) * 0x010100u;
    const std::vector<uint8_t> bmp = EncodeBmp24(64, 48, pixels);
    folder.Write("sky.bmp", std::string(bmp.begin(), bmp.end()));
    // 16000 frames at 8000 Hz mono last two seconds.
    folder.Write("theme.wav", MakeWave(8000, 1, 16000, 440));
}

}  // namespace kobri::testing
