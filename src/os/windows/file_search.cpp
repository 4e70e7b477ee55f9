#include "os/file_search.h"

#include "os/windows/system.h"

#include <cstring>

namespace vantorel::os {
namespace {

uint64_t ticksOf(const FILETIME& time) {
    return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

void take(const WIN32_FIND_DATAA& data, FoundFile& found) {
    found.attributes = data.dwFileAttributes;
    found.created = ticksOf(data.ftCreationTime);
    found.accessed = ticksOf(data.ftLastAccessTime);
    found.written = ticksOf(data.ftLastWriteTime);
    found.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    static_assert(sizeof found.name == sizeof data.cFileName);
    std::memcpy(found.name, data.cFileName, sizeof found.name);
}

}  // namespace

void* startFileSearch(const char* pattern, FoundFile& first) {
    WIN32_FIND_DATAA data{};
    const HANDLE search = FindFirstFileA(pattern, &data);
    if (search == INVALID_HANDLE_VALUE)
        return nullptr;
    take(data, first);
    return search;
}

bool continueFileSearch(void* search, FoundFile& next) {
    WIN32_FIND_DATAA data{};
    if (!FindNextFileA(search, &data))
        return false;
    take(data, next);
    return true;
}

bool endFileSearch(void* search) {
    return FindClose(search);
}

}  // namespace vantorel::os
