#include "launcher/core/install.h"
#include "launcher/launcher_window.h"
#include "os/hex.h"
#include "os/message_box.h"
#include "os/process.h"

namespace {

using namespace vantorel;
using namespace vantorel::launcher;

constexpr const char* instanceLockName = "VantorelKesraLauncher.lock";

/// Answers whether the launcher has replaced itself and must be started anew.
bool runLauncher(const std::string& program) {
    const std::string gameDir = os::folderOf(program);
    const os::FileLock instance(gameDir + instanceLockName);
    if (instance.heldByAnother())
        return false;
    os::removeFile(core::previousLauncher(program));
    importLegacySettings(gameDir);

    LauncherWindow window({.site = readSite(gameDir),
                           .gameDir = gameDir,
                           .selfName = program.substr(gameDir.size()),
                           .publicKey = fromHex(UPDATE_KEY).value_or(Bytes())});
    window.run();
    return window.wantsRestart();
}

}  // namespace

int main() {
    int exitCode = 0;
    try {
        const std::string program = os::programPath();
        if (runLauncher(program))
            os::startProgram(program, {}, os::folderOf(program));
    } catch (const std::exception& error) {
        os::showMessageBox(productName, error.what());
        exitCode = 1;
    }
    // An update or a login may still be under way: no static object may be destroyed beneath it.
    os::endProcess(exitCode);
}
