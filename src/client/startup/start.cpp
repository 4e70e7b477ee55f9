#include "client/startup/start.h"

#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/runtime/c_runtime.h"
#include "client/startup/modules.h"

namespace vantorel {

void prepareClient() {
    ImageBuilder image;
    describeImage(image);
    fillImage(image);
    log("arena: %u MB at %p", static_cast<uint32_t>(arena.size >> 20), arena.base);
    redirect();
    migrateOldSettings();
    runInstallers();
    linkCodePointers();
}

}  // namespace vantorel
