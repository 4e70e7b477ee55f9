#pragma once

#include "launcher/core/backend.h"

namespace vantorel::launcher {

inline constexpr const char* userAgent = "VantorelKesraLauncher/1.0";

/// The real network, cryptography and clock. It has no state.
class SystemBackend : public core::Backend {
public:
    os::HttpResponse httpGet(const std::string& url, uint64_t longestBody,
                             const os::HttpProgress& progress = {}) override;
    std::optional<os::Sha256Digest> sha256(ByteSpan bytes) override;
    std::optional<os::Sha256Digest> sha256File(const std::string& path) override;
    bool verify(ByteSpan publicKey, ByteSpan data, ByteSpan signature) override;
    void pause(uint32_t seconds) override;
};

}  // namespace vantorel::launcher
