#include "launcher/core/update_cache.h"

#include "launcher/core/manifest.h"
#include "os/files.h"
#include "os/installing.h"
#include "os/text.h"

namespace vantorel::launcher::core {
namespace {

constexpr const char* cacheName = ".update_cache";
constexpr const char* completeName = ".update_complete";

std::string lineOf(const std::string& path, const CacheRecord& record) {
    if (record.stamp.empty() || record.sha256.empty())
        return {};
    return record.sha256 + ' ' + record.stamp + ' ' + path + "\r\n";
}

}  // namespace

std::string fileStamp(const std::string& path) {
    const auto status = os::fileStatus(path);
    return status ? std::to_string(status->size) + ':' + std::to_string(status->modified) : std::string();
}

UpdateCache readUpdateCache(const std::string& gameDir) {
    UpdateCache cache;
    const std::string text = os::readTextFile(gameDir + cacheName).value_or("");
    for (const std::string_view line : split(text, '\n')) {
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.size() < 3)
            break;
        const std::string path(words[2].data(), words.back().data() + words.back().size());
        cache[path] = {std::string(words[1]), std::string(words[0])};
    }
    return cache;
}

void writeUpdateCache(const std::string& gameDir, const UpdateCache& cache) {
    std::string text;
    for (const auto& [path, record] : cache)
        text += lineOf(path, record);
    os::writeFile(gameDir + cacheName, asBytes(text));
}

void appendUpdateCache(const std::string& gameDir, const std::string& path, const CacheRecord& record) {
    os::appendFile(gameDir + cacheName, asBytes(lineOf(path, record)));
}

void setUpdateComplete(const std::string& gameDir, bool complete) {
    if (complete)
        os::writeFile(gameDir + completeName, asBytes("the files of the update\r\n"));
    else
        os::removeFile(gameDir + completeName);
}

}  // namespace vantorel::launcher::core
