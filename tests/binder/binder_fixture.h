#pragma once
// A binder's folder in a temporary directory, with a small player image
// named KOBRI.lib, and views that record what the binder shows.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/bound_format.h"
#include "archive/index_text.h"
#include "binder/build_view.h"
#include "binder/compile.h"

namespace kobri::binder::testing {

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Whether the file holds exactly content; on failure says how it differs
// without printing whole games.
inline ::testing::AssertionResult Holds(const std::string& path, const std::string& content) {
    const std::string bytes = Slurp(path);
    if (bytes == content) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << path << " holds " << bytes.size() << " bytes (" << bytes.substr(0, 40)
           << "...), not the " << content.size() << " expected";
}

// The names in a folder, sorted: what a build left there.
inline std::vector<std::string> FolderListing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A disk that is full after bytes: writes past that size fail with EFBIG
// (the signal that would otherwise end the process is ignored meanwhile).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {bytes, old_.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

class BinderFolder {
  public:
    BinderFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kobri-binder-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        // A player image that carries the marker text among its constants,
        // as a real one does, well before its scan start.
        image_ = std::string(3000, 'P');
        image_.replace(100, kBeginMarker.size(), kBeginMarker);
        Write("KOBRI.lib", image_);
    }
    ~BinderFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    const std::string& image() const { return image_; }
    std::string Write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path p = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string Read(const std::string& relative) const { return Slurp(path_ + "/" + relative); }

  private:
    std::string path_;
    std::string image_;
};

// Records messages, progress, log lines and failures; answers failures
// from a queue (Abort when it runs out).
class RecordingView : public CompileView, public BuildView {
  public:
    std::vector<std::string> messages;
    std::vector<std::string> log;
    std::vector<std::string> failures;  // description + " | " + context
    std::vector<std::pair<int, int>> progress;
    std::vector<StepAnswer> answers;
    int beeps = 0;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowProgress(int k, int n) override { progress.emplace_back(k, n); }
    void LogLine(const std::string& text) override { log.push_back(text); }
    StepAnswer AskAboutFailure(const std::string& description,
                               const std::string& context) override {
        failures.push_back(description + " | " + context);
        if (answers.empty()) return StepAnswer::Abort;
        const StepAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    void Beep() override { ++beeps; }
};

// A list whose index is exactly length characters long: one data file, the
// first script, and zero-byte files with long names.
inline std::vector<std::string> ListWithIndexLength(const BinderFolder& app, size_t length) {
    std::vector<IndexEntry> entries = {{"data.bin", 20000}};
    std::vector<std::string> names;
    for (int i = 0; BuildIndexText(entries).size() + 250 < length; ++i) {
        names.push_back("f" + std::to_string(i) + std::string(100, 'x'));
        entries.push_back({names.back(), 0});
    }
    entries.push_back({"g", 0});
    entries.push_back({"top.txt", 7});
    // Lengthen the last filler's name by what is still missing.
    entries[entries.size() - 2].name += std::string(length - BuildIndexText(entries).size(), 'y');
    names.push_back(entries[entries.size() - 2].name);
    EXPECT_EQ(BuildIndexText(entries).size(), length);
    std::vector<std::string> list = {app.Write("data.bin", std::string(20000, 'd'))};
    for (const std::string& name : names) list.push_back(app.Write(name, ""));
    list.push_back(app.Write("top.txt", "<END>\r\n"));
    return list;
}

}  // namespace kobri::binder::testing
