/*
 * Runs the main chat's input line, from the mouse and the Enter key to the sent message and the
 * picture of the typed text. handleChatInput calls the steps in a fixed order once a frame. The
 * Windows edit box holds the text, while chatTyping says whether the line is active. Flood control
 * is spread over three steps: submitLine counts the Enters, guardAgainstFlood takes chatAllowed
 * away, and runBlockTimer times the block from the next frame on and gives it back.
 */
#include "client/game/chat/chat_input.h"

#include "client/game/chat/chat.h"
#include "client/game/chat/chat_lines.h"
#include "client/game/chat/slash_commands.h"
#include "client/game/hud/text_texture.h"
#include "client/game/lobby/input.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/shell/layout.h"
#include "client/state/app.h"
#include "client/state/lobby.h"
#include "client/state/shell_globals.h"

namespace vantorel {
namespace {

constexpr uint32_t enterDebounceMs = 400;
constexpr uint32_t floodWindowMs = 5000;
constexpr uint32_t entersThatFlood = 6;
constexpr uint32_t blockMs = 30'000;
constexpr uint32_t raceCheckMs = 3000;
constexpr uint32_t clearAgainMs = 50;

constexpr Global<bool> chatAllowed{0x9e54fc};
constexpr Global<uint32_t> clearAgainPending{0x9e54f4};
constexpr Global<uint32_t> blockStartPending{0x9e54f8};
constexpr Global<bool> inputFocus{0x9e9238};
constexpr Global<uint32_t> lastEnterAt{0x9e9228};
constexpr Global<uint32_t> floodWindowStart{0x9e9218};
constexpr Global<uint32_t> entersInWindow{0x9e9224};
constexpr Global<uint32_t> lastEnterTime{0x9e922c};
constexpr Global<uint32_t> blockStart{0x9e9230};
constexpr Global<uint32_t> lastRaceCheck{0x9e9234};
constexpr Blink caret{{0x9e9220}, {0x9e921c}, 200};
constexpr size_t boxRoom = 256;

HWND box() {
    return app().boxes.mainChatBox;
}

// The two flags must agree, so the functions here change them through this one.
void setActive(bool active) {
    chatState().main.chatTyping = active;
    *inputFocus = active;
}

/// The game takes the keyboard back, and the box is emptied.
void closeBox() {
    setActive(false);
    SetWindowTextA(box(), "");
    SetFocus(*mainWindow);
}

std::string boxLine() {
    FixedText<boxRoom> typed{};
    // The size includes the terminator, so at most 255 characters arrive.
    GetWindowTextA(box(), typed.units, static_cast<int32_t>(boxRoom));
    return std::string(trim(typed.view()));
}

bool canUseWindow() {
    return !popups().anyOpen && *windowActive;
}

void followClicks() {
    const bool leftDown = GetAsyncKeyState(VK_LBUTTON) != 0;
    // A press first ends the typing wherever it falls, and the test below starts it again if it
    // hit the field. Unlike closeBox, this keeps the text already typed.
    if (leftDown && chatState().main.chatTyping && canUseWindow()) {
        setActive(false);
        SetFocus(*mainWindow);
    }
    const POINT cursor = importedCursor();
    const int32_t dy = stretch(Zone::Chat).dy;
    if (PtInRect({674, 732 + dy, 1009, 753 + dy}, cursor) && !app().inRace && canUseWindow() && leftDown) {
        SetFocus(box());
        setActive(true);
    }
}

void checkRaceTyping() {
    // The tests run from cheap to costly: the box is read in a race only, and then once per three
    // seconds.
    if (app().inRace && periodElapsed(*lastRaceCheck, raceCheckMs) && looksLikeWeaponKeys(boxLine()))
        closeBox();
}

void runBlockTimer() {
    if (*chatAllowed)
        return;
    // submitLine keeps this flag at 1, so the first frame of a block finds it set, notes the start
    // time and clears it; later frames just wait for the 30 seconds to pass.
    if (*blockStartPending == 1) {
        *blockStartPending = 0;
        *blockStart = timeGetTime();
        closeBox();
    }
    if (millisecondsSince(*blockStart) > blockMs) {
        *chatAllowed = true;
        addNoticeWide(chatState(), appText(TextId::ChatUnblocked), chatColour::system);
    }
}

void submitLine() {
    *clearAgainPending = 1;
    *lastEnterAt = timeGetTime();
    // Counted before the text is read, so an Enter on an empty line counts towards the flood as
    // well. Such an Enter does nothing more than open the input line.
    ++*entersInWindow;
    *blockStartPending = 1;
    *lastEnterTime = timeGetTime();
    SetFocus(box());
    setActive(true);
    const std::string line = boxLine();
    SetWindowTextA(box(), "");
    if (line.empty())
        return;

    // With a whisper target set, the whole line goes there, slash commands included, and the input
    // line stays open for the next one. Outside net mode the line is still echoed.
    if (const auto& target = chatState().main.whisperTarget; !target.empty()) {
        if (app().netMode)
            sendWhisperUserId(gameClient(), target.view(), line, WhisperKind::MainChat);
        addChatLine("To. " + std::string(target.view()) + " : " + line, chatColour::system);
        return;
    }
    // The comparison is exact, capitals included, and the line is still passed on below.
    if (line == "/Lock")
        app().lapLock = true;
    if (line == "/UnLock")
        app().lapLock = false;
    chatInputGameClient(gameClient(), line);
    closeBox();
}

void guardAgainstFlood() {
    // The count covers one window at a time and starts afresh with the next. Accepted Enters lie
    // more than 400 ms apart, so six of them take over two seconds and can fit into one window.
    if (periodElapsed(*floodWindowStart, floodWindowMs)) {
        *entersInWindow = 0;
    } else if (*entersInWindow >= entersThatFlood) {
        *entersInWindow = 0;
        *chatAllowed = false;
        addNoticeWide(chatState(), appText(TextId::ChatBlocked), chatColour::system);
    }
}

void renderTypedText(ChatLine& input) {
    // One unit more than the box can fill, to leave room for the caret.
    FixedText<boxRoom + 1> typed{};
    if (chatState().main.chatTyping) {
        // While nobody is typing the text stays empty, so the picture is made from an empty string
        // even if the box still holds something.
        typed = boxLine();
        if (caret.on())
            typed.append("|");
    }
    input.text = typed.view();
    input.shown = true;
    textToTexture(*theIdTextures, input.texture, typed.view(), false, chatColour::plain);
}

}  // namespace

bool looksLikeWeaponKeys(std::string_view text) {
    constexpr int32_t telltaleRun = 5;
    char key = 0;
    int32_t run = 0;
    for (const char letter : lowerCase(text)) {
        // Other characters are skipped without ending a run, so "a a-aaa" is a run of five.
        // Another of the three keys does end it: "aasaaaa" reaches only four.
        if (letter != 'a' && letter != 's' && letter != 'd')
            continue;
        run = letter == key ? run + 1 : 1;
        key = letter;
        if (run == telltaleRun)
            return true;
    }
    return false;
}

void handleChatInput() {
    if (app().inRace)
        popups().anyOpen = false;
    followClicks();
    checkRaceTyping();
    runBlockTimer();
    // The key state stays set while Enter is held, so the debounce time is what keeps one press
    // from submitting in every frame.
    if (GetAsyncKeyState(VK_RETURN) != 0 && !popups().anyOpen && lobby().mainMenu != MainMenu::Reserved &&
        *chatAllowed && *windowActive && millisecondsSince(*lastEnterTime) > enterDebounceMs)
        submitLine();
    // What the Enter key itself put into the box goes too.
    if (*clearAgainPending && millisecondsSince(*lastEnterAt) > clearAgainMs) {
        *clearAgainPending = 0;
        SetWindowTextA(box(), "");
    }
    // Comes after the steps that change the box, so the picture shows this frame's text.
    renderTypedText(chatState().main.input);
    guardAgainstFlood();
}

void describeChat(ImageBuilder& image) {
    // Were this to start out false, the first frame would begin a 30-second block. The pending
    // clear below empties the box once before any Enter.
    image.set(chatAllowed, true);
    image.set(clearAgainPending, 1u);
    image.set(blockStartPending, 1u);
}

}  // namespace vantorel
