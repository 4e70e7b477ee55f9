// The input is every settings file of the game folder at once: the game's, the launcher's, those of an
// older installation, Larkmoor's, and the remembered login.

#include "client/game/shell/app_settings.h"
#include "client/host/settings.h"
#include "client/state/app.h"
#include "larkmoor/patcher/leap.h"
#include "larkmoor/patcher/settings.h"
#include "launcher/settings.h"
#include "os/ini.h"
#include "os/process.h"
#include "support/client.h"
#include "support/folders.h"
#include "support/web.h"

#include <cstdlib>

namespace vantorel {
namespace {

/// What a file says after a value is saved in it is what it said before, apart from that value.
void checkSaving(std::string_view text) {
    os::IniFile file(text);
    const std::string value(text.substr(text.size() / 2));
    file.set("Launcher", "User", value);
    const os::IniFile saved(file.text());
    for (const std::string_view section : {"Launcher", "Option", "Connection"})
        if (saved.pairs(section) != file.pairs(section))
            std::abort();
    if (saved.find("Launcher", "User") != file.find("Launcher", "User"))
        std::abort();
}

}  // namespace
}  // namespace vantorel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    const std::string_view text = asText({data, size});
    checkSaving(text);

    test::prepareClientOnce();
    for (const char* name : {"vantorel_kesra.ini", "Option.ini", "cliconfg.inp"})
        test::putGameFile(name, text);
    migrateOldSettings();
    appSettings(app());
    groupEnabled("re_misc");
    char host[16] = {};
    uint32_t port = 0;
    connectionSetting("session_ip", host, sizeof host, port, "session_port");

    static const test::TemporaryFolder home;
    os::setEnvironment("XDG_CONFIG_HOME", home.path());
    const test::TemporaryFolder game;
    const std::string folder = game / "";
    for (const char* name :
         {"vantorel_kesra.ini", "launcher.ini", "option.ini", "cliconfg.inp", "PatchServer.ini", "Leap"})
        test::putFile(folder + name, text);
    launcher::read_site(folder);
    launcher::read_launch_key(folder);
    launcher::read_choices(folder);
    launcher::import_legacy_settings(folder);

    const larkmoor::Settings settings(folder, folder);
    settings.admits(text);
    settings.sessionServer();
    settings.patchServer();
    settings.pages();
    const larkmoor::Credentials login = larkmoor::ReadLeap(folder);
    if (larkmoor::WriteLeap(folder, login) && larkmoor::ReadLeap(folder) != login)
        std::abort();
    return 0;
}
