/*
 * Takes the client from a prepared image to the point where its game can start. prepareClient sets
 * the mode flags, binds the imports and the C runtime, and passes on to installClient. There the
 * groups are installed first, then the code pointers are linked, and only then do the client's
 * static constructors run, since they call functions through what those steps set up.
 */
#include "client/startup/start.h"

#include "client/game/track/map_registry.h"
#include "client/host/calls.h"
#include "client/host/game_folder.h"
#include "client/host/imports.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/settings.h"
#include "client/host/win_types.h"
#include "client/platform/imports.h"
#include "client/runtime/c_runtime.h"
#include "client/startup/diagnostics.h"
#include "client/startup/exports.h"
#include "client/startup/modules.h"
#include "client/startup/static_constructors.h"
#include "client/startup/window_hooks.h"
#include "os/process.h"

#include <cfenv>
#include <utility>

namespace vantorel {
namespace {

/// The client runtime's record of the system version; the text fallbacks read the platform.
struct OsVersion {
    uint32_t platform;
    uint32_t build;   ///< Low 15 bits of the build number; bit 15 set off NT.
    uint32_t packed;  ///< Major in the second byte, minor in the first.
    uint32_t major;
    uint32_t minor;
};
constexpr Global<OsVersion> osVersion{0x9f1160};
constexpr Global<uint32_t> osVersionCleared{0x9f1158};

constexpr Import<0x6b6168, int32_t(OsVersionInfoA* version)> getVersionExA;
constexpr uint32_t platformNt = 2;

void storeOsVersion() {
    // GetVersionExA requires the structure's size to be filled in before the call.
    OsVersionInfoA version{.size = sizeof(OsVersionInfoA)};
    getVersionExA(&version);
    *osVersionCleared = 0;
    *osVersion = {version.platform,
                  (version.build & 0x7fff) | (version.platform != platformNt ? 0x8000u : 0u),
                  version.major * 256 + version.minor, version.major, version.minor};
}

/// A stack overflow can still be logged by the fault logger.
constexpr uint32_t stackKeptForFaults = 0x20000;

}  // namespace

void vantorel_install() {
    // The flag is set before any work is done, so a call made during installation returns at once
    // as well.
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    if (standaloneFlag)
        log("own executable (client data + this code, the client's .text blanked)");
    // The diagnostics start first, so that they already cover the installers.
    startFaultLogger();
    startWatchdog();
    os::setCurrentFolder(gameDir());
    installWindowHooks();
    runInstallers();
}

void bindClient() {
    prepareImage(platformImport);
    withoutExports(redirect);
}

void setModeFlags() {
    standaloneFlag = 1;
    clientTextBlanked = 1;
}

void prepareClient() {
    // The flags come first because vantorel_install reads standaloneFlag.
    setModeFlags();
    bindClient();
    logRuntimeBinding();
    installClient();
}

void installClient(void (*pointExports)()) {
    storeOsVersion();
    // Exception flags are sticky, so those raised by earlier code are cleared before the client's
    // code runs.
    std::feclearexcept(FE_ALL_EXCEPT);
    os::keepStackForFaults(stackKeptForFaults);
    migrateOldSettings();
    vantorel_install();
    if (pointExports)
        pointExports();
    linkCodePointers();
    runStaticInitializers();
    moveRecordsIfPending();
}

}  // namespace vantorel
