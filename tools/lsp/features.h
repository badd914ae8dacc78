#pragma once
// The requests that read scripts, one function each: the protocol's
// parameters in, the result's JSON out. They read the open document's text
// and the rest of its game from disk; none of them runs a script.

#include "tools/lsp/protocol.h"
#include "tools/lsp/workspace.h"

namespace kobri::lsp {

struct CompletionOptions {
    bool snippets = false;  // the client takes ${1:name} placeholders
};

// Keywords after "<", file names in the arguments that name files, label
// numbers in jump targets.
Json Completion(const Workspace& workspace, const TextDocumentPosition& at,
                const CompletionOptions& options);
// A keyword's syntax and description; where a jump lands; what a %...%
// reference stands for.
Json Hover(const Workspace& workspace, const TextDocumentPosition& at);
// A jump target's label line, a file name's file, <File Change to's script.
Json Definition(const Workspace& workspace, const TextDocumentPosition& at);
// The jumps that land on a label line (the one under the cursor, or the
// one the jump under the cursor lands on).
Json References(const Workspace& workspace, const TextDocumentPosition& at,
                bool includeDeclaration);
// Labels and loop starts, as the outline.
Json DocumentSymbols(const Document& document);

// The game folder a document's names are looked up in: its game, or its
// own folder when it belongs to none.
std::string NameFolderOf(const Document& document);

}  // namespace kobri::lsp
