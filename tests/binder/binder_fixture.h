#pragma once
// A binder's folder in a temporary directory, with a small player image
// named KOBRI.lib, and views that record what the binder shows.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/bound_format.h"
#include "binder/build_view.h"
#include "binder/compile.h"

namespace kobri::binder::testing {

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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

}  // namespace kobri::binder::testing
