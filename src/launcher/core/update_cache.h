// What the game folder remembers between updates.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vantorel::launcher::core {

/// A file's digest, which holds for as long as its stamp stays the same.
struct cache_record {
    std::string stamp;
    std::string sha256;
};
/// By manifest path.
using update_cache = std::map<std::string, cache_record>;

/// Size and time of the last change; empty for anything but a file.
std::string file_stamp(const std::string& path);
/// A manifest path as a path of the file system: decoded from UTF-8, with a byte that is no UTF-8 taken as
/// Windows-1252. It is joined to `game_dir` with `os::resolvePath`.
std::string path_from_utf8(std::string_view text);

/// Failures pass in silence here: a lost cache only costs hashing again.
update_cache read_update_cache(const std::string& game_dir);
void write_update_cache(const std::string& game_dir, const update_cache& cache);
void append_update_cache(const std::string& game_dir, const std::string& path, const cache_record& record);

void set_update_complete(const std::string& game_dir, bool complete);

}  // namespace vantorel::launcher::core
