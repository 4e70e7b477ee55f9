#include "client/engine/assets/file_names.h"

#include "client/runtime/memory.h"

#include <algorithm>

namespace vantorel {

char* fileNameOf(const char* path, bool keepExtension) {
    std::string_view name = path;
    name = name.substr(0, name.find_last_not_of('/') + 1);
    name.remove_prefix(name.rfind('/') + 1);
    if (!keepExtension)
        name = name.substr(0, name.find('.'));
    char* result = gameNewArray<char>(name.size() + 1);
    name.copy(result, name.size());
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
