/*
 * Shows the two screens before the lobby and carries a logon from the form to its result.
 * prepareLogin fills the fields, loginFrame draws them, and submitLogin hands the account to the
 * client and notes the time. From then on either awaitAnswer ends the attempt, on a popup or after
 * too long a wait, or finishLogin does once the player is logged on. The shared login state links
 * these steps, and its send time also bars a second attempt from the button and the keys.
 */
#include "client/game/shell/login_screen.h"

#include "client/engine/assets/textures.h"
#include "client/engine/ui/buttons.h"
#include "client/engine/ui/popup_entries.h"
#include "client/game/lobby/widgets.h"
#include "client/game/online/connection.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/lobby_enter.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/host/settings.h"
#include "client/host/system.h"
#include "client/platform/window/message_queue.h"
#include "client/platform/window/user32.h"
#include "client/state/shell_globals.h"

#include <optional>

namespace vantorel {
namespace {

constexpr uint32_t answerPatienceMs = 15'000;
constexpr RECT wholeScreen{0, 0, 1024, 768};

struct Login {
    IDirect3DTexture9* loadingPicture = nullptr;
    IDirect3DTexture9* picture = nullptr;
    // Set when prepareLogin is given an account, and used up by the first loginFrame.
    bool automatic = false;
    bool remember = false;
    std::optional<uint32_t> sentAt;  ///< While the servers' answer is awaited.
} login;

void loadScreen(const char* path, IDirect3DTexture9*& slot) {
    loadTextureOrSay(localisedPath(path).c_str(), {.width = 1024, .height = 768, .mipLevels = 1}, slot);
}

void drawScreen(IDirect3DTexture9* picture) {
    if (!adaptiveLayout())
        return drawScaled(picture, wholeScreen, 0, 0, 1024, 768);
    // The outermost columns go on to the window's sides.
    requestWideLobby();
    // The picture's first and last pixel columns are stretched over the space at either side. In a
    // frame 1366 wide each covers 171 units.
    drawScaled(picture, {0, 0, 1, 768}, -offset(), 0, offset(), 768);
    drawScaled(picture, {1023, 0, 1024, 768}, 1024, 0, offset(), 768);
    drawScaled(picture, wholeScreen, 0, 0, 1024, 768);
}

// The password field is also the choice when both fields are filled.
void focusFirstEmptyField() {
    const EditBoxes& boxes = app().boxes;
    SetFocus(windowText(boxes.loginAccountBox).empty() ? boxes.loginAccountBox : boxes.loginPasswordBox);
}

/// A notice means that the attempt has failed.
void awaitAnswer() {
    if (!login.sentAt)
        return;
    // The unsigned difference stays right when the millisecond counter wraps: sent at 0xfffffff0
    // and asked at 0x10, it is 32.
    const bool timedOut = timeGetTime() - *login.sentAt > answerPatienceMs;
    if (timedOut)
        openPopupEntry(popups(), PopupKind::Notice, "The server does not answer.\nPlease try again later.");
    // Whatever popup is open ends the wait, including the notice opened just above. Clearing the
    // time makes the button and keys work again, and the password is selected whole so that typing
    // replaces it.
    if (timedOut || popups().anyOpen) {
        login.sentAt.reset();
        focusFirstEmptyField();
        SendMessageA(app().boxes.loginPasswordBox, EM_SETSEL, 0, -1);
    }
}

void drawForm() {
    const EditBoxes& boxes = app().boxes;
    editBox(boxes.loginAccountBox, accountField.left, accountField.top, accountField.right,
            accountField.bottom);
    passwordBox(boxes.loginPasswordBox, passwordField);
    toggleBox(lobby(), login.remember, rememberBox.x, rememberBox.y, 0, 0, 255);
    // Set before the button is drawn, so the button is already locked in the frame that shows the
    // waiting text.
    uiButton(ButtonId::LogIn).clickable = !login.sentAt;
    drawButton(*theUiButtons, ButtonId::LogIn);
    drawButton(*theUiButtons, ButtonId::LogInQuit);
    if (login.sentAt)
        drawText("Logging in...", 512, 684, 20, TextAlign::Centre);
}

}  // namespace

void showLoadingScreen(float progress) {
    // The call with 0 loads the picture that later calls draw, so it has to come first.
    if (progress == 0)
        loadScreen(loadingPicturePath, login.loadingPicture);
    // Loading takes longer than the watchdog waits for an answer.
    window::answerSentMessages();
    beginMenuScene();
    drawScreen(login.loadingPicture);
    // The bar is 762 - 262 = 500 wide; a progress of 0.5 fills 250.
    fillRectangle({float(loadingBar.left), float(loadingBar.top),
                   float(loadingBar.right - loadingBar.left) * progress,
                   float(loadingBar.bottom - loadingBar.top)},
                  0xffffc83c);
    presentMenuScene();
}

void prepareLogin(std::string_view account, std::string_view password) {
    safeRelease(login.loadingPicture);
    loadScreen(loginPicturePath, login.picture);
    const std::string remembered = setting("Option", "SavedAccount", "");
    login.remember = !remembered.empty();
    // A given account is enough to start the automatic login. If the password is missing,
    // submitLogin stops and puts the focus on its field.
    login.automatic = !account.empty();
    SetWindowTextA(app().boxes.loginAccountBox,
                   (login.automatic ? std::string(account) : remembered).c_str());
    SetWindowTextA(app().boxes.loginPasswordBox, std::string(password).c_str());
    focusFirstEmptyField();
}

bool loginShown() {
    return app().netMode && !app().loggedOn;
}

void loginFrame() {
    // The flag is cleared before the attempt, so a failed automatic login is not repeated on the
    // next frame.
    if (std::exchange(login.automatic, false))
        submitLogin();
    // Clears any columns left from the lobby.
    layoutMenus(false, false);
    beginMenuScene();
    drawScreen(login.picture);
    drawForm();
    drawPopups(popups());
    presentMenuScene();
    // Runs after the popups are drawn, so a notice opened here appears in the next frame.
    awaitAnswer();
}

// Keys are ignored while a popup is open or an answer is awaited. Tab switches between the fields,
// and goes to the account when neither has the focus.
void loginKey(int32_t key) {
    if (popups().anyOpen || login.sentAt)
        return;
    const EditBoxes& boxes = app().boxes;
    if (key == VK_TAB)
        SetFocus(GetFocus() == boxes.loginAccountBox ? boxes.loginPasswordBox : boxes.loginAccountBox);
    else if (key == VK_RETURN)
        submitLogin();
}

void submitLogin() {
    App& game = app();
    // Spaces around the account are dropped, while those in the password are kept as typed.
    const std::string account(trim(windowText(game.boxes.loginAccountBox)));
    const std::string password = windowText(game.boxes.loginPasswordBox);
    if (account.empty() || password.empty())
        return focusFirstEmptyField();

    // The setting is written just when its value would change.
    if (const std::string kept = login.remember ? account : ""; kept != setting("Option", "SavedAccount", ""))
        writeSetting("Option", "SavedAccount", kept);
    // Takes the keyboard away from the fields for the wait; awaitAnswer gives it back if the
    // attempt fails.
    SetFocus(*mainWindow);
    game.account = account;
    setLogin(gameClient(), account, password);
    login.sentAt = timeGetTime();
}

// runFrame calls this on each frame without the login screen. Taking the time out of the state
// makes the field be emptied once per logon.
void finishLogin() {
    if (std::exchange(login.sentAt, std::nullopt))
        SetWindowTextA(app().boxes.loginPasswordBox, "");
}

void releaseLoginPictures() {
    safeRelease(login.loadingPicture);
    safeRelease(login.picture);
}

}  // namespace vantorel
