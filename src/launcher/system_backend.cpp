#include "launcher/system_backend.h"

#include "os/process.h"
#include "os/signatures.h"
#include "os/text.h"

#include <algorithm>
#include <stdexcept>

namespace vantorel::launcher {

namespace {

/// VANTOREL_TEST_SPEED_WINDOW=N judges every transfer's speed over N seconds, so that tests of slow servers
/// need not wait out the real windows.
uint32_t speed_window(const core::speed_floor& floor) {
    static const std::optional<std::string> seconds = os::environment("VANTOREL_TEST_SPEED_WINDOW");
    return seconds ? uint32_t(std::max(1, leadingInt(*seconds))) : floor.seconds;
}

}  // namespace

http_response http_get(const std::string& url, core::body_limit limit, const os::HttpProgress& progress) {
    return os::fetch({.url = url,
                      .agent = user_agent,
                      .longestBody = limit.bytes,
                      .progress = progress,
                      .slowestBytesPerSecond = limit.floor.bytes_per_second,
                      .slowSeconds = speed_window(limit.floor),
                      .longestSeconds = limit.seconds});
}

http_response http_post(const std::string& url, const std::string& form) {
    return os::fetch({.url = url, .agent = user_agent, .form = form});
}

std::optional<os::Sha256Digest> sha256_bytes(ByteSpan bytes) try {
    return os::sha256(bytes);
} catch (const std::runtime_error&) {
    return std::nullopt;
}

std::optional<os::Sha256Digest> sha256_file(const std::string& path) {
    return os::sha256File(path);
}

bool verify_signature(ByteSpan public_key, ByteSpan data, ByteSpan signature) {
    return os::verifySignature(public_key, data, signature);
}

}  // namespace vantorel::launcher
