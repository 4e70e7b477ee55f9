/*
 * Puts the functions of the os layer behind the names that the update's backend and the window
 * call. http_get passes on limits for size, speed and time, while http_post sets none. The
 * functions that return an optional report failure by leaving it empty.
 */
#include "launcher/system_backend.h"

#include "os/hex.h"
#include "os/process.h"
#include "os/secrets.h"
#include "os/signatures.h"
#include "os/text.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace vantorel::launcher {

namespace {

/// VANTOREL_TEST_SPEED_WINDOW=N judges every transfer's speed over N seconds, so that tests of slow servers
/// need not wait out the real windows.
uint32_t speed_window(const core::speed_floor& floor) {
    // The variable is read once, at the first transfer, and holds for the rest of the process. A
    // value of 0 or below becomes 1 second.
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

// The handler covers the whole body and turns a runtime_error into an empty result; other
// exceptions pass through.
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

std::optional<Bytes> protect_bytes(ByteSpan data) {
    return os::protectBytes(data);
}

std::optional<Bytes> unprotect_bytes(ByteSpan blob) {
    return os::unprotectBytes(blob);
}

std::string to_hex(ByteSpan bytes) {
    return toHex(bytes);
}

std::optional<Bytes> from_hex(std::string_view text) {
    // This test also keeps text[at + 1] within range in the loop. An empty text passes it and
    // gives empty bytes, which differs from no result.
    if (text.size() % 2 != 0)
        return std::nullopt;
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (size_t at = 0; at < text.size(); at += 2) {
        // sscanf needs a closing zero, which a string_view does not promise. "0aFF" is read as
        // "0a" and "FF" and gives 10 and 255; a pair such as "zz" empties the whole result.
        const char pair[3] = {text[at], text[at + 1], '\0'};
        unsigned value = 0;
        if (std::sscanf(pair, "%2x", &value) != 1)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

std::string wide_to_utf8(std::u16string_view text) {
    return toUtf8(text);
}

std::u16string utf8_to_wide(std::string_view text) {
    return toUtf16(text);
}

}  // namespace vantorel::launcher
