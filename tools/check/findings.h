#pragma once
// What the checker reports: one finding per problem, tied to a line of a
// script, printed as compilers print theirs so that editors jump to it.

#include <optional>
#include <string>
#include <vector>

namespace kobri::check {

// An error: the player will misbehave when the line runs (a command that
// never runs, a jump that goes nowhere, a file it cannot open). A warning:
// it works here, but probably not as meant or not everywhere.
enum class Severity { Warning, Error };

// A likely slip and what was probably meant, both as the line would spell
// them: the "did you mean" of a finding, which an editor offers as a fix.
struct Suggestion {
    std::string written;  // UTF-8
    std::string meant;    // UTF-8
};

struct Finding {
    std::string file;  // as the author finds it: a path, or a stored name
    int line = 0;      // 1-based; 0: the file as a whole (a bound game's archive)
    Severity severity = Severity::Error;
    std::string kind;     // a short fixed name, such as "unknown-command"
    std::string message;  // UTF-8
    std::optional<Suggestion> suggestion;
};

// "FILE:LINE: error: message" ("FILE: error: message" about a whole file),
// one a line.
std::string FormatFindingLines(const std::vector<Finding>& findings);
// The same findings as a JSON array of objects with the keys file, line,
// severity, kind and message.
std::string FormatFindingsJson(const std::vector<Finding>& findings);

bool HasErrors(const std::vector<Finding>& findings);

}  // namespace kobri::check
