/*
 * Fills a game folder with the two ini files that point a local setup at servers on this machine,
 * leaving a file that already exists as it is.
 */
#include "sample_game/settings.h"

#include "client/engine/assets/asset_keys.h"
#include "client/host/settings.h"
#include "local_servers/web/site.h"
#include "os/ini.h"
#include "os/text.h"

namespace vantorel::sample {

void writeSettings(const Folder& folder) {
    // The two files are checked separately. This check comes first because the one for the
    // settings file returns, and a folder with settings but no launcher.ini still has to get one.
    if (!folder.has("launcher.ini"))
        folder.write("launcher.ini",
                     format("[Launcher]\nSite=http://127.0.0.1:%u\n", servers::defaultWebPort));
    if (folder.has(settingsFileName))
        return;
    // The text is built in memory and written once, after the last key is set.
    os::IniFile ini;
    ini.set("Connection", "session_ip", "127.0.0.1");
    ini.set("Connection", "session_port", "23111");
    ini.set("Connection", "messenger_ip", "127.0.0.1");
    ini.set("Connection", "messenger_port", "24111");
    ini.set("Keys", "launch", defaultLaunchKey);
    ini.set("Keys", "asset", defaultAssetKey);
    ini.set("Keys", "asset_mask", defaultAssetMask);
    ini.set("Option", "Language", "1");
    ini.set("Larkmoor", "client", "VantorelKesra.exe");
    // The legacy patch server's account.
    ini.set("Larkmoor", "ftp_user", "plumvade");
    ini.set("Larkmoor", "ftp_password", "tarvo118");
    for (const char* key : {"news_site", "register_site", "help_site"})
        ini.set("Larkmoor", key, "http://127.0.0.1:8111");
    folder.write(settingsFileName, ini.text());
}

}  // namespace vantorel::sample
