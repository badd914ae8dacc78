// The engine stays portable and deterministic: no window toolkit, no sound
// library, no real clock, no randomness, no process exit of its own, and no
// catch-all that would swallow a host's stop or hide a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::regex& Forbidden() {
    static const std::regex forbidden(
        R"(#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/|SDL)|std::chrono::\w+::now|\btime\s*\(|\brand\s*\(|\bsrand\s*\(|(std::|\s|^)(exit|_Exit|abort)\s*\(|catch\s*\(\s*\.\.\.\s*\))");
    return forbidden;
}

TEST(EngineBoundary, PatternCatchesWhatItShould) {
    struct Case {
        const char* line;
        bool forbidden;
    } cases[] = {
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::regex_search(std::string(c.line), Forbidden()), c.forbidden) << c.line;
}

TEST(EngineBoundary, NoToolkitHeadersClockRandomnessOrExit) {
    const fs::path root = KOBRI_SOURCE_DIR;
    const std::regex& forbidden = Forbidden();
    int files = 0;
    for (const char* folder : {"player/engine", "player/text", "player/graphics", "player/input",
                               "player/sound", "player/resources", "archive"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                if (line.find("//") == 0) continue;
                EXPECT_FALSE(std::regex_search(line, forbidden))
                    << entry.path() << ":" << number << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 10);
}

// The platform layer and the archive format serve the binder and the mask
// maker as much as the player: they never reach up into the player, and
// only platform/qt may use Qt. The binder never includes the player either;
// only its windows use Qt. Only the SDL audio back end includes SDL.
TEST(LayerBoundary, PlatformAndArchiveNeverIncludeThePlayer) {
    const fs::path root = KOBRI_SOURCE_DIR;
    const std::regex player(R"(#\s*include\s*"player/)");
    const std::regex qt(R"(#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/))");
    const std::regex sdl(R"(#\s*include\s*[<"]SDL)");
    int files = 0;
    for (const char* folder : {"platform", "archive", "binder"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            const auto parent = entry.path().parent_path();
            const bool qtAllowed =
                parent.filename() == "qt" ||
                (parent.filename() == "windows" && parent.parent_path().filename() == "binder");
            // SDL stays inside the one back end that plays for real.
            const bool sdlAllowed = entry.path().stem() == "sdl_audio";
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                EXPECT_FALSE(std::regex_search(line, player))
                    << entry.path() << ":" << number << ": " << line;
                if (!qtAllowed) {
                    EXPECT_FALSE(std::regex_search(line, qt))
                        << entry.path() << ":" << number << ": " << line;
                }
                if (!sdlAllowed) {
                    EXPECT_FALSE(std::regex_search(line, sdl))
                        << entry.path() << ":" << number << ": " << line;
                }
            }
        }
    }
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
    struct Case {
        const char* line;
        bool forbidden;
    } cases[] = {
        {"const double v = std::strtod(text, nullptr);", true},
        {"double v = atof(s);", true},
        {"auto v = std::stod(word);", true},
        {"std::snprintf(buf, sizeof buf, \"%.17g\", v);", true},
        {"setlocale(LC_ALL, \"C\");", true},
        {"std::snprintf(digits, sizeof digits, \"%012lld\", n);", false},
        {"std::from_chars(first, last, value);", false},
        {"text.replace(start, name.size(), u\"%Flag\");", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::regex_search(std::string(c.line), LocaleFollowing()), c.forbidden) << c.line;
}

TEST(NumberConversions, NoneFollowsTheProcessLocale) {
    const fs::path root = KOBRI_SOURCE_DIR;
    int files = 0;
    // Benchmarks only print figures for people, and never set the locale.
    for (const char* folder : {"player", "platform", "archive", "binder", "sheetmaker", "tools"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                EXPECT_FALSE(std::regex_search(line, LocaleFollowing()))
                    << entry.path() << ":" << number << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 10);
}

}  // namespace
