// Path helpers and the first-script search that both bind engines run.
#include <gtest/gtest.h>

#include "binder/binder_paths.h"
#include "binder/file_list.h"

namespace kobri::binder {
namespace {

TEST(BinderPaths, FileNameAndFolderParts) {
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
    } cases[] = {
        {"bg.bmp", "bg.bmp", ""},                   // bare name
        {"C:\\g\\bg.bmp", "bg.bmp", "C:\\g\\"},     // Windows path
        {"/home/a/top.txt", "top.txt", "/home/a/"},  // file-manager path
        {"out\\demo.exe", "demo.exe", "out\\"},
        {"C:\\g\\", "", ""},  // a folder with its closing separator
        {"/srv/games/", "", ""},
        {"", "", ""},
        {"a/b\\c", "c", "a/b\\"},  // both separators count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
        EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    }
}

TEST(BinderPaths, TopFileNames) {
    for (const char* yes : {"top.txt", "C:\\g\\TOP.TXT", "/a/Top.Txt", "desktop.txt"})
        EXPECT_TRUE(IsTopFileName(yes)) << yes;
    for (const char* no : {"top.txt.bak", "op.txt", "", "/a/top.txt/"})
        EXPECT_FALSE(IsTopFileName(no)) << no;
}

TEST(TakeTopFile, SkipsTheEntryThatMovesUpAndKeepsTheLastExamined) {
    struct Case {
        std::vector<std::string> list;
        const char* top;  // nullptr: none
        std::vector<std::string> rest;
    } cases[] = {
        // Adjacent: the first is taken, the second moves up unexamined and
        // stays an ordinary file.
        {{"a/top.txt", "b/top.txt", "bg.bmp"}, "a/top.txt", {"b/top.txt", "bg.bmp"}},
        // One entry between them: both are removed, the later one wins.
        {{"a/top.txt", "bg.bmp", "b/top.txt", "x.bmp"}, "b/top.txt", {"bg.bmp", "x.bmp"}},
        // desktop.txt ends in "top.txt".
        {{"bg.bmp", "desktop.txt"}, "desktop.txt", {"bg.bmp"}},
        {{"bg.bmp"}, nullptr, {"bg.bmp"}},
        {{}, nullptr, {}},
    };
    for (auto& c : cases) {
        std::vector<std::string> list = c.list;
        const auto top = TakeTopFile(list);
        if (c.top)
            EXPECT_EQ(top.value_or("(none)"), c.top);
        else
            EXPECT_FALSE(top.has_value());
        EXPECT_EQ(list, c.rest);
    }
}

TEST(FileList, NamesTheIndexCannotHold) {
    EXPECT_FALSE(FirstUnstorableName({"/a/b/bg.bmp", "/日本/top.txt"}).has_value());
    EXPECT_EQ(FirstUnstorableName({"bg.bmp", "/a/背景.bmp", "x!.bmp"}).value_or(""), "/a/背景.bmp");
    EXPECT_EQ(FirstUnstorableName({"bg.bmp", "x!.bmp"}).value_or(""), "x!.bmp");
    std::vector<std::string> list = {"", "a", "", "b"};
    RemoveEmptyEntries(list);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace kobri::binder
