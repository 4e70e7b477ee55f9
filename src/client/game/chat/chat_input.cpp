#include "client/game/chat/chat_input.h"

#include "client/game/chat/chat.h"
#include "client/game/chat/slash_commands.h"
#include "client/game/hud/text_texture.h"
#include "client/game/lobby/input.h"
#include "client/game/shell/layout.h"
#include "client/state/app.h"
#include "client/state/lobby.h"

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
constexpr Global<uint32_t> lastEnterAt{0x9e9228};
constexpr Global<uint32_t> floodWindowStart{0x9e9218};
constexpr Global<uint32_t> entersInWindow{0x9e9224};
constexpr Global<uint32_t> lastEnterTime{0x9e922c};
constexpr Global<uint32_t> blockStart{0x9e9230};
constexpr Global<uint32_t> lastRaceCheck{0x9e9234};
constexpr Blink caret{{0x9e9220}, {0x9e921c}, 200};

HWND box() {
    return app().boxes.mainChatBox;
}

void setTyping(bool typing) {
    chatState().main.chatTyping = typing;
    SetFocus(typing ? box() : *mainWindow);
}

void abandonLine() {
    SetWindowTextA(box(), "");
    setTyping(false);
}

void followClicks() {
    if (!keyActive(VK_LBUTTON))
        return;
    const int32_t dy = stretch(Zone::Chat).dy;
    const bool inside = !app().inRace && PtInRect({674, 732 + dy, 1009, 753 + dy}, cursorPosition());
    if (inside || chatState().main.chatTyping)
        setTyping(inside);
}

void submitLine() {
    *clearAgainPending = true;
    *lastEnterAt = timeGetTime();
    const std::string line(trim(windowText(box())));
    SetWindowTextA(box(), "");
    setTyping(true);
    if (line.empty())
        return;

    if (const auto& target = chatState().main.whisperTarget; !target.empty())
        return whisper(gameClient(), target, line);
    if (line == "/Lock" || line == "/UnLock")
        app().lapLock = line == "/Lock";
    chatInputGameClient(gameClient(), line);
    setTyping(false);
}

void guardAgainstFlood() {
    if (!*chatAllowed && millisecondsSince(*blockStart) > blockMs) {
        *chatAllowed = true;
        addNoticeWide(chatState(), appText(TextId::ChatUnblocked), chatColour::system);
    }
    if (periodElapsed(*floodWindowStart, floodWindowMs)) {
        *entersInWindow = 0;
    } else if (*entersInWindow >= entersThatFlood) {
        *entersInWindow = 0;
        *chatAllowed = false;
        *blockStart = timeGetTime();
        abandonLine();
        addNoticeWide(chatState(), appText(TextId::ChatBlocked), chatColour::system);
    }
}

/// The picture is made again only when the text or the caret has changed.
void renderTypedText(ChatLine& input) {
    FixedText<257> typed{};
    GetWindowTextA(box(), typed.units, std::size(typed.units) - 1);
    if (caret.on())
        typed.append("|");
    if (input.shown && input.text == typed)
        return;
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
    if (app().inRace) {
        popups().anyOpen = false;
        if (periodElapsed(*lastRaceCheck, raceCheckMs) && looksLikeWeaponKeys(windowText(box())))
            abandonLine();
    }
    if (!popups().anyOpen)
        followClicks();
    if (!popups().anyOpen && lobby().mainMenu != MainMenu::Reserved && *chatAllowed && keyActive(VK_RETURN) &&
        periodElapsed(*lastEnterTime, enterDebounceMs)) {
        ++*entersInWindow;
        submitLine();
    }
    // What the Enter key itself put into the box goes too.
    if (*clearAgainPending && millisecondsSince(*lastEnterAt) > clearAgainMs) {
        *clearAgainPending = false;
        SetWindowTextA(box(), "");
    }
    guardAgainstFlood();
    if (ChatRing& ring = chatState().main; ring.chatTyping)
        renderTypedText(ring.input);
}

void describeChat(ImageBuilder& image) {
    image.set(chatAllowed, true);
    image.set(clearAgainPending, 1u);
}

}  // namespace vantorel
