#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vantorel::os {

struct HttpResponse {
    int32_t status = 0;  ///< 0, with an empty body, unless a whole response arrived.
    std::string body;

    bool ok() const { return status == 200; }
};

/// `expected` is 0 when the server states no length.
using HttpProgress = std::function<void(uint64_t received, uint64_t expected)>;

struct HttpRequest {
    std::string url;
    std::string agent;
    std::optional<std::string> form;  ///< Already encoded; makes the request a POST.
    uint64_t longestBody = 16 << 20;  ///< A longer one fails the request.
    HttpProgress progress;
    /// A transfer that brings fewer bytes than this a second, on average over `slowSeconds`, fails as an
    /// unreachable server does, and so does one that brings nothing for as long.
    uint32_t slowestBytesPerSecond = 256;
    uint32_t slowSeconds = 30;
    /// A transfer not over after this many seconds, from the first connection on, fails as an unreachable
    /// server does; 0 sets no deadline, and then only the speed floor ends a slow one.
    uint32_t longestSeconds = 0;
};

/// Speaks HTTP and HTTPS, verifies certificates and follows redirections, but never from HTTPS down to HTTP.
/// Any thread may call it; each keeps its connections for its next request.
HttpResponse fetch(const HttpRequest& request);

}  // namespace vantorel::os
