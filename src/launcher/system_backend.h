#pragma once

#include "launcher/core/backend.h"

namespace vantorel::launcher {

using core::http_response;

inline constexpr const char* user_agent = "VantorelKesraLauncher/1.0";

/// A request to the web service. Only a whole response has a status; a cut or over-long one gives 0.
http_response http_get(const std::string& url, core::body_limit limit, const os::HttpProgress& progress = {});
/// Posts a form that is already encoded.
http_response http_post(const std::string& url, const std::string& form);

/// The real network, cryptography and clock. It has no state.
class system_backend : public core::backend {
public:
    http_response http_get(const std::string& url, core::body_limit limit,
                           const os::HttpProgress& progress = {}) override;
    std::optional<os::Sha256Digest> sha256(ByteSpan bytes) override;
    std::optional<os::Sha256Digest> sha256_file(const std::string& path) override;
    bool verify(ByteSpan public_key, ByteSpan data, ByteSpan signature) override;
    void pause(uint32_t seconds) override;
};

}  // namespace vantorel::launcher
