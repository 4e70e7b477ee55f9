#include "sample_game/settings.h"

#include "client/host/settings.h"
#include "os/ini.h"

namespace vantorel::sample {

void writeSettings(const Folder& folder) {
    if (folder.has(settingsFileName))
        return;
    os::IniFile ini;
    ini.set("Connection", "session_ip", "127.0.0.1");
    ini.set("Connection", "session_port", "23111");
    ini.set("Connection", "messenger_ip", "127.0.0.1");
    ini.set("Connection", "messenger_port", "24111");
    ini.set("Keys", "launch", defaultLaunchKey);
    folder.write(settingsFileName, ini.text());
}

}  // namespace vantorel::sample
