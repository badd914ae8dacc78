// The engine stays portable and deterministic: no window toolkit, no sound
// library, no real clock, no randomness, no process exit of its own, and no
// catch-all that would swallow a host's stop or hide a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Calls check(path, line number, line) for every line of every C++ source
// below the given folders of the source tree; returns how many files it read.
int ForEachSourceLine(std::initializer_list<const char*> folders,
                      const std::function<void(const fs::path&, int, const std::string&)>& check) {
    const fs::path root = KOBRI_SOURCE_DIR;
    int files = 0;
    for (const char* folder : folders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) check(entry.path(), ++number, line);
        }
    }
    return files;
}

struct PatternCase {
    const char* line;
    bool forbidden;
};

void ExpectPatternFinds(const std::regex& pattern, std::initializer_list<PatternCase> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(std::regex_search(std::string(c.line), pattern), c.forbidden) << c.line;
}

const std::regex& Forbidden() {
    static const std::regex forbidden(
        R"(#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/|SDL)|std::chrono::\w+::now|\btime\s*\(|\brand\s*\(|\bsrand\s*\(|(std::|\s|^)(exit|_Exit|abort)\s*\(|catch\s*\(\s*\.\.\.\s*\))");
    return forbidden;
}

TEST(EngineBoundary, PatternCatchesWhatItShould) {
    ExpectPatternFinds(Forbidden(), {
                                        {"#include <QString>", true},
                                        {"#include <QtGui/QImage>", true},
                                        {"#include <SDL2/SDL_mixer.h>", true},
                                        {"auto t = std::chrono::steady_clock::now();", true},
                                        {"srand(time(nullptr));", true},
                                        {"    std::exit(1);", true},
                                        {"    } catch (...) {", true},
                                        {"} catch ( ... ) {}", true},
                                        {"} catch (const ScriptError&) {", false},
                                        {"#include \"player/engine/player.h\"", false},
                                        {"host.EndProcess(reason);", false},
                                        {"int runtime(int);", false},
                                        {"RunTransition(kind);", false},
                                    });
}

TEST(EngineBoundary, NoToolkitHeadersClockRandomnessOrExit) {
    const std::regex& forbidden = Forbidden();
    const int files =
        ForEachSourceLine({"player/engine", "player/text", "player/graphics", "player/input",
                           "player/sound", "player/resources", "archive"},
                          [&](const fs::path& path, int number, const std::string& line) {
                              if (line.find("//") == 0) return;
                              EXPECT_FALSE(std::regex_search(line, forbidden))
                                  << path << ":" << number << ": " << line;
                          });
    EXPECT_GT(files, 10);
}

// The platform layer and the archive format serve the binder and the mask
// maker as much as the player: they never reach up into the player, and
// only platform/qt may use Qt. The binder never includes the player either;
// only its windows use Qt. Only the SDL audio back end includes SDL.
TEST(LayerBoundary, PlatformAndArchiveNeverIncludeThePlayer) {
    const std::regex player(R"(#\s*include\s*"player/)");
    const std::regex qt(R"(#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/))");
    const std::regex sdl(R"(#\s*include\s*[<"]SDL)");
    const int files = ForEachSourceLine(
        {"platform", "archive", "binder"},
        [&](const fs::path& path, int number, const std::string& line) {
            const auto parent = path.parent_path();
            const bool qtAllowed =
                parent.filename() == "qt" ||
                (parent.filename() == "windows" && parent.parent_path().filename() == "binder");
            // SDL stays inside the one back end that plays for real.
            const bool sdlAllowed = path.stem() == "sdl_audio";
            EXPECT_FALSE(std::regex_search(line, player)) << path << ":" << number << ": " << line;
            if (!qtAllowed) {
                EXPECT_FALSE(std::regex_search(line, qt)) << path << ":" << number << ": " << line;
            }
            if (!sdlAllowed) {
                EXPECT_FALSE(std::regex_search(line, sdl)) << path << ":" << number << ": " << line;
            }
        });
    EXPECT_GT(files, 10);
}

// Numbers never follow the process locale: the Qt application object
// switches it to the desktop's, where "2.5" may be written "2,5". The C
// conversions and printf's floating-point formats would follow it.
const std::regex& LocaleFollowing() {
    static const std::regex pattern(
        R"(\b(strto[df]|strtold|atof|stod|stof|stold|setlocale)\s*\(|printf\s*\(.*%[-+ #0-9.*]*[fFeEgGaA])");
    return pattern;
}

TEST(NumberConversions, PatternCatchesWhatItShould) {
    ExpectPatternFinds(LocaleFollowing(),
                       {
                           {"const double v = std::strtod(text, nullptr);", true},
                           {"double v = atof(s);", true},
                           {"auto v = std::stod(word);", true},
                           {"std::snprintf(buf, sizeof buf, \"%.17g\", v);", true},
                           {"setlocale(LC_ALL, \"C\");", true},
                           {"std::snprintf(digits, sizeof digits, \"%012lld\", n);", false},
                           {"std::from_chars(first, last, value);", false},
                           {"text.replace(start, name.size(), u\"%Flag\");", false},
                       });
}

TEST(NumberConversions, NoneFollowsTheProcessLocale) {
    // Benchmarks only print figures for people, and never set the locale.
    const int files =
        ForEachSourceLine({"player", "platform", "archive", "binder", "sheetmaker", "tools"},
                          [](const fs::path& path, int number, const std::string& line) {
                              EXPECT_FALSE(std::regex_search(line, LocaleFollowing()))
                                  << path << ":" << number << ": " << line;
                          });
    EXPECT_GT(files, 10);
}

}  // namespace
