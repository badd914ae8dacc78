#include "support/test_player.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace kobri::testing {

std::optional<Picture> SimpleBitmapDecoder::Decode(const std::vector<uint8_t>& b, std::string& error) {
    auto u16 = [&](size_t o) { return b[o] | (b[o + 1] << 8); };
    auto u32 = [&](size_t o) { return static_cast<uint32_t>(b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (b[o + 3] << 24)); };
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || u16(28) != 24 || u32(30) != 0) {
        error = "not a 24-bit bitmap";
        return std::nullopt;
    }
    Picture p;
    p.width = static_cast<int>(u32(18));
    const int32_t h = static_cast<int32_t>(u32(22));
    p.height = h < 0 ? -h : h;
    const size_t stride = (static_cast<size_t>(p.width) * 3 + 3) & ~size_t{3};
    const size_t offset = u32(10);
    if (offset + stride * p.height > b.size()) {
        error = "truncated bitmap";
        return std::nullopt;
    }
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const size_t row = offset + stride * (h < 0 ? y : p.height - 1 - y);
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* px = &b[row + 3 * x];
            p.pixels[static_cast<size_t>(y) * p.width + x] = 0xFF000000u | (px[2] << 16) | (px[1] << 8) | px[0];
        }
    }
    return p;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kobri-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::Write(const std::string& relative, const std::string& content) const {
    const std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
}

TestPlayer::TestPlayer() {
    ResourcePaths paths;
    paths.appFolder = game.path();
    paths.windowsFolder = windows.path();
    paths.ownProgramFile = game.path() + "/KOBRI";
    paths.playerImageSize = 100000;
    player = std::make_unique<Player>(host, paths);
    host.SetInputSink(player.get());
    host.maxLines = 1000000;
}

std::string TestPlayer::RunScriptText(const std::string& script) {
    std::string text;
    size_t start = 0;
    while (start <= script.size()) {
        const size_t nl = script.find('\n', start);
        text += script.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (nl == std::string::npos) break;
        text += "\r\n";
        start = nl + 1;
    }
    game.Write("top.txt", text);
    player->startup.scriptName = u"Top.txt";
    return Run();
}

std::string TestPlayer::Run() {
    try {
        player->RunGameWindow();
        return "idle";
    } catch (const ProgramEnded& e) {
        switch (e.reason) {
            case EndReason::End: return "end";
            case EndReason::Closed: return "closed";
            case EndReason::Abort: return "abort";
            case EndReason::Failed: return "failed";
        }
    } catch (const RunStopped& s) {
        switch (s.why) {
            case RunStopped::Why::Waiting: return "waiting";
            case RunStopped::Why::Timeout: return "timeout";
            case RunStopped::Why::InputMismatch: return "input-mismatch";
        }
    }
    return "?";
}

}  // namespace kobri::testing
