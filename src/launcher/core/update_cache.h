// What the game folder remembers between updates.
#pragma once

#include <map>
#include <string>

namespace vantorel::launcher::core {

/// A file's digest, which holds for as long as its stamp stays the same.
struct CacheRecord {
    std::string stamp;
    std::string sha256;
};
/// By manifest path.
using UpdateCache = std::map<std::string, CacheRecord>;

/// Size and time of the last change; empty for anything but a file.
std::string fileStamp(const std::string& path);

/// Failures pass in silence here: a lost cache only costs hashing again.
UpdateCache readUpdateCache(const std::string& gameDir);
void writeUpdateCache(const std::string& gameDir, const UpdateCache& cache);
void appendUpdateCache(const std::string& gameDir, const std::string& path, const CacheRecord& record);

void setUpdateComplete(const std::string& gameDir, bool complete);

}  // namespace vantorel::launcher::core
