// The notice, the level-up, and the popups that lead into a room.

#include "client/game/lobby/create_room.h"
#include "client/game/online/room_requests.h"
#include "client/game/popups/contacts.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/state/racers.h"

namespace vantorel::popup {
namespace {

// Milliseconds since the popup opened; after that an unanswered invitation counts as refused.
constexpr uint32_t invitationLifetime = 10'000;

/// The next frame of the password popup empties its box and gives it the keyboard.
constexpr Global<int32_t> passwordBoxReset{0x9e56d8};
constexpr Global<int32_t> caretShown{0x9e9d14};
constexpr Global<uint32_t> caretTime{0x9e9d18};
// The caret changes state once in each period, so a full blink takes 400 ms.
constexpr uint32_t caretPeriod = 200;
constexpr RECT typedPassword{492, 373, 623, 391};

/// A dot for each character: the room's password is a secret, and drawn as typed anybody behind the player
/// could read it off the screen.
FixedText<128> masked(std::string_view password, bool withCaret) {
    FixedText<128> shown;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and get no dot. An e with an acute
    // accent is c3 a9: c3 gives a dot and a9 none, so the player sees one dot for one character.
    std::string dots;
    for (const char unit : password)
        if ((static_cast<uint8_t>(unit) & 0xc0) != 0x80)
            dots += "\u2022";
    if (withCaret)
        dots += '|';
    shown = dots;
    return shown;
}

struct LevelWord {
    const char* english;
    const char* dutch;
};

// The colour's word carries the opening quote and the grade's the closing one, so the level's name stands
// between quotes.
constexpr LevelWord gradeWords[levelGradeCount] = {
    {"\"red", "\"rood"},   {"\"orange", "\"oranje"}, {"\"yellow", "\"geel"},  {"\"green", "\"groen"},
    {"\"blue", "\"blauw"}, {"\"indigo", "\"indigo"}, {"\"purple", "\"paars"},
};

// The position is the tier's number, so the order must not change. Grade 2 with tier 3 reads
// "yellow kitty" in English.
constexpr LevelWord tierWords[levelTierCount] = {
    {"egg\"", "ei\""},
    {"chick\"", "kuiken\""},
    {"rabbit\"", "konijn\""},
    {"kitty\"", "kat\""},
    {"piggy\"", "varkentje\""},
    {"puppy\"", "puppy\""},
    {"cow\"", "koe\""},
    {"monkey\"", "aap\""},
    {"bear\"", "beer\""},
    {"tiger\"", "tijger\""},
    {"lion\"", "leeuw\""},
    {"dragon\"", "draak\""},
    {"kiddo\"", "kiddo\""},
    {"one-star\"", "een-ster\""},
    {"two-star\"", "twee-ster\""},
    {"three-star\"", "drie-ster\""},
    {"crown\"", "kroon\""},
};

const char* wordFor(std::span<const LevelWord> words, int32_t value) {
    // A negative value turns into a huge index, so the one comparison below refuses both ends. The
    // empty word keeps the format's %s valid.
    const auto index = static_cast<size_t>(value);
    if (index >= words.size())
        return "";
    return app().language == Language::Dutch ? words[index].dutch : words[index].english;
}

}  // namespace

void drawNotice(Popups&) {
    constexpr RECT area{374, 360, 649, 405};
    constexpr uint32_t format = DT_CENTER | DT_VCENTER | DT_WORDBREAK;
    drawSimplePanel(Caption::Notice);
    // A notice carries its text in one of two forms, and this flag tells which of them to draw.
    if (slot().wide)
        theFont->draw(slot().titleWide, area, format, faded());
    else
        theFont->draw(slot().title, area, format, faded());
    place(ButtonId::MessageOk, {481, 407});
    place(ButtonId::Close, simpleCloseBox);
    takeEnterAndEscape(std::nullopt);
    if (closeOnAnswer() != Answer::None)
        guardLobbyInput();
}

void drawLevelUp(Popups&) {
    FixedText<96> text;
    text.format("You've made it to the %s %s level!", wordFor(gradeWords, localRacer().grade),
                wordFor(tierWords, localRacer().tier));
    drawPicture(LobbyPicture::LevelUpBox, 335, 250, faded());
    theFont->draw("Congratulations!", {444, 333, 649, 348}, DT_WORDBREAK, faded());
    theFont->draw(text, {444, 348, 649, 400}, DT_WORDBREAK, faded());
    place(ButtonId::MessageOk, {505, 391});
    // Closes on Yes alone, and no keys are taken here, unlike in the other popups of this group.
    if (answer() == Answer::Yes)
        closePopup();
}

void drawKind3(Popups& popups) {
    // Asked in each frame, so the window drawn follows the channel the player is in.
    if (app().inClanRaceChannel())
        drawCreateClanRaceWindow(popups);
    else
        drawCreateRaceWindow(popups);
    closeOnAnswer();
}

void drawGameInvitationReceived(Popups& popups) {
    // A reference that is read again after closeOnAnswer(), so closing must leave the slot's text,
    // value and extra in place for the rest of the frame.
    const PopupSlot& invitation = slot();
    drawSimplePanel(Caption::Invitation);
    theFont->draw(sentence(TextId::RoomInvitation, invitation.text), messageLine, DT_CENTER, faded());
    drawOkCancel({519, 407}, 588);
    takeEnterAndEscape();
    // Acts as a press of No and has to come before closeOnAnswer(), so that the popup closes in
    // this same frame.
    if (millisecondsSince(invitation.openedAt) > invitationLifetime)
        popups.noPressed = true;

    const Answer given = closeOnAnswer();
    // Accepting an invitation from somebody already in the player's room just closes the popup,
    // with no request to enter.
    if (given == Answer::Yes && app().netMode && !inPlayersRoom(invitation.text))
        sendEnterRoomPassword(gameClient(), static_cast<uint16_t>(invitation.value), invitation.extra);
    if (given != Answer::None)
        guardLobbyInput();
}

void drawEnterRoomPassword(Popups&) {
    const HWND box = app().boxes.passwordBox;
    const Window& window = roomPasswordPrompt.window;
    drawPicture(window.picture, window.x, window.y, faded());
    // Reads the request and clears it in one step. Otherwise the box would be emptied in each
    // frame and nothing could be typed.
    if (std::exchange(*passwordBoxReset, 0)) {
        emptyBox(box);
        SetFocus(box);
    }
    const auto shown = typedText<128>(box);
    // The unmasked text, copied before the popup can close; this is what goes to the server, while
    // the dots are for the screen alone.
    const auto typed = typedText<128>(box);
    if (periodElapsed(*caretTime, caretPeriod))
        *caretShown = !*caretShown;
    theFont->draw(masked(shown, *caretShown), typedPassword, DT_LEFT, faded());
    placeCloseBox(window);
    drawOkCancel({547, 413}, 614);
    takeEnterAndEscape();

    const Answer given = closeOnAnswer();
    if (given == Answer::None)
        return;
    *passwordBoxReset = 1;
    // No and Yes both leave the reset set for the next opening, but just Yes sends the request,
    // and the channel screen is entered ahead of it.
    if (given == Answer::Yes && app().netMode) {
        enterChannelScreen(gameClient());
        sendEnterRoomPassword(gameClient(), static_cast<uint16_t>(slot().value), typed);
    }
}

void describeNotices(ImageBuilder& image) {
    // Starts at 1 so that the very first opening also clears the box and takes the keyboard.
    image.set(passwordBoxReset, 1);
}

}  // namespace vantorel::popup
