/*
 * Runs the sprite-sheet builder without its window, from command-line arguments. WantsBatch picks
 * this path when --batch appears anywhere. ParseBatchOptions accepts only --batch and --color
 * pairs, and RunBatch loads the picture and fills a StencilState. BuildSheet then runs with a
 * BatchView that records the builder's message and the saved sheet instead of showing them.
 * Failures go to err with status 1; success prints one line to out and returns 0.
 */
#include "sheetmaker/batch.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "sheetmaker/picture_file.h"
#include "sheetmaker/sheet_builder.h"

namespace kobri::stencil {

namespace {

// Nothing to show and nothing to wait for: captions are dropped, messages
// and the sheet written kept for the caller.
class BatchView : public BuildView {
  public:
    void SetCaption(const std::string&) override {}
    void SetBuildButtonCaption(const std::string&) override {}
    void YieldOnce() override {}
    // Only the last message is kept; RunBatch prints it when the build did not save.
    void ShowMessage(const std::string& text) override { message = text; }
    void SheetSaved(const std::string& path, int width, int height) override {
        saved = "wrote " + path + ": " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels";
    }
    std::string message;
    std::string saved;
};

// "R,G,B", each 0..255 in decimal.
ColorRef ParseColor(const std::string& text) {
    const auto bad = [&] {
        return std::invalid_argument("--color wants red,green,blue from 0 to 255, not \"" + text +
                                     "\"");
    };
    // Read by hand with from_chars: a plus sign or a blank fails at once, and a leading minus is
    // read and then refused by the range check.
    int parts[3] = {};
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    for (int k = 0; k < 3; ++k) {
        // From the second field on, a comma must come next; a missing one, or text ending there as
        // in "1,2", throws.
        if (k > 0 && (p == end || *p++ != ',')) throw bad();
        const auto [next, ec] = std::from_chars(p, end, parts[k]);
        // An empty field as in "1,,3" fails, as does a value over 255 or one too large for int.
        if (ec != std::errc() || next == p || parts[k] < 0 || parts[k] > 255) throw bad();
        p = next;
    }
    // Trailing text, as in "1,2,3,", is refused.
    if (p != end) throw bad();
    // Red goes in the low byte, then green, then blue: "255,128,0" gives 0x0080FF.
    return parts[0] | (parts[1] << 8) | (parts[2] << 16);
}

// Windows message texts end their lines with CR LF; a terminal wants LF.
std::string WithUnixLines(std::string text) {
    // Drops only the CR of each CR LF pair; a lone CR stays.
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

}  // namespace

// Every argument is scanned, so "--color 1,2,3 --batch x.png" also selects batch mode.
bool WantsBatch(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--batch") return true;
    return false;
}

BatchOptions ParseBatchOptions(const std::vector<std::string>& args) {
    BatchOptions options;
    bool havePicture = false, haveColor = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Arguments come strictly in option and value pairs; a repeated option keeps its last
        // value.
        if (a != "--batch" && a != "--color")
            throw std::invalid_argument("unknown argument \"" + a + "\"");
        if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
        const std::string& value = args[++i];
        if (a == "--batch") {
            options.picture = value;
            havePicture = true;
        } else {
            options.color = ParseColor(value);
            haveColor = true;
        }
    }
    if (!havePicture) throw std::invalid_argument("--batch needs a picture file");
    if (!haveColor) throw std::invalid_argument("--color R,G,B is missing");
    return options;
}

const char* BatchUsage() {
    return "usage: stencilor                                 open the window\n"
           "       stencilor --batch PICTURE --color R,G,B   make PICTURE + \"mask.bmp\"\n"
           "\n"
           "The batch mode builds the same sprite sheet as the window: the picture\n"
           "with the colour R,G,B (red, green, blue, 0 to 255) turned black, and to\n"
           "its right the mask, white where that colour was. The sheet is written\n"
           "beside the picture, as a 24-bit Windows bitmap named after the picture's\n"
           "file name with \"mask.bmp\" appended. Note that the window shows a picked\n"
           "colour the other way round, as blue,green,red. The batch mode prints\n"
           "the path of the sheet it wrote and the sheet's width and height.\n"
           "Exit status: 0 when the sheet was written (or the window closed), 1 on\n"
           "bad arguments or a picture that cannot be read or written.\n";
}

int RunBatch(const BatchOptions& options, PictureDecoder& decoder, std::FILE* out, std::FILE* err) {
    std::string error;
    std::optional<Picture> picture = LoadPictureFile(options.picture, decoder, error);
    if (!picture) {
        std::fprintf(err, "stencilor: %s: %s\n", options.picture.c_str(), error.c_str());
        return 1;
    }
    StencilState state;
    state.canvas.picture = std::move(*picture);
    std::error_code ec;
    state.SourcePath = std::filesystem::absolute(options.picture, ec).lexically_normal().string();
    // When the path cannot be made absolute, it is used as given.
    if (ec) state.SourcePath = options.picture;
    state.TransparentColorText = ColorToText(options.color);

    BatchView view;
    const BuildOutcome outcome = BuildSheet(state, view);
    // Any outcome other than Saved reports the builder's last message, with LF line ends.
    if (outcome != BuildOutcome::Saved) {
        std::fprintf(err, "stencilor: %s\n", WithUnixLines(view.message).c_str());
        return 1;
    }
    // Not the window's message: it names "Mask.bmp" and the picture's size
    // plus one, neither of which is what was written.
    std::fprintf(out, "%s\n", view.saved.c_str());
    return 0;
}

}  // namespace kobri::stencil
