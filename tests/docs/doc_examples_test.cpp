// Every example script of the manual runs through the real kobri-playtest
// and must end as the outcome block beside it says.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "docs/manual_text.h"
#include "platform/bmp_writer.h"
#include "support/test_player.h"

namespace kobri::docs {
namespace {

namespace fs = std::filesystem;

// Just enough JSON for the state file kobri-playtest writes.
struct Json {
    // Kind says which of the members below holds the value; a default Json is Null with every
    // member empty, which is what lookups of absent keys return.
    enum Kind { Null, Number, String, Array, Object } kind = Null;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    // A missing key, or a value that is not an object, yields one shared static Null, so chains
    // like s["flags"].items stay valid and just see empty members.
    const Json& operator[](const std::string& key) const {
        static const Json none;
        const auto it = fields.find(key);
        return it == fields.end() ? none : it->second;
    }
};

class JsonReader {
  public:
    explicit JsonReader(const std::string& text) : s_(text) {}
    // Parses one value by recursive descent from the cursor and leaves the cursor just past it.
    // Past the end of the text it returns Null, and anything not starting with {, [, " or null is
    // read as a number.
    Json Value() {
        Skip();
        Json v;
        if (i_ >= s_.size()) return v;
        const char c = s_[i_];
        if (c == '{') {
            v.kind = Json::Object;
            ++i_;
            while (Skip(), i_ < s_.size() && s_[i_] != '}') {
                // Keys are read as ordinary values and only their text is kept.
                const std::string key = Value().text;
                Skip();
                ++i_;  // ':'
                v.fields[key] = Value();
                Skip();
                if (i_ < s_.size() && s_[i_] == ',') ++i_;
            }
            // Steps past the closing brace; when the text ends early this moves past the end, and
            // the size checks stop any further loops.
            ++i_;
        } else if (c == '[') {
            v.kind = Json::Array;
            ++i_;
            while (Skip(), i_ < s_.size() && s_[i_] != ']') {
                v.items.push_back(Value());
                Skip();
                if (i_ < s_.size() && s_[i_] == ',') ++i_;
            }
            ++i_;
        } else if (c == '"') {
            v.kind = Json::String;
            for (++i_; i_ < s_.size() && s_[i_] != '"'; ++i_) {
                if (s_[i_] != '\\') {
                    v.text += s_[i_];
                    continue;
                }
                const char e = s_[++i_];
                if (e == 'n') v.text += '\n';
                else if (e == 'r') v.text += '\r';
                else if (e == 't') v.text += '\t';
                else if (e == 'u') {
                    v.text += static_cast<char>(std::stoi(s_.substr(i_ + 1, 4), nullptr, 16));
                    // Leaves the cursor on the last hex digit; the loop's own ++i_ then steps past
                    // it.
                    i_ += 4;
                } else v.text += e;
            }
            ++i_;
        } else if (s_.compare(i_, 4, "null") == 0) {
            i_ += 4;
        } else {
            v.kind = Json::Number;
            size_t used = 0;
            // stod reports how many characters it consumed, so the cursor lands right after the
            // number.
            v.number = std::stod(s_.substr(i_), &used);
            i_ += used;
        }
        return v;
    }

  private:
    void Skip() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Only a reference is held, so the text must outlive the reader; RunExample keeps it in the
    // named local stateText.
    const std::string& s_;
    size_t i_ = 0;
};

std::string Slurp(const std::string& path) {
    return ReadDocument(path);
}

// Trims spaces only, not tabs.
std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    size_t start = 0;
    while (start < s.size() && s[start] == ' ') ++start;
    return s.substr(start);
}

// The folder every example runs in: the demo game's pictures, music and
// sounds, and the tutorial's pictures: a background sky.bmp and the sprite
// sheet made the way the tutorial makes it (a figure on white, then
// stencilor --batch).
class ExampleFiles {
  public:
    ExampleFiles() {
        for (const auto& entry : fs::directory_iterator(KOBRI_SOURCE_DIR "/examples/demo"))
            if (entry.path().filename() != "top.txt")
                fs::copy_file(entry.path(), fs::path(folder_.path()) / entry.path().filename());
        // A single-colour 640x480 picture serves as the examples' sky.bmp.
        const std::vector<uint32_t> sky(640 * 480, 0x7FB4E8);
        const std::vector<uint8_t> skyBmp = EncodeBmp24(640, 480, sky);
        folder_.Write("sky.bmp", std::string(skyBmp.begin(), skyBmp.end()));
        const int w = 160, h = 240;
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0xFFFFFF);
        // Paints a 100x180 block (columns 30-129, rows 40-219) on the white 160x240 picture; pixel
        // (30,40) is index 40*160+30 = 6430.
        for (int y = 40; y < 220; ++y)
            for (int x = 30; x < 130; ++x) pixels[static_cast<size_t>(y) * w + x] = 0x4070D0;
        const std::vector<uint8_t> bmp = EncodeBmp24(w, h, pixels);
        folder_.Write("hero.bmp", std::string(bmp.begin(), bmp.end()));
        // Runs stencilor with white as the colour to mask out; its output is discarded.
        const std::string cmd = "'" KOBRI_STENCILOR "' --batch '" + folder_.path() +
                                "/hero.bmp' --color 255,255,255 >/dev/null";
        // made_ is true only when stencilor exits with 0 and its sheet hero.bmpmask.bmp exists;
        // the test checks this before running any example.
        made_ = std::system(cmd.c_str()) == 0 && fs::exists(folder_.path() + "/hero.bmpmask.bmp");
    }
    const std::string& path() const { return folder_.path(); }
    bool made() const { return made_; }

  private:
    testing::TempFolder folder_;
    bool made_ = false;
};

struct RunResult {
    int exitCode = -1;
    std::string err;
    Json state;
    std::vector<int> lines;
};

RunResult RunExample(const ExampleFiles& files, const Example& example) {
    // Fresh folders per example: game gets its own copy of the shared files, so one example's
    // writes never reach the next, and work holds the inputs, state, trace and error files.
    testing::TempFolder game, work;
    fs::copy(files.path(), game.path(), fs::copy_options::recursive);
    // Scripts end their lines with CR LF, as the player writes its own files.
    std::string script;
    std::istringstream in(example.script);
    for (std::string line; std::getline(in, line);) script += line + "\r\n";
    game.Write("top.txt", script);
    const std::string inputs = work.Write("inputs.txt", example.inputs);
    // KOBRI_WINDOWS_DIR points at a folder inside work. Stdout is dropped and stderr is kept in
    // err.txt for failure messages. The 100000-line and 60000 ms limits keep a looping script from
    // hanging the test.
    const std::string cmd = "KOBRI_WINDOWS_DIR='" + work.path() + "/win' '" KOBRI_PLAYTEST
                            "' --max-lines 100000 --wall-timeout-ms 60000 --inputs '" +
                            inputs + "' --state '" + work.path() + "/state.json' --trace '" +
                            work.path() + "/trace.txt' '" + game.path() + "' >/dev/null 2>'" +
                            work.path() + "/err.txt'";
    const int status = std::system(cmd.c_str());
    RunResult r;
    // A player ended by a signal reports -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Slurp(work.path() + "/err.txt");
    const std::string stateText = Slurp(work.path() + "/state.json");
    // Without a state file the text is empty and Value returns Null, which the test reports as a
    // failure.
    r.state = JsonReader(stateText).Value();
    std::istringstream trace(Slurp(work.path() + "/trace.txt"));
    for (std::string line; std::getline(trace, line);)
        r.lines.push_back(std::atoi(line.substr(0, line.find('\t')).c_str()));
    return r;
}

// Compares one outcome line with the run; returns what differs, or "".
std::string CheckOutcomeLine(const std::string& line, const RunResult& run) {
    const Json& s = run.state;
    // Text after the first colon, trimmed: "end: waiting" gives "waiting".
    auto afterColon = [&] { return Trim(line.substr(line.find(':') + 1)); };
    auto contains = [](const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    };
    std::istringstream words(line);
    std::string word;
    // The first word picks the check, so "end:" must be written without a space before the colon.
    words >> word;
    if (word == "end:") {
        const std::string want = afterColon();
        return s["end"].text == want ? "" : "end is \"" + s["end"].text + "\", not \"" + want + "\"";
    }
    if (word == "flag" || word == "strflag") {
        int index = -1;
        std::string eq;
        words >> index >> eq;
        // Only indices 0-99 are read; "flag 1 = 5" gives index 1 and "=", and it wants "5".
        if (index < 0 || index > 99 || eq != "=") return "cannot read \"" + line + "\"";
        const std::string want = Trim(line.substr(line.find('=') + 1));
        if (word == "flag") {
            // A flags array longer than 100, or too short for the index, reports the flag as
            // -1e300, and the message shows that value.
            const double got = s["flags"].items.size() > 100 || s["flags"].items.size() <= size_t(index)
                                   ? -1e300
                                   : s["flags"].items[index].number;
            if (got == std::stod(want)) return "";
            std::ostringstream o;
            o << "flag " << index << " is " << got << ", not " << want;
            return o.str();
        }
        const std::string got =
            s["strflags"].items.size() > size_t(index) ? s["strflags"].items[index].text : "?";
        return got == want ? "" : "strflag " + std::to_string(index) + " is \"" + got +
                                      "\", not \"" + want + "\"";
    }
    if (word == "lines:") {
        std::vector<int> want;
        for (int n; words >> n;) want.push_back(n);
        // The listed lines must match the start of the run's lines; further lines in the run are
        // allowed.
        const bool prefix = run.lines.size() >= want.size() &&
                            std::equal(want.begin(), want.end(), run.lines.begin());
        if (prefix) return "";
        std::string got;
        // On failure, shows up to five more lines than were wanted: with three wanted, up to
        // eight.
        for (size_t i = 0; i < run.lines.size() && i < want.size() + 5; ++i)
            got += std::to_string(run.lines[i]) + " ";
        return "the lines run begin " + got;
    }
    if (word == "wait:") {
        const std::string want = afterColon();
        return s["wait"].text == want ? "" : "the run waits at \"" + s["wait"].text + "\"";
    }
    if (word == "caption:") {
        const std::string want = afterColon();
        return s["caption"].text == want ? "" : "caption is \"" + s["caption"].text + "\"";
    }
    if (word == "message:") {
        const std::string want = afterColon();
        // Passes when any message box's text contains the wanted words.
        for (const Json& m : s["messages"].items)
            if (contains(m["text"].text, want)) return "";
        return "no message box says \"" + want + "\"";
    }
    if (word == "mci:") {
        const std::string want = afterColon();
        for (const Json& c : s["mci"].items)
            if (contains(c.text, want)) return "";
        return "no media command holds \"" + want + "\"";
    }
    if (word == "sound:") {
        const std::string want = afterColon();
        // Passes when a played sound's path ends with the wanted text, so a bare file name matches
        // it in any folder.
        for (const Json& c : s["sounds"].items)
            if (c["path"].text.size() >= want.size() &&
                c["path"].text.compare(c["path"].text.size() - want.size(), want.size(), want) ==
                    0)
                return "";
        return "no sound effect was played from \"" + want + "\"";
    }
    return "unknown outcome line \"" + line + "\"";
}

class DocExamples : public ::testing::TestWithParam<const char*> {
  protected:
    // Builds the example folder once per suite; all three documents share it, and RunExample
    // copies from it.
    static void SetUpTestSuite() { files_ = std::make_unique<ExampleFiles>(); }
    static void TearDownTestSuite() { files_.reset(); }
    static std::unique_ptr<ExampleFiles> files_;
};
std::unique_ptr<ExampleFiles> DocExamples::files_;

TEST_P(DocExamples, EveryExampleEndsAsItsOutcomeSays) {
    // Stops this document's test when the sprite sheet was not made.
    ASSERT_TRUE(files_->made()) << "stencilor --batch did not make the example sprite sheet";
    const std::string name = GetParam();
    const std::string markdown = ReadDocument(std::string(KOBRI_SOURCE_DIR "/docs/") + name);
    ASSERT_FALSE(markdown.empty()) << "docs/" << name << " is missing";
    const std::vector<Example> examples = FindExamples("docs/" + name, markdown);
    ASSERT_FALSE(examples.empty()) << "docs/" << name << " has no example scripts";
    for (const Example& e : examples) {
        SCOPED_TRACE(e.file + ":" + std::to_string(e.line));
        // A script without an outcome is a failure, but the remaining examples still run.
        if (!e.hasOutcome) {
            ADD_FAILURE() << "the example has no ```outcome block beside it";
            continue;
        }
        const RunResult run = RunExample(*files_, e);
        // ASSERT ends this document's test at the first example with no readable state, so later
        // examples go unchecked.
        ASSERT_EQ(run.state.kind, Json::Object) << "no state file; " << run.err;
        bool checked = false;
        std::istringstream outcome(e.outcome);
        for (std::string line; std::getline(outcome, line);) {
            line = Trim(line);
            // Blank lines and lines starting with # are skipped in an outcome block.
            if (line.empty() || line[0] == '#') continue;
            checked = true;
            const std::string diff = CheckOutcomeLine(line, run);
            // Every outcome line is checked even after one fails, so the messages list every
            // difference.
            EXPECT_EQ(diff, "") << "outcome \"" << line << "\" fails\n" << run.err;
        }
        // A block holding only blanks and # lines counts as empty.
        EXPECT_TRUE(checked) << "the outcome block is empty";
    }
}

INSTANTIATE_TEST_SUITE_P(Manual, DocExamples,
                         ::testing::Values("reference.md", "tutorial.md", "tools.md"),
                         [](const auto& info) {
                             // Names each instance after its document without the extension:
                             // "reference.md" becomes "reference".
                             std::string n = info.param;
                             return n.substr(0, n.find('.'));
                         });

// The extraction: a script with its inputs and outcome, one without an
// outcome, and blocks of other kinds that are not examples.
TEST(DocExampleBlocks, ScriptInputsAndOutcomeBesideIt) {
    const std::string text =
        "Text\n"
        "```kobri\n<SetFlag:1:5:>\n```\n"
        "\n"
        "```inputs\nkey 13\n```\n"
        "```outcome\nflag 1 = 5\n```\n"
        "```kobri\nHello\n```\n"
        "Some words between.\n"
        "```outcome\nend: waiting\n```\n"
        "```sh\nkobri-check game\n```\n";
    const std::vector<Example> examples = FindExamples("x.md", text);
    ASSERT_EQ(examples.size(), 2u);
    EXPECT_EQ(examples[0].line, 2);
    EXPECT_EQ(examples[0].script, "<SetFlag:1:5:>\n");
    EXPECT_EQ(examples[0].inputs, "key 13\n");
    EXPECT_EQ(examples[0].outcome, "flag 1 = 5\n");
    EXPECT_TRUE(examples[0].hasOutcome);
    EXPECT_FALSE(examples[1].hasOutcome);
}

}  // namespace
}  // namespace kobri::docs
