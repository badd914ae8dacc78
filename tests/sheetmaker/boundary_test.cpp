// The mask maker stands on the platform layer alone: it never reaches into
// the player, and only its window files use Qt, so that the builder and the
// batch mode stay free of any toolkit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(MaskMakerBoundary, NoPlayerHeadersAndQtOnlyInTheWindow) {
    const std::regex player(R"(#\s*include\s*"player/)");
    const std::regex qt(R"(#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/|platform/qt/))");
    const std::set<std::string> windowFiles = {"form1.h", "form1.cpp", "canvas_view.h",
                                               "canvas_view.cpp", "main.cpp"};
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(KOBRI_SOURCE_DIR) / "sheetmaker")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        ++files;
        const bool qtAllowed = windowFiles.count(entry.path().filename().string()) > 0;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            EXPECT_FALSE(std::regex_search(line, player)) << entry.path() << ":" << number;
            if (!qtAllowed) {
                EXPECT_FALSE(std::regex_search(line, qt)) << entry.path() << ":" << number;
            }
        }
    }
    EXPECT_GT(files, 10);
}

}  // namespace
