/*
 * Runs the core's update through an adapter that forwards to the system's functions, then brings
 * the banners up to date through the same adapter.
 */
#include "launcher/updater.h"

#include "launcher/core/banners.h"
#include "launcher/system_backend.h"

namespace vantorel::launcher {
namespace {

/// The real network and cryptography. It has no state.
class windows_backend final : public core::backend {
public:
    http_response http_get(const std::string& url, core::body_limit limit,
                           const os::HttpProgress& progress) override {
        // The qualifier matters: the bare name would find this method and call it without end.
        return launcher::http_get(url, limit, progress);
    }
    std::optional<os::Sha256Digest> sha256(ByteSpan bytes) override { return sha256_bytes(bytes); }
    std::optional<os::Sha256Digest> sha256_file(const std::string& path) override {
        return launcher::sha256_file(path);
    }
    bool verify(ByteSpan public_key, ByteSpan data, ByteSpan signature) override {
        return verify_signature(public_key, data, signature);
    }
};

}  // namespace

core::update_result updater::run() {
    windows_backend backend;
    const core::update_result result = core::updater::run(backend);
    // Every other result leads on to the banners, and their outcome does not change what is
    // returned.
    if (result != core::update_result::launcher_replaced)
        core::sync_banners(backend, site, game_dir);
    return result;
}

}  // namespace vantorel::launcher
