/*
 * Draws the main chat window and the messenger's, and lists the chat functions with their client
 * addresses. drawChatLines and chatPanel follow the same path: set the places, draw the input
 * field, count the shown lines, fade and draw those in view, place the edit box and run the scroll
 * bar. The ring's scroll value ties these steps together: the buttons and the thumb change it, and
 * drawLines starts from it. Fading and dragging advance with each call, so their pace depends on
 * being called once a frame. Drag and placement state lives at fixed client addresses and lasts
 * between frames.
 */
#include "client/game/chat/chat.h"

#include "client/engine/ui/buttons.h"
#include "client/game/chat/chat_input.h"
#include "client/game/chat/curse_filter.h"
#include "client/game/hud/text_texture.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/widgets.h"
#include "client/game/shell/layout.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/runtime/support_rows.h"
#include "client/state/app.h"
#include "client/state/graphics.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

constexpr int32_t linePitch = 20;
// About 83 minutes. After that a line at full alpha takes about a hundred drawn frames to vanish.
constexpr uint32_t lineLifeMs = 5'000'000;
constexpr float fadePerFrame = 0.01f;
constexpr uint32_t repeatMs = 50;
constexpr RECT thumbPicture{0, 0, 20, 26};
constexpr uint32_t longestLine = 40;
constexpr uint32_t longestRaceLine = 28;

struct ScrollState {
    POINT anchor;  ///< Where the cursor was in the last frame.
    bool dragging;
    HoldToRepeat hold;
};
// The main window's state at 0x9e9c04 ends exactly where chatPlacement begins, at 0x9e9c1c, so a
// larger struct would overlap it.
CLIENT_SIZE(ScrollState, 24);

/// Where the main window was placed last. Leaving the lobby moves it one frame late.
struct ChatPlacement {
    bool lobby;
    bool leftLobby;
    bool race;
};
constexpr Global<ChatPlacement> chatPlacement{0x9e9c1c};

struct ScrollBar {
    ButtonId up, down;
    POINT track;  ///< The thumb's highest place.
    // Pixels from the thumb's highest place to its lowest.
    int32_t travel;
    int32_t visibleLines;
    int32_t lastStepFrom;  ///< A step down starts from at most this line.
    Global<ScrollState> state;
};

/// One line up, never above the first.
void stepUp(ChatRing& ring, int32_t lines = 1) {
    ring.scroll = std::max(ring.scroll - lines, 0);
}

/// One line down while lines are hidden below the window.
void stepDown(ChatRing& ring, const ScrollBar& bar, int32_t shown) {
    // With 40 lines shown and 5 visible, the last step goes from 34 to 35. A scroll value beyond
    // lastStepFrom is pulled back to one past it.
    if (bar.visibleLines < shown && ring.scroll + bar.visibleLines < shown)
        ring.scroll = std::min(ring.scroll, bar.lastStepFrom) + 1;
}

void fade(ChatLine& line) {
    // Or-ed in, so a fade that has begun is not undone. Lines scrolled out of view do not get here
    // and keep their alpha.
    line.fading |= millisecondsSince(line.addedAt) > lineLifeMs;
    if (line.fading && (line.alpha -= fadePerFrame) < 0) {
        line.alpha = 0;
        line.shown = false;
    }
}

D3DCOLOR lineColour(float alpha) {
    if (alpha >= 1.0f)
        return 0xffffffff;
    if (alpha <= 0.0f)
        return 0x00ffffff;
    // Adding 0.5 rounds to the nearest step: an alpha of 0.5 gives 128. The two ends are handled
    // above, so the result stays within 0 to 255.
    return whiteWithAlpha(static_cast<int32_t>(0.5 + 255.0 * alpha));
}

void drawLine(const ChatLine& line, int32_t width) {
    // A line without a texture still takes up its row, because drawLines has already moved down
    // for it.
    if (line.texture)
        drawPicture(line.texture, {0, 0, width, 32}, static_cast<int32_t>(line.position.x),
                    static_cast<int32_t>(line.position.y), lineColour(line.alpha));
}

/// The lowest line lies at the ring's position, however many there are.
void drawLines(ChatRing& ring, int32_t visibleLines, int32_t shown, int32_t width) {
    // The classic five lines never hold the scroll back; a taller window keeps its last line in sight.
    if (visibleLines >= 6)
        ring.scroll = std::min(ring.scroll, std::max(0, shown - visibleLines));
    Vec3 place = ring.position;
    // Starts above the block, since each line moves down before it is placed. Three lines start 60
    // pixels up, and the third lands on the ring's position.
    place.y -= static_cast<float>(linePitch * std::min(shown, visibleLines));
    // The second bound keeps a far scroll from reading past the end of the ring's lines.
    for (int32_t i = ring.scroll; i < std::min(ring.scroll + visibleLines, chatLineCount); ++i) {
        ChatLine& line = ring.lines[i];
        if (!line.shown)
            continue;
        fade(line);
        place.y += linePitch;
        line.position = place;
        drawLine(line, width);
    }
}

void drawInputField(const ChatRing& ring, POINT corner, int32_t width) {
    if (ring.chatTyping)
        drawPicture(LobbyPicture::ChatInput, {0, 0, width, 22}, corner.x, corner.y);
}

void placeBox(HWND box, const RECT& area, uint32_t longestText) {
    editBox(box, area.left, area.top, area.right, area.bottom);
    // The limit concerns what the user types; Windows does not apply it to text that the program
    // sets.
    SendMessageA(box, EM_LIMITTEXT, longestText, 0);
}

/// A second's press on a scroll button makes it repeat every 50 ms until the mouse button is released.
void repeatScroll(ChatRing& ring, const ScrollBar& bar, int32_t shown) {
    constexpr uint32_t delay = 1000;
    HoldToRepeat& hold = bar.state->hold;
    // A click anywhere starts the timing. Which button it concerns is asked further down, when a
    // step is due.
    if (app().clicked()) {
        hold.pressTime = timeGetTime();
        hold.held = true;
    } else if (app().released()) {
        hold.pressTime = 0;
        hold.held = hold.repeating = false;
    }
    // A release sets pressTime to 0, which looks like a very long press, so held has to be tested
    // as well.
    if (millisecondsSince(hold.pressTime) > delay && hold.held)
        hold.repeating = true;
    if (!hold.repeating || !periodElapsed(hold.lastStep, repeatMs))
        return;
    if (uiButton(bar.up).pressed())
        stepUp(ring);
    if (uiButton(bar.down).pressed())
        stepDown(ring, bar, shown);
}

void runThumb(ChatRing& ring, const ScrollBar& bar, int32_t shown) {
    ScrollState& state = *bar.state;
    const POINT cursor = cursorPosition();
    const bool linesHidden = bar.visibleLines < shown;
    // Without hidden lines the thumb has no track to move along: its pixels per line would divide by zero.
    const float pixelsPerLine =
        linesHidden ? static_cast<float>(bar.travel) / static_cast<float>(shown - bar.visibleLines) : 0;
    // With 74 pixels of travel and 37 hidden lines a line is 2 pixels, so a scroll of 10 puts the
    // thumb 20 pixels below the top of its track.
    const int32_t top =
        linesHidden ? bar.track.y + static_cast<int32_t>(static_cast<float>(ring.scroll) * pixelsPerLine) : 0;
    const RECT thumb{bar.track.x, top, bar.track.x + thumbPicture.right, top + thumbPicture.bottom};
    // A drag has to start on the thumb, but then goes on wherever the cursor moves until the
    // button is released.
    if (app().clicked() && PtInRect(thumb, cursor) && linesHidden)
        state.dragging = true;
    if (state.dragging && linesHidden) {
        const int32_t moved = cursor.y - state.anchor.y;
        const auto steps = static_cast<int32_t>(static_cast<float>(moved) / pixelsPerLine);
        // stepUp stops at the first line by itself and can take all the steps at once; stepDown
        // checks its limit for a single line, so it is called once per step.
        if (moved < 0)
            stepUp(ring, -steps);
        else
            for (int32_t i = 0; i < steps; ++i)
                stepDown(ring, bar, shown);
    }
    if (app().released())
        state.dragging = false;
    // Movement is measured from frame to frame, so the anchor follows the cursor even without a
    // drag. Otherwise a new drag would begin with a jump.
    state.anchor = cursor;
    if (linesHidden)
        drawPicture(LobbyPicture::ScrollThumb, thumbPicture, bar.track.x, top);
}

void runScrollBar(ChatRing& ring, const ScrollBar& bar, int32_t shown) {
    drawButton(*theUiButtons, bar.up);
    drawButton(*theUiButtons, bar.down);
    // Runs before the thumb, so that a repeated step already shows in the thumb's place this
    // frame.
    repeatScroll(ring, bar, shown);
    runThumb(ring, bar, shown);
}

/// The typed text is a picture; a long one shows its end, where the caret is.
void drawTypedText(const ChatRing& ring, int32_t width) {
    if (!ring.chatTyping || !ring.input.texture)
        return;
    constexpr int32_t caretRoom = 8;
    const std::string_view text = ring.input.text;
    // The blinking caret is left out of the measurement; otherwise a long text would shift
    // sideways with each blink.
    const int32_t typedWidth = measureTextWidth(text.substr(0, text.size() - text.ends_with('|')));
    // A text of 400 pixels in a field of 302 hides its first 106. The upper limit keeps the
    // cut-out inside the texture.
    const int32_t hidden = std::clamp(typedWidth + caretRoom - width, 0, textTextureWidth - width);
    drawPicture(ring.input.texture, {hidden, 0, hidden + width, linePitch},
                static_cast<int32_t>(ring.input.position.x), static_cast<int32_t>(ring.input.position.y));
}

void placeMainChat(ChatRing& ring, int32_t dy) {
    ChatPlacement& placed = *chatPlacement;
    if (app().inLobby) {
        ring.position = {544, static_cast<float>(app().layoutOffsetY + dy + 711), 0};
        ring.input.position = {684, static_cast<float>(dy + 736), 0};
        // This also clears leftLobby and race, so the next departure waits its one frame again.
        placed = {.lobby = true};
    } else if (std::exchange(placed.leftLobby, true)) {
        // Reached from the second frame outside the lobby on: the first one finds leftLobby false
        // and merely sets it.
        ring.position = {15, 710, 0};
        ring.input.position = {18, 733, 0};
        placed.lobby = false;
        placed.race = true;
    }
}

void clearMessengerChat(Chat& chat) {
    clearChat(chat.messenger);
}

// Under the name that its client address gives it.
constexpr auto client_4a2cd0 = clearMessengerChat;

}  // namespace

void client_4a2c70(Chat& chat) {
    clearChat(chat.main);
}

Chat& constructChat(Chat& chat) {
    // The list gets its head node from the client's own function and starts out empty. Nothing
    // else in the chat is set here.
    constexpr ClientFunction<0x417fd0, listNode<stdStringValue>*()> listBuyHead;
    listValue<stdStringValue>& words = chat.curseWords.layout();
    words.head = listBuyHead();
    words.size = 0;
    return chat;
}

void drawChatLines(Chat& chat) {
    ChatRing& ring = chat.main;
    const bool inLobby = app().inLobby, inRace = app().inRace;
    const int32_t dy = stretch(Zone::Chat).dy;
    placeMainChat(ring, dy);
    if (inLobby)
        drawInputField(ring, {674, dy + 732}, 336);
    else
        drawInputField(ring, {9, app().layoutOffsetY + 730}, 315);
    // Counted once, before drawing, so the lines and the scroll bar work with the same number even
    // if a line finishes fading in between.
    const int32_t shown = countShown(ring);
    drawLines(ring, chatLines(), shown, inRace ? 296 : 420);
    if (inRace)
        placeBox(app().boxes.mainChatBox, {8, 729, 322, 749}, longestRaceLine);
    else
        placeBox(app().boxes.mainChatBox, {676, dy + 730, 1009, dy + 755}, longestLine);
    // Drawn after the input field so that the text lies on top of it.
    drawTypedText(ring, inRace ? 302 : 322);
    if (!inLobby)
        return;

    placeButton(ButtonId::ChatUp, 985, 625);
    // The down button moves with the stretch, and the thumb's travel grows by the same amount.
    // Unstretched, the thumb's top goes down to 680, and its 26 pixels end at 706, right where
    // this button begins.
    placeButton(ButtonId::ChatDown, 985, static_cast<float>(706 + dy));
    runScrollBar(ring,
                 {ButtonId::ChatUp, ButtonId::ChatDown, {986, 647}, dy + 33, chatLines(), 54, {0x9e9c04}},
                 shown);
}

void chatPanel(Chat& chat) {
    ChatRing& ring = chat.messenger;
    ring.position = {271, 556, 0};
    ring.input.position = {271, 579, 0};
    drawInputField(ring, {415, 580}, 339);
    const int32_t shown = countShown(ring);
    drawLines(ring, messengerChatLines, shown, 420);
    placeBox(app().boxes.chatBox, {413, 579, 753, 601}, longestLine);
    placeButton(ButtonId::ClanChatUp, 728, 432);
    placeButton(ButtonId::ClanChatDown, 728, 553);
    // The messenger has its own scroll state, so dragging one window's thumb leaves the other
    // alone. Here too the thumb's lowest place, 453 + 74 + 26, meets the down button at 553.
    runScrollBar(
        ring,
        {ButtonId::ClanChatUp, ButtonId::ClanChatDown, {729, 453}, 74, messengerChatLines, 52, {0x9e9c20}},
        shown);
}

void drawEmoticons(UiButtons& ui) {
    constexpr int32_t width = 172, height = 50, perRow = 5;
    for (int32_t i = 0; i < std::min(ui.tooltipCount, uiButtonCount); ++i) {
        if (!ui.tooltips[i].shown)
            continue;
        const auto [x, y] = ui.tooltips[i].position;
        // Tooltip i uses cell i - 1 of a sheet five cells wide: number 7 is cell 6, in the second
        // row and second column, at left 172 and top 50.
        const int32_t left = (i - 1) % perRow * width, top = (i - 1) / perRow * height;
        // Near the right or bottom edge of the 1024 by 768 screen the picture opens to the other
        // side: x 900 becomes 728.
        drawPicture(LobbyPicture::Tooltips, {left, top, left + width, top + height},
                    x > 1024 - width ? x - width : x, y > 768 - height ? y - height : y);
    }
}

void addGameChat(Rows& rows) {
    // Each address must stay with its function. The labels do not identify a row, as add_line
    // appears twice.
    addRows(rows, {
                      row(0x4a2c70, client_4a2c70, "clear_effects"),
                      row(0x4a2cd0, "55 8b ec 83 ec 08", client_4a2cd0, "reset_4a2cd0"),
                      row(0x4a2930, "55 8b ec 6a ff", loadCurseList, "load_curse_list_4a2930"),
                      row(0x4a2d30, "55 8b ec 81 ec 3c 01 00 00", addLine, "add_line"),
                      row(0x4a32e0, "55 8b ec 81 ec 80 01 00 00", addMessengerLine, "add_line"),
                      row(0x4a2830, "55 8b ec 83 ec 24", censor_word, "censor_word"),
                      row(0x4a3cf0, "55 8b ec 81 ec b0 00 00 00", hasBadWord, "has_bad_word"),
                      row(0x4a3090, "55 8b ec 81 ec 10 01 00 00", addNoticeWide, "add_notice_wide"),
                      row(0x4a5330, "55 8b ec 81 ec e0 01 00 00", chatPanel, "chat_panel_4a5330"),
                      row(0x4a3e40, "55 8b ec 81 ec 54 02 00 00", drawChatLines, "draw_chat_lines_4a3e40"),
                      row(0x40e250, "55 8b ec 81 ec b0 03 00 00", handleChatInput, "chat_input_40e250"),
                      row(0x4a1a50, "55 8b ec 81 ec 8c 00 00 00", drawEmoticons, "draw_emoticons_4a1a50"),
                  });
}

namespace supportRows {

const Row construct417f40Row = row(0x417f40, "55 8b ec 83 ec 30", constructChat, "construct_417f40");

}  // namespace supportRows

}  // namespace vantorel
