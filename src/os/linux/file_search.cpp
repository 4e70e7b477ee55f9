/*
 * Searches a folder for names that match a pattern and hands them out one by one. startFileSearch
 * collects all results at once, so later changes in the folder do not affect a running search. The
 * handle it returns owns that list: continueFileSearch walks through it, and endFileSearch must
 * free it once.
 */
#include "os/file_search.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vantorel::os {
namespace {

/// The system's file times count from 1601.
constexpr uint64_t secondsFrom1601To1970 = 11644473600;

struct Search {
    std::vector<FoundFile> found;
    size_t next = 0;
};

/// * and ? as the system's searches take them, ignoring case.
bool matches(const char* pattern, const char* name) {
    // A star either matches nothing more or takes one character and tries again. For "*.txt" and
    // "a.txt" it takes the "a", and the rest matches literally.
    if (*pattern == '*')
        return matches(pattern + 1, name) || (*name && matches(pattern, name + 1));
    if (!*pattern || !*name)
        return !*pattern && !*name;
    return (*pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                   std::tolower(static_cast<unsigned char>(*name))) &&
           matches(pattern + 1, name + 1);
}

uint64_t ticksOf(const statx_timestamp& time) {
    // Counts in units of 100 nanoseconds: the start of 1970 gives 116444736000000000.
    return (static_cast<uint64_t>(time.tv_sec) + secondsFrom1601To1970) * 10'000'000 + time.tv_nsec / 100;
}

}  // namespace

void* startFileSearch(const char* pattern, FoundFile& first) {
    std::string path(pattern);
    std::ranges::replace(path, '\\', '/');
    const size_t slash = path.rfind('/');
    const std::string folder = slash == path.npos ? "." : path.substr(0, slash + 1);
    const std::string namePattern = slash == path.npos ? path : path.substr(slash + 1);
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return nullptr;
    auto* search = new Search;
    while (const dirent* entry = readdir(directory)) {
        struct statx status {};
        // The length check keeps the copy of the name below within its array, including the
        // closing zero.
        if (std::strlen(entry->d_name) >= sizeof FoundFile::name ||
            !matches(namePattern.c_str(), entry->d_name) ||
            statx(AT_FDCWD, (folder + entry->d_name).c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) !=
                0)
            continue;
        FoundFile& found = search->found.emplace_back();
        found.attributes = S_ISDIR(status.stx_mode) ? folderAttribute : archiveAttribute;
        // Not every file system records when a file was created; 0 stands for unknown.
        found.created = status.stx_mask & STATX_BTIME ? ticksOf(status.stx_btime) : 0;
        found.accessed = status.stx_mask & STATX_ATIME ? ticksOf(status.stx_atime) : 0;
        found.written = ticksOf(status.stx_mtime);
        found.size = status.stx_size;
        std::strcpy(found.name, entry->d_name);
    }
    closedir(directory);
    // The system lists a folder in no particular order, so sorting makes the results repeatable.
    std::ranges::sort(search->found,
                      [](const FoundFile& a, const FoundFile& b) { return std::strcmp(a.name, b.name) < 0; });
    // No match looks the same to the caller as a folder that cannot be opened: null, with nothing
    // to end.
    if (search->found.empty()) {
        delete search;
        return nullptr;
    }
    // The first result is used up here, so continueFileSearch begins with the second.
    first = search->found[search->next++];
    return search;
}

bool continueFileSearch(void* search, FoundFile& next) {
    auto& state = *static_cast<Search*>(search);
    if (state.next == state.found.size())
        return false;
    next = state.found[state.next++];
    return true;
}

bool endFileSearch(void* search) {
    delete static_cast<Search*>(search);
    return true;
}

}  // namespace vantorel::os
