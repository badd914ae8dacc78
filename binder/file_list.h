#pragma once
// The checks that both bind engines run on a file list before writing.

#include <optional>
#include <string>
#include <vector>

namespace kobri::binder {

// Finds the first script and removes it from the list. Every position is
// looked at once, in order, while the list shrinks: an entry that moves up
// into a position just looked at is skipped, and a position beyond the end
// reads as empty text. Every qualifying entry looked at is removed; the last
// of them is the result.
std::optional<std::string> TakeTopFile(std::vector<std::string>& list);

void RemoveEmptyEntries(std::vector<std::string>& list);

// The first entry whose bare name the index cannot hold, if any.
std::optional<std::string> FirstUnstorableName(const std::vector<std::string>& list);

}  // namespace kobri::binder
