#pragma once
// JSON text for the author tools' reports.

#include <string>
#include <string_view>

namespace kobri {

// A JSON string literal: quotes, backslashes and control characters
// escaped; other bytes (UTF-8) pass as they are.
std::string JsonQuote(std::string_view utf8);

// A number as JSON writes it: the shortest text that reads back to the same
// value, with "." whatever the locale; null for infinities and NaN, which
// JSON cannot hold.
std::string JsonNumber(double value);

}  // namespace kobri
