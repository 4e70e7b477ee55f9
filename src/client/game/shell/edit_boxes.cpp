/*
 * Keeps typed text in Windows edit controls and paints that text with the game's own font.
 * createEditBoxes makes the controls from one table and caps their length. For each frame a screen
 * passes a rectangle to editBox or passwordBox, which places the control, turns a click into
 * keyboard focus, reads the text back and draws it with selection and caret. The controls hold the
 * text and Windows holds the focus, so nothing is cached here between frames.
 */
#include "client/game/shell/edit_boxes.h"

#include "client/engine/ui/buttons.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/host/system.h"
#include "client/platform/window/controls.h"
#include "client/platform/window/user32.h"
#include "client/state/popups.h"
#include "client/state/shell_globals.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr int32_t padding = 4;
constexpr int32_t lineHeight = 15;
constexpr uint32_t caretBlinkMs = 400;
constexpr uint32_t selectionColour = 0x2f7fe0;

// Ties a member of EditBoxes to its text limit through a pointer to member, so one loop can fill
// the whole structure. A box without a row in the table gets no window from createEditBoxes.
struct BoxLimit {
    HWND EditBoxes::*box;
    WPARAM bytes;
};

constexpr BoxLimit limits[] = {
    {&EditBoxes::mainChatBox, 40},
    {&EditBoxes::roomTitleBox, 16},
    {&EditBoxes::newRoomPasswordBox, 10},
    {&EditBoxes::loginAccountBox, 20},
    {&EditBoxes::loginPasswordBox, 32},
    {&EditBoxes::passwordBox, 10},
    {&EditBoxes::chatBox, 40},
    {&EditBoxes::clanNameBox, 31},
    {&EditBoxes::clanIntroBox, 255},
    {&EditBoxes::joinMessageBox, 255},
    {&EditBoxes::welcomeBox, 255},
    {&EditBoxes::transferBox, 31},
    {&EditBoxes::introBox, 255},
    {&EditBoxes::boardBox, 255},
    {&EditBoxes::writeBox, 255},
    {&EditBoxes::clanMessageBox, 255},
    {&EditBoxes::invitationBox, 31},
    {&EditBoxes::friendListBox, 31},
    {&EditBoxes::nameBox, 31},
    {&EditBoxes::commentBox, 31},
    {&EditBoxes::mailTextBox, 255},
    {&EditBoxes::findClanBox, 31},
    {&EditBoxes::receiverBox, 31},
    {&EditBoxes::giftMessageBox, 255},
};

// Counts UTF-8 characters, not bytes: bytes of the form 10xxxxxx continue a character and are
// removed without counting. With "aé" and a count of 1, the second byte of é goes uncounted, its
// first byte counts, and "a" is left. A text shorter than the count ends up empty.
void dropLastCharacters(std::string& text, int count) {
    while (count > 0 && !text.empty()) {
        if ((text.back() & 0xc0) != 0x80)
            --count;
        text.pop_back();
    }
}

// Gives one dot per character, not per byte, so é shows as a single dot. The loop ends because
// takeCharacter shortens the local view.
std::string hidden(std::string_view text) {
    std::string dots;
    for (; !text.empty(); takeCharacter(text))
        dots += "•";
    return dots;
}

void takeClick(HWND edit, const RECT& box) {
    vantorelEditRect(edit, box.left, box.top, box.right, box.bottom);
    if (app().clicked() && *windowActive && PtInRect(box, cursorPosition()))
        SetFocus(edit);
}

/// A box in a popup fades with it.
int32_t boxAlpha() {
    return popups().anyOpen && popups().current >= 0 ? popups().currentSlot().alpha : 255;
}

void drawContents(HWND edit, const RECT& box, std::string_view text, bool secret) {
    // Centres the line in the box: a box from 474 to 502 gives (474 + 502 - 15) / 2 = 480.
    const int32_t top = (box.top + box.bottom - lineHeight) / 2;
    const D3DCOLOR colour = whiteWithAlpha(boxAlpha());
    // Offsets count bytes of the real text. For a secret text the prefix is cut first and turned
    // into dots afterwards, so caret and selection line up with the dots on screen.
    const auto shown = [&](size_t bytes) {
        return secret ? hidden(text.substr(0, bytes)) : std::string(text.substr(0, bytes));
    };
    const auto xAfter = [&](size_t bytes) {
        return float(box.left + padding + measureTextWidth(shown(bytes)));
    };

    if (GetFocus() == edit) {
        uint32_t first = 0, last = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
        // Equal ends mean a caret without a selection. The bar is filled before the text is drawn
        // so that it lies behind it, and it borrows the text's alpha to fade along with it.
        if (first != last)
            fillRectangle({xAfter(first), float(top), xAfter(last) - xAfter(first), lineHeight},
                          (colour & 0xff000000) | selectionColour);
        // The caret is on for 400 ms and off for 400 ms: at 1000 ms the quotient is 2 and it
        // shows, at 1300 ms it is 3 and it does not.
        if (timeGetTime() / caretBlinkMs % 2 == 0)
            fillRectangle({xAfter(last), float(top), 1.5f, lineHeight}, colour);
    }
    theFont->draw(shown(text.size()), {box.left + padding, top, box.right, top + lineHeight + 2},
                  DT_SINGLELINE, colour);
}

}  // namespace

void createEditBoxes(EditBoxes& boxes, HWND parent) {
    for (const auto& [box, bytes] : limits) {
        // The control starts with no size; its place comes later, from the rectangle given to
        // editBox or passwordBox.
        boxes.*box = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL | ES_NOHIDESEL, 0, 0, 0, 0,
                                     parent, HMENU{}, *programInstance, nullptr);
        SendMessageA(boxes.*box, EM_LIMITTEXT, bytes, 0);
    }
}

void editBox(HWND edit, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // The main chat draws its input line, and decides about the keyboard, itself.
    if (edit == app().boxes.mainChatBox)
        return vantorelEditRect(edit, left, top, right, bottom);

    const RECT box{left, top, right, bottom};
    takeClick(edit, box);
    std::string text = windowText(edit);
    // A text too wide for its box, over 192 in a box 196 wide, loses three characters and is
    // written back to the control. The focus then moves to the main window, so typing stops until
    // the box is focused again.
    if (measureTextWidth(text) > right - left - padding) {
        dropLastCharacters(text, 3);
        SetWindowTextA(edit, text.c_str());
        Sleep(100);
        SetFocus(*mainWindow);
    }
    drawContents(edit, box, text, false);
}

void passwordBox(HWND edit, const RECT& box) {
    takeClick(edit, box);
    drawContents(edit, box, windowText(edit), true);
}

}  // namespace vantorel
