/*
 * Cuts the directories off a path in two ways: one splits at '/' and returns a new text, the other
 * cuts at the last backslash and rewrites the caller's buffer in place.
 */
#include "client/engine/assets/file_names.h"

#include "client/runtime/c_runtime.h"
#include "client/runtime/memory.h"

#include <algorithm>
#include <cstring>

namespace vantorel {

char* fileNameOf(const char* path, bool keepExtension) {
    const size_t length = std::strlen(path);
    auto* const scratch = static_cast<char*>(clientNew(static_cast<uint32_t>(length + 1)));
    std::memcpy(scratch, path, length + 1);
    // A path without names, such as "" or "//", gives an empty text, and a trailing slash is
    // ignored: "a/b/" gives "b".
    const char* name = "";
    for (const char* token = crt::strtok(scratch, "/"); token; token = crt::strtok(nullptr, "/"))
        name = token;
    size_t size = std::strlen(name);
    // The cut is at the name's first dot, so "a/b.tar.gz" gives "b".
    if (!keepExtension)
        size = std::string_view(name, size).substr(0, std::string_view(name, size).find('.')).size();
    auto* const result = static_cast<char*>(clientNew(static_cast<uint32_t>(size + 1)));
    std::memcpy(result, name, size);
    result[size] = '\0';
    // The name points into the scratch copy, which therefore has to live until the result is
    // filled.
    clientDelete(scratch);
    return result;
}

void misc::stripDirectoryFromPath(char* buffer, uint32_t size) {
    char* const end = buffer + size;
    const size_t backslash = std::string_view(buffer, std::find(buffer, end, '\0')).rfind('\\');
    if (backslash != std::string_view::npos)
        std::fill(std::copy(buffer + backslash + 1, end, buffer), end, '\0');
}

void addFileNameRows(Rows& rows) {
    addRows(rows, {
                      row(0x5a8950, "55 8b ec 83 ec 38", fileNameOf, "file_name_of"),
                      row(0x4f8c00, "55 8b ec 83 ec 10", misc::stripDirectoryFromPath, "strip_directory"),
                  });
}

}  // namespace vantorel
