#include "larkmoor/patcher/application.h"

#include "larkmoor/patcher/main_dialog.h"
#include "os/files.h"
#include "os/message_box.h"
#include "os/process.h"

namespace vantorel::larkmoor {
namespace {

void configureLibrary(const Settings& settings) {
    Tolva::LibrarySettings& library = Tolva::GetLibrarySettings();
    library.errorReportHost = settings.own("error_report_host");
    library.sendSpeedTarget = settings.own("send_speed_address");
}

}  // namespace

PatcherWindows& CreatePatcherWindows(const Settings& settings, const Bytes& updateKey) {
    static PatcherWindows windows;
    windows.logon = new Logon;
    windows.dialog = new CTidewickDlg(settings, updateKey, windows);
    return windows;
}

CTidewickApp::CTidewickApp(Bytes updateKey)
    : settings_("./", os::folderOf(os::programPath())), updateKey_(std::move(updateKey)) {}

void CTidewickApp::InitInstance(std::string_view firstArgument) try {
    if (!settings_.admits(firstArgument))
        return os::showMessageBox("Error", "Execute Launcher.exe");
    configureLibrary(settings_);
    CreatePatcherWindows(settings_, updateKey_).dialog->DoModal();
} catch (const std::exception& error) {
    // Escaping here, it would abort the program without a word to the player.
    os::showMessageBox("Error", error.what());
}

}  // namespace vantorel::larkmoor
