// kobri-lsp: the language server for KOBRI scripts, over standard input
// and output, for any editor with a client of the protocol.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/lsp/server.h"
#include "tools/lsp/transport.h"

namespace {

constexpr const char* kUsage =
    "usage: kobri-lsp [--stdio]\n"
    "The language server for KOBRI scripts: an editor starts it and talks to it over\n"
    "standard input and output (--stdio, the only way, may be given). It reports what\n"
    "kobri-check finds in the open scripts as they are typed, with quick fixes, and\n"
    "completes, explains and finds keywords, labels, files and variables. A script\n"
    "belongs to the game in the nearest folder above it that holds top.txt.\n"
    "Exit status: 0 after the editor's shutdown and exit, 1 when the input ends or\n"
    "exit comes without shutdown, 2 for bad arguments.\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--stdio") != 0) {
            std::fprintf(stderr, "kobri-lsp: unknown argument %s\n%s", argv[i], kUsage);
            return 2;
        }
    }
    // A client that goes away must not kill the server in the middle of a
    // write; the next read sees the end.
    std::signal(SIGPIPE, SIG_IGN);
    kobri::lsp::FdTransport transport(0, 1);
    kobri::lsp::Server server(transport);
    return server.Run();
}
