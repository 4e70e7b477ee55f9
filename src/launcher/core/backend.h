#pragma once

#include "os/bytes.h"
#include "os/crypto.h"
#include "os/http.h"

namespace vantorel::launcher::core {

using http_response = os::HttpResponse;

/// All that the update needs of the network, of cryptography and of the clock. Several threads use one at
/// once.
class backend {
public:
    virtual ~backend() = default;

    virtual http_response http_get(const std::string& url, uint64_t longestBody,
                                   const os::HttpProgress& progress = {}) = 0;
    virtual std::optional<os::Sha256Digest> sha256(ByteSpan bytes) = 0;
    virtual std::optional<os::Sha256Digest> sha256_file(const std::string& path) = 0;
    virtual bool verify(ByteSpan public_key, ByteSpan data, ByteSpan signature) = 0;
    virtual void pause(uint32_t seconds) = 0;
};

/// For a list or a picture whose size is not known beforehand.
inline constexpr uint64_t longest_document = 32 << 20;

}  // namespace vantorel::launcher::core
