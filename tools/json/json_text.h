#pragma once
// The author tools' JSON documents (the playtest state file, routes.json,
// kobri-check --json): built as nlohmann-json values, written in the layout
// people read them in: the top level one member (or element) a line, the
// members named in `listed` one item a line below it, everything else on
// its member's line, with ", " and ": " between items.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kobri {

// Keys keep the order they were added in.
using JsonDocument = nlohmann::ordered_json;

// The document as text, ending in a newline. Strings are escaped by the
// library (text that is not UTF-8 has U+FFFD in place of its bad bytes);
// numbers are the shortest text that reads back to the same value, with
// "." whatever the locale ("3", not "3.0"), and null for infinities and
// NaN, which JSON cannot hold.
std::string WriteJson(const JsonDocument& document,
                      std::initializer_list<std::string_view> listed = {});

}  // namespace kobri
