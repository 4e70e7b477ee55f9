#include "launcher/updater.h"

#include "launcher/core/banners.h"
#include "launcher/system_backend.h"

namespace vantorel::launcher {

core::update_result updater::run() {
    system_backend backend;
    const core::update_result result = core::updater::run(backend);
    if (result != core::update_result::launcher_replaced)
        core::sync_banners(backend, site, game_dir);
    return result;
}

}  // namespace vantorel::launcher
