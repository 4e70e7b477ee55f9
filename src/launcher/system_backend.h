#pragma once

#include "launcher/core/backend.h"

namespace vantorel::launcher {

using core::http_response;

inline constexpr const char* user_agent = "VantorelKesraLauncher/1.0";

// The system's network and cryptography, as the update's backend and the window use them. Each call holds
// its own handles, so any thread may make one at any time.

/// A request to the web service. Only a whole response has a status; a cut or over-long one gives 0.
http_response http_get(const std::string& url, core::body_limit limit, const os::HttpProgress& progress = {});
/// Posts a form that is already encoded.
http_response http_post(const std::string& url, const std::string& form);
std::optional<os::Sha256Digest> sha256_bytes(ByteSpan bytes);
/// Empty unless all of the file could be read.
std::optional<os::Sha256Digest> sha256_file(const std::string& path);
bool verify_signature(ByteSpan public_key, ByteSpan data, ByteSpan signature);

/// Sealed so that only the same user of the system opens it again; empty when that fails.
std::optional<Bytes> protect_bytes(ByteSpan data);
std::optional<Bytes> unprotect_bytes(ByteSpan blob);

/// Two lower-case digits a byte.
std::string to_hex(ByteSpan bytes);
/// Pairs of digits in either case; empty for an odd length or a pair that reads as no number.
std::optional<Bytes> from_hex(std::string_view text);

/// Malformed input is replaced, not refused.
std::string wide_to_utf8(std::u16string_view text);
std::u16string utf8_to_wide(std::string_view text);

}  // namespace vantorel::launcher
