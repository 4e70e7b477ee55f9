// The input is the launcher's update cache in the game folder, and the web service's list of banners.

#include "launcher/core/banners.h"
#include "launcher/core/update_cache.h"
#include "os/files.h"
#include "support/folders.h"
#include "support/web.h"

#include <cstdlib>

namespace vantorel::launcher::core {
namespace {

// Entries are compared pairwise in iteration order, by key, stamp and digest; a missing or extra
// entry makes the caches differ.
bool same(const update_cache& left, const update_cache& right) {
    return std::ranges::equal(left, right, [](const auto& a, const auto& b) {
        return a.first == b.first && a.second.stamp == b.second.stamp && a.second.sha256 == b.second.sha256;
    });
}

/// Serves the list and nothing else.
struct ListOnly : backend {
    std::string list;

    http_response http_get(const std::string& url, body_limit, const os::HttpProgress&) override {
        // Every other address gets a 404, so no banner's picture can be fetched, whatever the list
        // names.
        return url.ends_with("/banners/list") ? http_response{200, list} : http_response{404, {}};
    }
    std::optional<os::Sha256Digest> sha256(ByteSpan bytes) override { return os::sha256(bytes); }
    std::optional<os::Sha256Digest> sha256_file(const std::string&) override { return std::nullopt; }
    bool verify(ByteSpan, ByteSpan, ByteSpan) override { return false; }
};

}  // namespace
}  // namespace vantorel::launcher::core

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    using namespace vantorel::launcher::core;
    const std::string text(asText({data, size}));
    const test::TemporaryFolder game;
    // Joining an empty name leaves a separator at the end, so file names can be appended directly.
    const std::string folder = game / "";

    test::putFile(folder + ".update_cache", text);
    const update_cache cache = read_update_cache(folder);
    write_update_cache(folder, cache);
    // The raw text may hold things that the reader does not keep, so the comparison starts from
    // the first read: what was read, once written, must read back the same.
    if (!same(read_update_cache(folder), cache))
        std::abort();

    ListOnly service;
    service.list = text;
    sync_banners(service, "http://site", folder);
    // Names in the list come from the service and must not place anything directly in the game
    // folder: an entry other than the cache file and the Banners folder ends the run.
    for (const os::FolderEntry& entry : os::listFolder(folder))
        if (entry.name != ".update_cache" && entry.name != "Banners")
            std::abort();
    return 0;
}
