#pragma once

#include "os/bytes.h"
#include "os/crypto.h"
#include "os/http.h"

#include <functional>

namespace vantorel::launcher::core {

using http_response = os::HttpResponse;

/// The speed that a transfer must keep up, on average over a window; a slower one fails as an unreachable
/// server does, and so does one that brings nothing for as long.
struct speed_floor {
    uint32_t bytes_per_second;
    uint32_t seconds;
};
/// For a document, which also has a deadline.
inline constexpr speed_floor document_floor{256, 30};
/// A listed file has no deadline, so its speed alone must end a server that drips it: at 256 bytes a second
/// a 50 MiB file could hold the update, and with it the login, for two days. A slow but real line keeps up
/// 2 KiB a second over a minute, even shared by all the workers.
inline constexpr speed_floor listed_file_floor{2 << 10, 60};

/// How long a response may be, and for how long and how slowly its transfer may last, before the request
/// fails.
struct body_limit {
    constexpr body_limit(uint64_t longest_bytes, uint32_t longest_seconds = 0,
                         speed_floor slowest = document_floor)
        : bytes(longest_bytes), seconds(longest_seconds), floor(slowest) {}

    uint64_t bytes;
    uint32_t seconds;  ///< 0 sets no deadline: a large file only has to keep up the speed floor.
    speed_floor floor;
};

/// All that the update needs of the network and of cryptography. Several threads use one at once.
class backend {
public:
    virtual ~backend() = default;

    virtual http_response http_get(const std::string& url, body_limit limit,
                                   const os::HttpProgress& progress = {}) = 0;
    virtual std::optional<os::Sha256Digest> sha256(ByteSpan bytes) = 0;
    virtual std::optional<os::Sha256Digest> sha256_file(const std::string& path) = 0;
    virtual bool verify(ByteSpan public_key, ByteSpan data, ByteSpan signature) = 0;
};

/// How a download worker waits before it tries again.
using pause_function = std::function<void(uint32_t seconds)>;

/// A document whose size is not known beforehand has a deadline that fits its longest size: ten seconds
/// and one more for every 64 KiB, so that a server dripping it just above the speed floor cannot hold
/// the update, and with it the login, for hours.
constexpr body_limit small_document(uint64_t longest_bytes) {
    return {longest_bytes, uint32_t(10 + longest_bytes / (64 << 10))};
}
/// The manifest, the news and the banners' list: 42 seconds.
inline constexpr body_limit longest_list = small_document(2 << 20);
/// The news picture and a banner: 74 seconds.
inline constexpr body_limit longest_picture = small_document(4 << 20);
/// The manifest's signature: 10 seconds.
inline constexpr body_limit longest_signature = small_document(4 << 10);
/// A file of the manifest, of that size.
constexpr body_limit listed_file(uint64_t size) {
    return {size, 0, listed_file_floor};
}

}  // namespace vantorel::launcher::core
