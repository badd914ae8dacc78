#pragma once
// Writing the archive index: the begin marker, the count, one
// name/size/offset triple per stored file, the end marker.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kobri {

struct IndexEntry {
    std::string name;  // bare file name, single-byte characters
    int64_t size = 0;
};

// The decimal form of value with one leading blank when it is not negative
// (" 12"): how every number of the index and of the binder's log is written.
std::string NumberField(int64_t value);

// The whole index text for the entries, in their order: offsets count from
// the byte after the end marker and run back to back.
std::string BuildIndexText(std::span<const IndexEntry> entries);

// A name can be stored only when a reader finds it again: one byte per
// character (ASCII) and no "!", which separates the index's tokens.
bool IsStorableName(std::string_view name);

}  // namespace kobri
