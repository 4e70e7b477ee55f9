/*
 * Starts the patcher: it loads the settings, checks the start key, hands two settings to the
 * network library, then builds the logon object and the dialog and runs the dialog to its end. The
 * library is configured first because the logon object creates its network client as soon as it is
 * made.
 */
#include "larkmoor/patcher/application.h"

#include "larkmoor/patcher/main_dialog.h"
#include "larkmoor/patcher/program_objects.h"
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
    PatcherWindows& windows = ThePatcherWindows();
    windows.logon = new Logon;
    windows.dialog = new CTidewickDlg(settings, updateKey, windows);
    return windows;
}

void CTidewickApp::InitInstance(std::string_view firstArgument, const Bytes& updateKey) try {
    const Settings settings("./", os::folderOf(os::programPath()));
    // A refused argument ends the start here, before there is a window or a connection.
    if (!settings.admits(firstArgument))
        return os::showMessageBox("Error", "Execute Launcher.exe");
    configureLibrary(settings);
    CreatePatcherWindows(settings, updateKey).dialog->DoModal();
} catch (const std::exception& error) {
    // Escaping here, it would abort the program without a word to the player.
    os::showMessageBox("Error", error.what());
}

}  // namespace vantorel::larkmoor
