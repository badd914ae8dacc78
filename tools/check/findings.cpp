#include "tools/check/findings.h"

#include "tools/json/json_text.h"

namespace kobri::check {

namespace {

const char* SeverityName(Severity severity) {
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
    std::string out = "[";
    for (size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        out += i == 0 ? "\n  " : ",\n  ";
        out += "{\"file\": " + JsonQuote(f.file) + ", \"line\": " + std::to_string(f.line) +
               ", \"severity\": \"" + SeverityName(f.severity) + "\", \"kind\": \"" + f.kind +
               "\", \"message\": " + JsonQuote(f.message) + "}";
    }
    return out + (findings.empty() ? "]\n" : "\n]\n");
}

bool HasErrors(const std::vector<Finding>& findings) {
    for (const Finding& f : findings)
        if (f.severity == Severity::Error) return true;
    return false;
}

}  // namespace kobri::check
