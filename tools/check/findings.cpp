/*
 * Turns findings into compiler-style text lines or a JSON array, and tells whether any finding is
 * an error; neither format carries a finding's suggestion.
 */
#include "tools/check/findings.h"

#include "tools/json/json_text.h"

namespace kobri::check {

namespace {

const char* SeverityName(Severity severity) {
    // Any severity other than Error prints as "warning".
    return severity == Severity::Error ? "error" : "warning";
}

}  // namespace

std::string FormatFindingLines(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings)
        out += f.file + (f.line > 0 ? ":" + std::to_string(f.line) : std::string()) + ": " +
               SeverityName(f.severity) + ": " + f.message + "\n";
    return out;
}

std::string FormatFindingsJson(const std::vector<Finding>& findings) {
    JsonDocument j = JsonDocument::array();
    for (const Finding& f : findings) {
        JsonDocument& item = j.emplace_back();
        item["file"] = f.file;
        // Unlike the text form, the JSON keeps a line of 0 as a number.
        item["line"] = f.line;
        item["severity"] = SeverityName(f.severity);
        item["kind"] = f.kind;
        item["message"] = f.message;
    }
    return WriteJson(j);
}

bool HasErrors(const std::vector<Finding>& findings) {
    // Stops at the first error found.
    for (const Finding& f : findings)
        if (f.severity == Severity::Error) return true;
    return false;
}

}  // namespace kobri::check
