/*
 * Creates the dialogs that show banner pages and places, hides and shows them. Each dialog makes
 * its own browser control when it is initialised, then asks a small callback for its page, which
 * is how one message handler serves all the banners. The window handles live in the app state,
 * indexed by banner, so creation has to come before any hiding or showing. If the embedding
 * library loads, a first set of dialogs is created and given pages through it before the lasting
 * set replaces their handles.
 */
#include "client/game/lobby/banner_windows.h"

#include "client/engine/ui/browser_site.h"
#include "client/game/shell/switches.h"
#include "client/host/calls.h"
#include "client/platform/d3d/gdi.h"
#include "client/runtime/c_runtime.h"
#include "client/state/lobby.h"
#include "client/state/shell_globals.h"

#include <optional>
#include <string>

namespace vantorel {
namespace {

constexpr Global<GUID> browserInterface{0x9ba3c8};
constexpr Global<Ptr32<void>> theBrowser{0x9e9070};
constexpr ClientFunction<0x471b10, void(void* lobby, const char* address)> navigate;

constexpr Import<0x6b6208, void*(const char* name)> loadLibrary;
constexpr Import<0x6b6204, void*(void* library, const char* name)> getProcAddress;
constexpr Import<0x6b6200, uint32_t(uint32_t size, char* folder)> getCurrentDirectory;

/// The browser embedding library that the banner pages can be shown through; the game does not bring it.
constexpr const char* embeddingLibraryName = "cwebpage.dll";
// Null when the library could not be loaded; the entry points below are filled in only when it
// was.
constexpr Global<Ptr32<void>> embeddingLibrary{0x9e95fc};
using DisplayPage = int32_t(HWND window, const char* address);
constexpr Global<Ptr32<void>> embedBrowserObject{0x9e95ec};
constexpr Global<Ptr32<void>> unEmbedBrowserObject{0x9e95e4};
constexpr Global<CodePointer<DisplayPage>> displayHtmlPage{0x9e95f0};
constexpr Global<Ptr32<void>> displayHtmlText{0x9e95f8};

void embedBrowser(HWND dialog) {
    const HWND host =
        CreateWindowExA(0, "AX", "{8856F961-340A-11D0-A96B-00C04FD705A2}", WS_CHILD | WS_VISIBLE, 0, 0, 1000,
                        645, dialog, {}, *programInstance, nullptr);
    // The control is activated first and only then asked for its interface; `control` stays null
    // if the host gives no answer.
    SendMessageA(host, browserActivate, 1, 0);
    // The control answers a host pointer, which the client's 32-bit slot keeps as a handle.
    void* control = nullptr;
    SendMessageA(host, browserQueryControl, reinterpret_cast<WPARAM>(browserInterface.get()),
                 reinterpret_cast<LPARAM>(&control));
    // There is one slot for all dialogs, so each new dialog replaces the browser of the one
    // before. That is why the page is requested straight after embedding.
    theBrowser.slot() = control;
}

/// The page is asked for once the browser is made; a dialog without a page leaves the browser blank.
LRESULT handleDialogMessage(HWND dialog, uint32_t message, auto page) {
    // The callback runs only here, so a page address that changes later does not reach a dialog
    // that already exists.
    if (message == WM_INITDIALOG) {
        embedBrowser(dialog);
        if (const std::optional<std::string> address = page())
            navigate(&lobby(), address->c_str());
    } else if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        // Nothing is drawn, but the begin and end pair marks the area as painted; without it
        // Windows would keep sending paint messages.
        BeginPaint(dialog, paint);
        EndPaint(dialog, paint);
    } else if (message == WM_DESTROY) {
        // Destroying any dialog that uses this handler posts a quit message to the thread's
        // message loop, so hide a banner rather than destroy it while the game runs.
        PostQuitMessage(0);
    }
    // Zero tells the dialog manager to go on with its default handling and, on initialisation, not
    // to set the keyboard focus.
    return 0;
}

}  // namespace

template <BannerWindow Which>
LRESULT browserDialog(HWND dialog, uint32_t message, WPARAM, LPARAM) {
    return handleDialogMessage(dialog, message, []() -> std::optional<std::string> {
        // The choice is made at compile time, one procedure per banner, since a window procedure
        // has no spare parameter to carry it.
        if constexpr (Which == channelBanner)
            return firstBannerPage.get();
        else if constexpr (Which == lobbyBanner)
            return fourthBannerPage.get();
        else
            return std::nullopt;
    });
}

// The template's body is visible only here, so each banner whose procedure is used elsewhere needs
// its instance listed.
template LRESULT browserDialog<channelBanner>(HWND, uint32_t, WPARAM, LPARAM);
template LRESULT browserDialog<lobbyBanner>(HWND, uint32_t, WPARAM, LPARAM);
template LRESULT browserDialog<shopBanner>(HWND, uint32_t, WPARAM, LPARAM);

namespace {

/// The page that the logon answer writes into the current folder.
std::string localBannerPage() {
    constexpr uint32_t folderSize = 260;
    char folder[1024] = {};
    getCurrentDirectory(folderSize, folder);
    // At most 260 bytes are filled, so the 12 added characters fit well within the buffer. A
    // current folder of C:\Game gives C:\Game\banner.html.
    crt::strcat(folder, "\\banner.html");
    return folder;
}

}  // namespace

LRESULT bannerProc(HWND dialog, uint32_t message, WPARAM, LPARAM) {
    return handleDialogMessage(dialog, message, []() -> std::optional<std::string> {
        const char* page = secondBannerPage();
        // Only a null pointer selects the local page; an empty configured address would still be
        // used as it is.
        return page ? std::string(page) : localBannerPage();
    });
}

void createBannerWindows() {
    const auto create = [](BannerWindow window, uint32_t resource, WNDPROC procedure) {
        app().bannerWindows[window] =
            CreateDialogParamA(*programInstance, resource, *mainWindow, procedure, 0);
    };
    void* library = loadLibrary(embeddingLibraryName);
    embeddingLibrary.slot() = library;
    if (library) {
        embedBrowserObject.slot() = getProcAddress(library, "EmbedBrowserObject");
        unEmbedBrowserObject.slot() = getProcAddress(library, "UnEmbedBrowserObject");
        *displayHtmlPage = reinterpret_cast<DisplayPage*>(getProcAddress(library, "DisplayHTMLPage"));
        displayHtmlText.slot() = getProcAddress(library, "DisplayHTMLStr");
        create(channelBanner, 114, browserDialog<channelBanner>);
        // This banner is created only here, so without the library its handle is not set by this
        // function.
        create(embeddedBanner, 124, browserDialog<channelBanner>);
        create(noticeBanner, 125, browserDialog<channelBanner>);
        create(lobbyBanner, 101, browserDialog<channelBanner>);
        create(shopBanner, 126, browserDialog<shopBanner>);
        hideBannerWindows({channelBanner, noticeBanner, lobbyBanner, shopBanner});
        (*displayHtmlPage)(app().bannerWindows[channelBanner], firstBannerPage.get());
        (*displayHtmlPage)(app().bannerWindows[lobbyBanner], fourthBannerPage.get());
    }
    // Whether or not the library loaded, the dialogs are made again with their own procedures.
    create(channelBanner, 114, browserDialog<channelBanner>);
    create(noticeBanner, 125, bannerProc);
    create(lobbyBanner, 101, browserDialog<lobbyBanner>);
    create(shopBanner, 126, browserDialog<shopBanner>);
    // The notice banner is left out, so it keeps the visibility that its dialog template gives it.
    hideBannerWindows({channelBanner, lobbyBanner, shopBanner});
}

void hideBannerWindows(std::initializer_list<BannerWindow> windows) {
    for (BannerWindow window : windows)
        ShowWindow(app().bannerWindows[window], SW_HIDE);
}

void showChannelBannerWindow() {
    const App& game = app();
    // A windowed game takes the frame offsets off the position, full screen takes off nothing.
    // With the window's left edge at 200 and an offset of 3, the banner goes to 200 + 56 - 3 =
    // 253.
    const POINT frame = game.fullScreen ? POINT{} : POINT{game.frameOffsetX, game.frameOffsetY};
    const HWND window = game.bannerWindows[channelBanner];
    MoveWindow(window, *windowLeft + 56 - frame.x, *windowTop + 180 - frame.y, 180, 150, true);
    hideBannerWindows({noticeBanner, lobbyBanner, shopBanner});
    ShowWindow(window, bannerWindowShowCommand());
}
}  // namespace vantorel
