/*
 * Draws the shared pieces of a popup and turns keys, clicks and held buttons into answers, menu
 * picks and page turns. faded() and placeIf read the alpha of the slot being drawn, so these
 * helpers need a current popup. Answers pass through two flags in popups(): takeEnter and
 * takeEscape set them, answer() and answers() read them, and a closing slot reads as unanswered.
 * Taking the keys before reading the answer lets a key act in the same frame. Menus and page bars
 * keep no state here; they write through references to their caller's values.
 */
#include "client/game/popups/dialog.h"

#include "client/engine/ui/buttons.h"
#include "client/game/chat/curse_filter.h"
#include "client/game/lobby/emblems.h"
#include "client/game/online/level.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/game/shell/utf8_names.h"
#include "client/platform/window/virtual_keys.h"

namespace vantorel::popup {
namespace {

/// Long enough for the key to come up, so that one press acts once.
constexpr uint32_t keyPause = 200;

}  // namespace

void drawWindow(const Window& window) {
    drawPicture(window.picture, window.x, window.y, faded());
    placeCloseBox(window);
}

void placeCloseBox(const Window& window) {
    place(ButtonId::Close, {window.closeX, window.y + 7});
}

void drawSimplePanel(Caption caption) {
    drawPicture(popupPanel, simplePanel.x, simplePanel.y, faded());
    // The caption's enum value picks its cell in the picture, so the enum's order has to match the
    // picture's.
    if (caption != Caption::None)
        drawPicture(popupCaptions, cellOf(captionSize, 0, static_cast<int32_t>(caption)), 386, 328, faded());
}

void drawButtons(std::initializer_list<ButtonId> buttons) {
    for (ButtonId button : buttons)
        drawButton(*theUiButtons, button);
}

void place(ButtonId button, POINT at) {
    drawButtonAt(button, float(at.x), float(at.y));
}

void placeIf(bool enabled, ButtonId button, POINT at) {
    uiButton(button).clickable = enabled;
    uiButton(button).alpha = slot().alpha;  // Only an active button takes it by itself.
    place(button, at);
}

void drawOkCancel(POINT ok, int32_t cancelX) {
    place(ButtonId::MessageOk, ok);
    place(ButtonId::MessageCancel, {cancelX, ok.y});
}

ShortText numberText(int32_t number) {
    ShortText text;
    text.format("%d", number);
    return text;
}

ShortText dayText(const SYSTEMTIME& time) {
    ShortText text;
    text.format("%02d-%02d-%d", time.wMonth, time.wDay, time.wYear);
    return text;
}

ShortText minuteText(const SYSTEMTIME& time) {
    ShortText text;
    text.format("%d.%02d.%02d. %02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute);
    return text;
}

void drawLevel(int32_t experience, POINT at) {
    const Level level = levelOf(experience);
    drawPicture(LobbyPicture::Grade18, cellOf({18, 18}, level.grade, level.tier), at.x, at.y, faded());
}

void drawEmblemAt(POINT at, int32_t size, int32_t front, int32_t back, bool sameClan) {
    drawEmblem(emblems(), at.x, at.y, size, front, back, EmblemMode::OwnBatch, sameClan, slot().alpha);
}

void drawPageNumber(int32_t page, int32_t pageCount, const RECT& box) {
    ShortText text;
    text.format("%d / %d", page, pageCount);
    drawLine(text, box);
}

Sentence sentence(TextId text, std::string_view name) {
    char16_t wide[128];
    // The view need not end in a zero, so a std::string copy supplies one; it lives until the call
    // returns.
    utf8ToWide(app(), std::string(name).c_str(), wide);
    Sentence result;
    result.format(appText(text), std::u16string_view(wide));
    return result;
}

void drawTextBox(HWND box, const RECT& area) {
    editBox(box, area.left, area.top, area.right, area.bottom);
}

void drawPrompt(const Prompt& prompt, HWND box) {
    drawWindow(prompt.window);
    drawTextBox(box, prompt.box);
}

void tabBetween(HWND first, HWND second, uint32_t& lastSwitch) {
    HWND focus{};
    tabBetween(first, second, lastSwitch, focus);
}

void tabBetween(HWND first, HWND second, uint32_t& lastSwitch, HWND& focus) {
    // On this early return the caller's focus value stays as it was.
    if (GetAsyncKeyState(VK_TAB) == 0 || !periodElapsed(lastSwitch, keyPause))
        return;
    focus = GetFocus();
    if (focus == first || focus == second)
        SetFocus(focus == first ? second : first);
}

bool refuseBadWord(std::span<char> text) {
    const bool bad = hasBadWord(chatState(), text);
    if (bad)
        showNotice(TextId::BadWord);
    return bad;
}

void takeEnter(std::optional<ButtonId> button) {
    // An answer already waiting blocks Enter, so the command can't run a second time before that
    // answer is used.
    if (!enterAnswers() || slot().closing || answer() != Answer::None)
        return;
    // The command runs while yesPressed is still unset; without a button, Enter only gives the
    // answer.
    if (button)
        uiCommand(*button);
    popups().yesPressed = true;
    Sleep(keyPause);
}

void takeEscape() {
    if (!keyActive(VK_ESCAPE))
        return;
    popups().noPressed = true;
    Sleep(keyPause);
}

void takeEnterAndEscape(std::optional<ButtonId> button) {
    // Enter has to go first: takeEnter refuses once a no is waiting, whereas takeEscape can still
    // add a no behind a yes, and answer() then gives yes.
    takeEnter(button);
    takeEscape();
}

Answer answer() {
    // The flags are not cleared here, so this test keeps a popup that is fading out from acting on
    // them again.
    if (slot().closing)
        return Answer::None;
    return popups().yesPressed ? Answer::Yes : popups().noPressed ? Answer::No : Answer::None;
}

Answers answers() {
    if (slot().closing)
        return {};
    return {popups().yesPressed, popups().noPressed};
}

Answer closeOnAnswer() {
    // Read before closing, because answer() gives None for a closing slot.
    const Answer given = answer();
    if (given != Answer::None)
        closePopup();
    return given;
}

void guardLobbyInput() {
    lobby().lobbyInputOn = true;
    lobby().inputGuardTime = timeGetTime();
}

bool ContextMenu::picks(const RECT& row, POINT cursor) {
    if (!row.contains(cursor) || !(app().rightClicked() || keyHeld(VK_RBUTTON)) || !*windowActive)
        return false;
    shown = true;
    x = cursor.x;
    y = cursor.y;
    return true;
}

void ContextMenu::run(bool offered, int32_t pitch, std::initializer_list<Item> items) {
    if (shown && offered) {
        POINT at{x, y};
        for (const Item& item : items)
            if (item.listed) {
                placeIf(item.enabled, item.button, at);
                at.y += pitch;
            }
    }
    // Comes after the items are placed, so they are still there in the frame of the click that
    // closes the menu.
    if (!offered || app().clicked() || slot().closing)
        shown = false;
}

// Moves only the corner and leaves shown alone; openOnRightPress does the opening.
bool ContextMenu::pickedOn(const RECT& row, bool down, POINT cursor) {
    if (!down || !row.contains(cursor))
        return false;
    x = cursor.x;
    y = cursor.y;
    return true;
}

void ContextMenu::openOnRightPress(const RECT& area, POINT cursor) {
    if (app().rightClicked() && area.contains(cursor))
        shown = true;
}

void ContextMenu::show(bool drawn, int32_t pitch, std::initializer_list<Item> items) {
    // With drawn false the menu is hidden but stays open, unlike run, which closes it when nothing
    // is offered.
    if (shown && drawn) {
        POINT at{x, y};
        for (const Item& item : items)
            if (item.listed) {
                if (item.keepsClickable) {
                    // placeIf would overwrite the clickable flag, so only the alpha is set here.
                    uiButton(item.button).alpha = slot().alpha;
                    place(item.button, at);
                } else {
                    placeIf(item.enabled, item.button, at);
                }
                // Unlisted items leave no gap: with y 100 and pitch 20, a listed, an unlisted and
                // a listed item put buttons at 100 and 120.
                at.y += pitch;
            }
    }
}

void ContextMenu::closeOnLeftPress() {
    if (app().clicked())
        shown = false;
}

void runPageBar(const PageBar& bar, ButtonId up, ButtonId down, RepeatFields repeat, int32_t& page,
                const int32_t& pageCount, POINT cursor, void (*refill)(),
                std::optional<D3DCOLOR> thumbColour) {
    // The thumb's place divides by the page count less one: with one page or none it has no place, and
    // the track takes no click.
    const bool hasThumb = pageCount > 1;
    const float pitch = hasThumb ? static_cast<float>(bar.travel) / static_cast<float>(pageCount - 1) : 0;
    // Pages count from 1. With a travel of 100 and 5 pages the pitch is 25, so page 3 puts the
    // thumb 50 below the track's top.
    const int32_t thumbY = bar.track.top + static_cast<int32_t>(pitch * static_cast<float>(page - 1));
    const auto turn = [&](int32_t step) {
        page += step;
        refill();  // Brings the page back into range.
    };
    if (const int32_t step = repeatStep(repeat, up, down, repeatPeriod))
        turn(step);
    if (hasThumb && app().clicked() && *windowActive && bar.track.contains(cursor)) {
        // Compares with the place worked out before any turn in this frame; a click level with
        // thumbY turns nothing.
        if (thumbY < cursor.y)
            turn(1);
        else if (cursor.y < thumbY)
            turn(-1);
    }
    // pageCount is a reference and refill may have changed it, so it is read again instead of
    // using hasThumb.
    if (pageCount > 1)
        drawPicture(LobbyPicture::ScrollThumb, bar.track.left + 1, thumbY, thumbColour.value_or(faded()));
}

}  // namespace vantorel::popup
