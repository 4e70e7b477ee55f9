#include "launcher/system_backend.h"

#include "os/signatures.h"

#include <stdexcept>

namespace vantorel::launcher {

http_response http_get(const std::string& url, core::body_limit limit, const os::HttpProgress& progress) {
    return os::fetch({.url = url,
                      .agent = user_agent,
                      .longestBody = limit.bytes,
                      .progress = progress,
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
