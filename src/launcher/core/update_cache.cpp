#include "launcher/core/update_cache.h"

#include "launcher/core/manifest.h"
#include "os/files.h"
#include "os/installing.h"
#include "os/text.h"

namespace vantorel::launcher::core {
namespace {

constexpr const char* cacheName = ".update_cache";
constexpr const char* completeName = ".update_complete";

std::string lineOf(const std::string& path, const cache_record& record) {
    if (record.stamp.empty() || record.sha256.empty())
        return {};
    return record.sha256 + ' ' + record.stamp + ' ' + path + "\n";
}

}  // namespace

std::string path_from_utf8(std::string_view text) {
    return toUtf8(toUtf16(text));
}

std::string file_stamp(const std::string& path) {
    const auto status = os::fileStatus(path);
    return status ? std::to_string(status->size) + ':' + std::to_string(status->modified) : std::string();
}

update_cache read_update_cache(const std::string& game_dir) {
    update_cache cache;
    const std::string text = os::readTextFile(game_dir + cacheName).value_or("");
    for (const std::string_view line : split(text, '\n')) {
        const std::vector<std::string_view> words = words_of(line);
        if (words.size() < 3)
            break;
        const std::string path(words[2].data(), words.back().data() + words.back().size());
        cache[path] = {std::string(words[1]), std::string(words[0])};
    }
    return cache;
}

void write_update_cache(const std::string& game_dir, const update_cache& cache) {
    std::string text;
    for (const auto& [path, record] : cache)
        text += lineOf(path, record);
    os::writeFile(game_dir + cacheName, asBytes(os::textMode(text)));
}

void append_update_cache(const std::string& game_dir, const std::string& path, const cache_record& record) {
    os::appendFile(game_dir + cacheName, asBytes(os::textMode(lineOf(path, record))));
}

void set_update_complete(const std::string& game_dir, bool complete) {
    if (complete)
        os::writeFile(game_dir + completeName, asBytes(os::textMode("the files of the update\n")));
    else
        os::removeFile(game_dir + completeName);
}

}  // namespace vantorel::launcher::core
