// kobri-pack end to end: the demo packed into one game program plays to the
// same trace and the same last screen as the loose demo.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/test_player.h"

namespace kobri {
namespace {

namespace fs = std::filesystem;

using testing::Slurp;

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Play {
    std::string trace, state, finalPng;
};

Play PlayThrough(const testing::TempFolder& work, const std::string& game, const std::string& tag) {
    // Enter for every wait, a name, and the menu played with the keys: Enter
    // picks nothing until Down has highlighted an entry, so the thirty
    // before the menu may be more than the waits before it.
    std::string keys = "key 13\nkey 13\nenter 花子\n";
    for (int i = 0; i < 30; ++i) keys += "key 13\n";
    keys += "key 40\nkey 40\n";
    for (int i = 0; i < 80; ++i) keys += "key 13\n";
    const std::string inputs = work.Write("keys.txt", keys);
    const std::string out = work.path() + "/" + tag;
    fs::create_directories(out);
    const std::string cmd = "KOBRI_WINDOWS_DIR='" + out + "' '" KOBRI_PLAYTEST "' --inputs '" +
                            inputs + "' --trace '" + out + "/trace.txt' --state '" + out +
                            "/state.json' --snap-dir '" + out + "/snaps' '" + game + "' >'" + out +
                            "/out.txt' 2>&1";
    EXPECT_EQ(Shell(cmd), 0) << Slurp(out + "/out.txt");
    return {Slurp(out + "/trace.txt"), Slurp(out + "/state.json"), Slurp(out + "/snaps/final.png")};
}

// The state with every sound's path replaced by what it names: a loose game
// plays its files where they lie, a bound one from its temporary copies (in
// its run's own folder, whatever that was named).
std::string WithSoundsNamed(std::string state,
                            const std::vector<std::pair<std::string, std::string>>& names) {
    for (const auto& [path, name] : names)
        for (size_t at = state.find(path); at != std::string::npos; at = state.find(path, at))
            state.replace(at, path.size(), name);
    return state;
}

TEST(KobriPack, TheBoundDemoPlaysLikeTheLooseDemo) {
    testing::TempFolder work;
    const std::string demo = work.path() + "/demo";
    fs::copy(KOBRI_SOURCE_DIR "/examples/demo", demo);
    const std::string log = work.path() + "/pack.txt";
    ASSERT_EQ(Shell("'" KOBRI_PACK "' '" + demo + "/demo.kpr' >'" + log + "' 2>&1"), 0)
        << Slurp(log);
    EXPECT_NE(Slurp(log).find("正常完了しました。"), std::string::npos);

    // The game alone in a folder of its own: everything comes from inside it.
    fs::create_directories(work.path() + "/shipped");
    const std::string game = work.path() + "/shipped/demo-game";
    fs::rename(demo + "/demo-game", game);
    struct stat st;
    ASSERT_EQ(::stat(game.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);

    const Play loose = PlayThrough(work, demo, "loose");
    const Play bound = PlayThrough(work, game, "bound");
    EXPECT_GT(loose.trace.size(), 1000u);
    EXPECT_NE(loose.state.find("\"end\": \"end\""), std::string::npos) << loose.state;
    EXPECT_NE(loose.trace.find("「どうぞ、"), std::string::npos);
    EXPECT_EQ(bound.trace, loose.trace);
    const std::string boundWindows = work.path() + "/bound";
    const std::string looseState =
        WithSoundsNamed(loose.state, {{demo + "/bgm_hill.mid", "MUSIC"},
                                      {demo + "/se_wind.wav", "EFFECT"},
                                      {demo + "/se_chime.wav", "EFFECT"}});
    const std::string boundState = WithSoundsNamed(
        std::regex_replace(bound.state, std::regex(boundWindows + "/\\.kobri-run-\\w{6}/"),
                           boundWindows + "/"),
        {{boundWindows + "/kobri.mid", "MUSIC"}, {boundWindows + "/kobri.wav", "EFFECT"}});
    EXPECT_NE(looseState.find("\"open \\\"MUSIC\\\" alias ID1\""), std::string::npos) << looseState;
    EXPECT_NE(looseState.find("{\"path\": \"EFFECT\", \"flags\": 0}"), std::string::npos);
    EXPECT_EQ(boundState, looseState);
    EXPECT_FALSE(loose.finalPng.empty());
    EXPECT_EQ(bound.finalPng, loose.finalPng);
}

TEST(KobriPack, AFailingStepEndsWithStatusOneAndAMessage) {
    testing::TempFolder work;
    work.Write("top.txt", "<END>\r\n");
    const std::string project = work.Write("p.kpr", "game\r\nmissing.bmp\r\ntop.txt\r\n");
    const std::string err = work.path() + "/err.txt";
    EXPECT_EQ(Shell("'" KOBRI_PACK "' '" + project + "' >/dev/null 2>'" + err + "'"), 1);
    EXPECT_NE(Slurp(err).find(work.path() + "/missing.bmp"), std::string::npos) << Slurp(err);
    EXPECT_FALSE(fs::exists(work.path() + "/game"));
    // Too little data is refused with the binder's message.
    work.Write("missing.bmp", "small");
    EXPECT_EQ(Shell("'" KOBRI_PACK "' '" + project + "' >/dev/null 2>'" + err + "'"), 1);
    EXPECT_NE(Slurp(err).find("ファイルサイズが小さすぎます。"), std::string::npos) << Slurp(err);
    EXPECT_EQ(Shell("'" KOBRI_PACK "' >/dev/null 2>&1"), 2);
}

}  // namespace
}  // namespace kobri
