#pragma once
// The checker's findings as the editor shows them: kobri-check's own run
// (CheckGame, one code path) over a game with the open documents' unsaved
// text, each finding on its line, its "did you mean" as a quick fix.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/check/script_check.h"
#include "tools/lsp/protocol.h"
#include "tools/lsp/workspace.h"

namespace kobri::lsp {

struct PublishedFinding {
    Diagnostic diagnostic;
    std::optional<TextEdit> fix;  // the replacement a "did you mean" proposes
    std::string fixTitle;
};

// The findings of the game in folder, by the path of the script each is
// in. Throws GameOpenError when the game cannot be read at all.
std::map<std::string, std::vector<PublishedFinding>> CheckOpenGame(const std::string& folder,
                                                                   const Workspace& workspace,
                                                                   check::GameChecker& checker);

// The quick fixes of the findings whose lines meet range.
Json CodeActions(const std::string& uri, const std::vector<PublishedFinding>& findings,
                 const Range& range);

}  // namespace kobri::lsp
