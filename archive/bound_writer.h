#pragma once
// The writer's steps for a bound game, in the order the binder runs them:
// copy the player image, write the index after it, then store each file.
// Each step is its own call so that the binder can report, retry or skip it.

#include <cstdint>
#include <string>

#include "archive/archive_file.h"

namespace kobri {

// Copies the player image to the start of output, the new game program.
// Returns S, the size of the copy.
int64_t CopyPlayerImage(const std::string& imagePath, const FileHandle& output);

// Stores the first size bytes of the file at sourcePath (its size as the
// index records it) at position of the output: the leading bytes disguised,
// the rest as they are. A file that has shrunk since it was measured throws.
void StoreFile(const FileHandle& output, int64_t position, const std::string& sourcePath,
               int64_t size);

// The size of a file that is to be bound; throws for a missing file, a
// folder or a file that cannot be opened for reading.
int64_t MeasureFile(const std::string& path);

}  // namespace kobri
