#pragma once

// A search of a folder for the files whose names match a pattern, as the system's find functions make it.

#include <cstdint>

namespace vantorel::os {

/// One file that a search found, in the system's terms.
struct FoundFile {
    uint32_t attributes;  ///< The system's attribute bits.
    /// In 100-nanosecond steps since 1601; 0 where the file system keeps no such time.
    uint64_t created;
    uint64_t accessed;
    uint64_t written;
    uint64_t size;
    char name[260];  ///< Terminated; the rest of the field is zero.
};

/// Attribute bits.
inline constexpr uint32_t folderAttribute = 0x10;
inline constexpr uint32_t archiveAttribute = 0x20;

/// Starts a search for the pattern: a path whose last name may hold * and ?. Null when nothing matches.
void* startFileSearch(const char* pattern, FoundFile& first);
/// False when the search has found every file.
bool continueFileSearch(void* search, FoundFile& next);
/// False when the search cannot be ended.
bool endFileSearch(void* search);

}  // namespace vantorel::os
