// stencilor: the mask maker. Without arguments it opens its window; with
// --batch it builds one sheet without a window and exits.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qt/qt_services.h"
#include "platform/qt/qt_translations.h"
#include "sheetmaker/batch.h"
#include "sheetmaker/form1.h"

namespace {

using namespace kobri;

int Batch(char** argv, const std::vector<std::string>& args) {
    stencil::BatchOptions options;
    try {
        options = stencil::ParseBatchOptions(args);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "stencilor: %s\n%s", e.what(), stencil::BatchUsage());
        return 1;
    }
    // Picture decoding needs Qt's image readers (and their plugins), not a
    // display.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    auto decoder = CreateQtPictureDecoder();
    return stencil::RunBatch(options, *decoder, stdout, stderr);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(stencil::BatchUsage(), stdout);
            return 0;
        }
    if (stencil::WantsBatch(args)) return Batch(argv, args);

    // Qt takes its own options (-platform, -display ...) out of argv first.
    QApplication app(argc, argv);
    InstallQtTranslations(app);
    if (argc > 1) {
        std::fprintf(stderr, "stencilor: unknown argument \"%s\"\n%s", argv[1],
                     stencil::BatchUsage());
        return 1;
    }
    auto decoder = CreateQtPictureDecoder();
    stencil::Form1 window(*decoder);
    window.show();
    return QApplication::exec();
}
