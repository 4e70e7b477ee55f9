#include "launcher/core/install.h"
#include "launcher/launcher_window.h"
#include "launcher/system_backend.h"
#include "os/message_box.h"
#include "os/process.h"

namespace {

using namespace vantorel;
using namespace vantorel::launcher;

constexpr const char* instance_mutex_name = "VantorelKesraLauncher";

/// Answers whether the launcher has replaced itself and must be started anew. It lets go of the mutex
/// before it answers, so that the new one does not take itself for a second copy.
bool run_launcher(const std::string& program) {
    const os::NamedMutex instance_mutex(instance_mutex_name);
    if (instance_mutex.alreadyExisted())
        return false;
    const std::string game_dir = os::folderOf(program);
    os::removeFile(core::previous_launcher(program));
    import_legacy_settings(game_dir);
    const std::string exe_name = program.substr(game_dir.size());

    launcher_window window(updater{{.site = read_site(game_dir),
                                    .game_dir = game_dir,
                                    .self_name = exe_name,
                                    .public_key = from_hex(UPDATE_KEY).value_or(Bytes())}});
    window.run();
    return window.wants_restart();
}

}  // namespace

int main() {
    int exitCode = 0;
    try {
        const std::string program = os::programPath();
        if (run_launcher(program))
            os::startProgram(program, {}, os::folderOf(program));
    } catch (const std::exception& error) {
        os::showMessageBox(product_name, error.what());
        exitCode = 1;
    }
    // An update or a login may still be under way: no static object may be destroyed beneath it.
    os::endProcess(exitCode);
}
