/*
 * Takes the process from its command line to its exit code. runGame resolves the password, takes
 * the instance lock, reads the settings and checks the launch key before it opens a window, so a
 * refused start has little to undo. It then creates the window and the device, loads the game,
 * opens the login or practice, and stays in the main loop until the game ends. Its early exits and
 * its normal end all pass through leave, which logs them.
 */
#include "client/game/shell/run_game.h"

#include "client/engine/assets/asset_files.h"
#include "client/engine/render/start_up.h"
#include "client/engine/render/view.h"
#include "client/engine/ui/browser_site.h"
#include "client/game/shell/app_settings.h"
#include "client/game/shell/language_texts.h"
#include "client/game/shell/login_screen.h"
#include "client/game/shell/main_loop.h"
#include "client/game/shell/main_window.h"
#include "client/game/shell/practice.h"
#include "client/game/shell/quit_watch.h"
#include "client/game/shell/start_game.h"
#include "client/game/shell/switches.h"
#include "client/host/fatal.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/host/system.h"
#include "client/platform/d3d/ole.h"
#include "client/state/shell_globals.h"
#include "os/command_line.h"
#include "os/process.h"

#include <source_location>

namespace vantorel {
namespace {

constexpr const char* launcherName = "VantorelLauncher";
constexpr const char* instanceLockName = "vantorel_kesra.lock";
constexpr int failure = 1;

// The arguments go by position, and argumentCount is the exact number that cameFromLauncher
// expects.
enum Argument { account, password, launchKey, argumentCount };

// The default location is taken where the call stands, so the log names the line that gave up.
// refuse hands its own caller's location on, or each refusal would show the same line.
int leave(int exitCode, std::source_location from = std::source_location::current()) {
    log("runGame: leaves with %d (line %d)", exitCode, static_cast<int>(from.line()));
    return exitCode;
}

int refuse(const std::string& reason, std::source_location from = std::source_location::current()) {
    log("runGame: %s", reason.c_str());
    MessageBoxA(HWND::none, reason.c_str(), gameTitle, MB_ICONERROR);
    return leave(failure, from);
}

bool cameFromLauncher(std::span<const std::string> arguments) {
    // The size is tested first, which keeps the index for the launch key within the arguments.
    return arguments.size() == argumentCount &&
           arguments[launchKey] == setting("Keys", "launch", defaultLaunchKey);
}

// Once the launcher has started, this process ends with 0, as nothing went wrong. Only a failed
// start shows a message.
int handOverToLauncher() {
    if (os::startProgram(launcherStartedByFullPath() ? gamePath(launcherName) : launcherName))
        return leave(0);
    return refuse(format("Please start the game with %s.", launcherName));
}

/// The launcher and the patcher hand the password over through a channel of its own, where no other user
/// can read it; a game started by hand has it on the command line.
std::vector<std::string> withHandedPassword(std::span<const std::string> arguments) {
    // Changes a copy, and only when a second argument exists and begins with the prefix. Other
    // passwords pass through as typed.
    std::vector<std::string> resolved(arguments.begin(), arguments.end());
    if (resolved.size() > password && resolved[password].starts_with(handedPasswordPrefix)) {
        // A view into the password's own string, so it must not be used after that string is
        // replaced below.
        const std::string_view channel =
            std::string_view(resolved[password]).substr(std::string_view(handedPasswordPrefix).size());
        const auto handed = os::takeHandedSecret(channel);
        if (!handed)
            log("runGame: no password came through the channel %.*s", int(channel.size()), channel.data());
        // If nothing was handed over, the password becomes empty, and the channel's name is not
        // mistaken for it.
        resolved[password] = handed.value_or("");
    }
    return resolved;
}

void openFirstScreen(App& game, std::span<const std::string> arguments) {
    // True from two arguments on; an account without a password counts as no name at all.
    const bool named = arguments.size() > password;
    if (game.netMode)
        return prepareLogin(named ? arguments[account] : "", named ? arguments[password] : "");
    if (named)
        game.account = arguments[account];
    startPractice();
}

}  // namespace

int runGame(HINSTANCE instance, HINSTANCE, const char* commandLine, int32_t showCommand) {
    *programInstance = instance;
    const std::vector<std::string> arguments = withHandedPassword(os::splitArguments(commandLine));
    // Lives until runGame returns, so it also covers the loading and the shutdown.
    const os::FileLock oneCopy(gamePath(instanceLockName));
    if (oneCopy.heldByAnother() && !severalInstancesAllowed())
        return refuse("The game is already running.");

    App& game = app();
    // The loading steps and the ready message count their milliseconds from here.
    game.startTime = timeGetTime();
    appSettings(game);
    readOptions(game);
    if (!game.debugMode && !cameFromLauncher(arguments))
        return handOverToLauncher();
    if (!loadLanguageTexts(game))
        return refuse(languageFilePath(game.language) + " is missing.\nThe game's files are incomplete.");

    // A jthread asks its thread to stop and joins it when destroyed, so each return below waits
    // for it.
    const std::jthread quitWatch = startQuitWatch();
    startAssetCipher();
    OleInitialize();
    if (registerBrowserClass() == 0 || !createMainWindow(showCommand))
        return refuse("The game's window cannot be opened.");
    initD3d();
    // The lobby's item cards are drawn through the projection that the device holds, which a race
    // leaves as the world's; before the first race it is the same.
    setProjectionMatrix(game.fieldOfView, worldNear, worldFar);
    // Loading needs the window and the device made above: its steps pass both on.
    startGame();
    initGame();
    openFirstScreen(game, arguments);
    log("runGame: ready after %u ms, %s", timeGetTime() - game.startTime,
        game.netMode ? "online" : "offline");

    const int exitCode = runMainLoop();
    beginQuitting();
    shutDown();
    if (!adsBlocked())
        openWebPage("/");
    return leave(exitCode);
}

}  // namespace vantorel
