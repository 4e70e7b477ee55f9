#pragma once

// What the popups are made of. Everything here is about the popup that is being drawn, and fades with it.

#include "client/engine/ui/text_helpers.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/widgets.h"
#include "client/game/popups/layouts.h"
#include "client/game/popups/popup_layer.h"

#include <optional>

namespace vantorel::popup {

inline constexpr int32_t fadeStep = 25;

inline PopupSlot& slot() {
    return popups().currentSlot();
}

// Drawing

inline constexpr uint32_t white = 0xffffff;
inline constexpr uint32_t yellow = 0xffff00;
inline constexpr D3DCOLOR opaqueWhite = 0xffffffff;

inline D3DCOLOR faded(uint32_t rgb = white) {
    return static_cast<uint32_t>(slot().alpha) << 24 | rgb;
}

/// With its close box.
void drawWindow(const Window& window);
void placeCloseBox(const Window& window);
void drawSimplePanel(Caption caption);

inline constexpr RECT messageLine{346, 373, 679, 406};
inline constexpr POINT simpleCloseBox{632, 326};

void drawButtons(std::initializer_list<ButtonId> buttons);
void place(ButtonId button, POINT at);
void placeIf(bool enabled, ButtonId button, POINT at);
void drawOkCancel(POINT ok, int32_t cancelX);

void drawLine(const auto& text, const RECT& box, uint32_t align = DT_CENTER, uint32_t rgb = white) {
    lineText(text, box, align, faded(rgb));
}

/// One row of a table.
struct TableRow {
    const RowGrid& grid;
    int32_t index;
    uint32_t rgb = white;

    int32_t y() const { return grid.y(index); }
    RECT cell(const Column& column) const { return grid.span(index, column.x, column.right()); }
    void write(const Column& column, const auto& text) const {
        drawLine(text, cell(column), column.align, rgb);
    }
};

using ShortText = FixedText<32>;
ShortText numberText(int32_t number);
ShortText dayText(const SYSTEMTIME& time);
ShortText minuteText(const SYSTEMTIME& time);
/// The small badge of a player's level.
void drawLevel(int32_t experience, POINT at);
void drawEmblemAt(POINT at, int32_t size, int32_t front, int32_t back, bool sameClan = true);
void drawPageNumber(int32_t page, int32_t pageCount, const RECT& box);

using Sentence = FixedWideText<128>;
/// The name takes the place of the text's "%s".
Sentence sentence(TextId text, std::string_view name);

/// Null for a row that the table does not have.
template <class Row, size_t Count>
const Row* tableRow(const Row (&rows)[Count], int32_t index) {
    return static_cast<size_t>(index) < Count ? &rows[index] : nullptr;
}

/// Null for a row that the table does not have, or that is not in use.
template <class Row, size_t Count>
const Row* usedRow(const Row (&rows)[Count], int32_t index) {
    const Row* row = tableRow(rows, index);
    return row && row->inUse ? row : nullptr;
}

// Typing

/// A click inside gives it the keyboard.
void drawTextBox(HWND box, const RECT& area);
void drawPrompt(const Prompt& prompt, HWND box);
/// Tab moves the keyboard from one box to the other, whether or not the window is active.
void tabBetween(HWND first, HWND second, uint32_t& lastSwitch);
/// The same, keeping the focus that it read.
void tabBetween(HWND first, HWND second, uint32_t& lastSwitch, HWND& focus);

template <size_t Size>
FixedText<Size> rawText(HWND box) {
    FixedText<Size> text{};
    GetWindowTextA(box, text.units, Size);
    return text;
}

/// Without the white space at both ends.
template <size_t Size>
FixedText<Size> typedText(HWND box) {
    auto text = rawText<Size>(box);
    trimPathBuffer(text.units);
    return text;
}

inline void emptyBox(HWND box) {
    SetWindowTextA(box, "");
}

/// Opens a notice when the text holds a word that is not allowed.
bool refuseBadWord(std::span<char> text);

// Answers

enum class Answer { None, Yes, No };

/// Enter answers yes, after running the button's command.
void takeEnter(std::optional<ButtonId> button = ButtonId::MessageOk);
/// Escape answers no.
void takeEscape();
void takeEnterAndEscape(std::optional<ButtonId> button = ButtonId::MessageOk);

/// The answer of this frame. Yes goes before no.
Answer answer();
/// Both buttons can be answered in one frame, and a dialog that acts on both acts on yes first.
struct Answers {
    bool yes = false;
    bool no = false;
};
Answers answers();
/// The same, and any answer closes the popup. Either one: the clan list and the clan member lists would
/// otherwise close only on yes and no together, leaving Escape and their close boxes doing nothing.
Answer closeOnAnswer();
inline bool confirmed() {
    return closeOnAnswer() == Answer::Yes;
}
/// Keeps the click that closed the popup from choosing a channel under it.
void guardLobbyInput();

// Lists

/// A list's right-click menu: whether it is open, and the cursor of the last pick, which is its top left.
/// The three values live in client globals of each list.
struct ContextMenu {
    int32_t& shown;
    int32_t& y;
    int32_t& x;

    struct Item {
        ButtonId button;
        bool enabled = true;
        bool listed = true;
        /// Whether its clickable flag is left to the button's other users.
        bool keepsClickable = false;
    };

    /// Whether the right button is down on that row. The menu then opens at the cursor.
    bool picks(const RECT& row, POINT cursor);
    /// Shows the items while the picked row offers a menu. Any left click closes it.
    void run(bool offered, int32_t pitch, std::initializer_list<Item> items);

    // The messenger's lists, where picking a row and opening the menu are separate events.

    /// Whether `down` finds the right button on that row; the menu's corner then moves to the cursor.
    bool pickedOn(const RECT& row, bool down, POINT cursor);
    /// A right-button press of this frame in `area` opens the menu.
    void openOnRightPress(const RECT& area, POINT cursor);
    /// Draws the items while the menu is open and `drawn`.
    void show(bool drawn, int32_t pitch, std::initializer_list<Item> items);
    /// After the items have taken this frame's click.
    void closeOnLeftPress();
};

/// The menu of the friend and clan member lists.
struct ListMenu {
    int32_t menuShown;
    int32_t menuY, menuX;

    ContextMenu menu() { return {menuShown, menuY, menuX}; }
};

/// The answer and delete buttons of the gift box.
struct GiftMenu {
    int32_t giftMenuShown;
    int32_t giftMenuY, giftMenuX;

    ContextMenu menu() { return {giftMenuShown, giftMenuY, giftMenuX}; }
};

/// The delete button of the clan board. It outlives the popup.
struct BoardMenu {
    int32_t boardMenuShown;
    int32_t boardMenuY, boardMenuX;

    ContextMenu menu() { return {boardMenuShown, boardMenuY, boardMenuX}; }
};

/// Turns the page for held buttons and for clicks on the track, refilling it after each turn, and draws the
/// thumb; the two buttons are the caller's to place. The thumb fades with the popup unless it is given a
/// colour of its own.
void runPageBar(const PageBar& bar, ButtonId up, ButtonId down, RepeatFields repeat, int32_t& page,
                const int32_t& pageCount, POINT cursor, void (*refill)(),
                std::optional<D3DCOLOR> thumbColour = std::nullopt);

inline constexpr uint32_t repeatPeriod = 50;  ///< Milliseconds.

}  // namespace vantorel::popup
