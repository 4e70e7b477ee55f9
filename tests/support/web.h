#pragma once

#include "launcher/core/updater.h"
#include "launcher/system_backend.h"
#include "local_servers/web/web_service.h"
#include "support/folders.h"

#include <atomic>
#include <map>

namespace vantorel::test {

/// Writes a file and the folders above it.
void putFile(const std::string& path, std::string_view content);
/// Every file below the folder whose name does not begin with a dot, by relative path.
std::map<std::string, std::string> filesIn(const std::string& folder);

/// The key that this build's launcher trusts; empty when the publisher's was built in.
std::optional<os::SigningKey> builtUpdateKey();

/// The launcher's own network and cryptography.
struct PlatformBackend : launcher::core::backend {
    launcher::http_response http_get(const std::string& url, launcher::core::body_limit limit,
                                     const os::HttpProgress& progress) override {
        return launcher::http_get(url, limit, progress);
    }
    std::optional<os::Sha256Digest> sha256(ByteSpan bytes) override { return launcher::sha256_bytes(bytes); }
    std::optional<os::Sha256Digest> sha256_file(const std::string& path) override {
        return launcher::sha256_file(path);
    }
    bool verify(ByteSpan public_key, ByteSpan data, ByteSpan signature) override {
        return launcher::verify_signature(public_key, data, signature);
    }
};

/// A web service on a free port that offers `folder`, as of the last `service.publish()`.
struct RunningSite {
    explicit RunningSite(os::SigningKey signingKey = os::SigningKey::generate(),
                         servers::WebService::LoginCheck checkLogin = {});

    launcher::core::updater updater_for(const TemporaryFolder& game) const;

    TemporaryFolder folder;
    os::SigningKey key;
    servers::WebService service;
};

}  // namespace vantorel::test
