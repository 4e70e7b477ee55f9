#include "launcher/system_backend.h"

#include "os/clock.h"
#include "os/signatures.h"

#include <stdexcept>

namespace vantorel::launcher {

os::HttpResponse SystemBackend::httpGet(const std::string& url, uint64_t longestBody,
                                        const os::HttpProgress& progress) {
    return os::fetch({.url = url, .agent = userAgent, .longestBody = longestBody, .progress = progress});
}

std::optional<os::Sha256Digest> SystemBackend::sha256(ByteSpan bytes) try {
    return os::sha256(bytes);
} catch (const std::runtime_error&) {
    return std::nullopt;
}

std::optional<os::Sha256Digest> SystemBackend::sha256File(const std::string& path) {
    return os::sha256File(path);
}

bool SystemBackend::verify(ByteSpan publicKey, ByteSpan data, ByteSpan signature) {
    return os::verifySignature(publicKey, data, signature);
}

void SystemBackend::pause(uint32_t seconds) {
    os::sleepMilliseconds(seconds * 1000);
}

}  // namespace vantorel::launcher
