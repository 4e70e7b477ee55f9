/*
 * Simulates the mouse over the lobby's friend window and checks scrolling, selection and button
 * repeat. The tests fill the friend table with numbered names, move the pointer or the left
 * button, draw the window and then read the scroll value, the edit box text or the number of
 * pixels drawn in an area. Input takes effect while the window is drawn, so a frame has to follow
 * an input change before its result is checked.
 */
#include "../lobby/lobby_fixture.h"
#include "client/game/community/friend_window.h"

namespace vantorel::test {
namespace {

constexpr POINT origin{100, 100};

void drawWindow(Lobby& lobby) {
    drawFriendList(lobby, origin.x, origin.y);
}

/// A point inside visible row `row`.
constexpr POINT onRow(int32_t row) {
    // Rows are 21 pixels apart, and 246 is the middle of a highlight that runs from 238 to 254.
    // Row 2 gives {160, 388}.
    return {origin.x + 60, origin.y + 246 + 21 * row};
}

/// The right end of row `row`'s highlight, where neither the grade icon nor a short name reaches.
constexpr RECT highlightEnd(int32_t row) {
    return {origin.x + 150, origin.y + 238 + 21 * row, origin.x + 168, origin.y + 254 + 21 * row};
}

class FriendWindow : public InLobby {
protected:
    void SetUp() override {
        InLobby::SetUp();
        app().netMode = false;
    }

    static void fill(int32_t count) {
        for (int32_t n = 0; n < count; ++n) {
            FriendLine& line = lobby().friendLines[n];
            line.inUse = true;
            line.name = "Friend" + std::to_string(n);
        }
        lobby().friendList.count = count;
    }

    static std::string editText() {
        char text[64] = {};
        GetWindowTextA(app().boxes.friendListBox, text, sizeof text);
        return text;
    }
};

TEST_F(FriendWindow, AScrollPastTheEndShowsTheLastSixAndAClickPicksTheNameItShows) {
    fill(10);
    // Ten friends in six visible rows allow a scroll of 10 - 6 = 4 at most. The 7 is pulled back
    // to 4, so row 0 shows Friend4.
    lobby().friendWindowScroll = 7;
    click(drawWindow, onRow(0));
    EXPECT_EQ(lobby().friendWindowScroll, 4);
    EXPECT_EQ(editText(), "Friend4");

    // Takes the pointer off the window, so a highlight seen now cannot come from hovering.
    moveTo({5, 5});
    frame(drawWindow);
    EXPECT_GT(drawn(highlightEnd(0)), 0) << "the clicked line stays selected";
    EXPECT_EQ(drawn(highlightEnd(1)), 0);
}

TEST_F(FriendWindow, WhileAFriendIsDraggedAClickSelectsWithoutTakingTheName) {
    fill(3);
    SetWindowTextA(app().boxes.friendListBox, "Typed");
    // With this flag set, the press selects the line and clears the flag, but the edit box keeps
    // its text.
    lobby().friendList.menuOpen = true;
    moveTo(onRow(2));
    setLeftButton(true);
    frame(drawWindow);
    EXPECT_EQ(editText(), "Typed");
    EXPECT_FALSE(lobby().friendList.menuOpen);

    setLeftButton(false);
    moveTo({5, 5});
    frame(drawWindow);
    EXPECT_GT(drawn(highlightEnd(2)), 0);
    EXPECT_EQ(drawn(highlightEnd(0)), 0);
    // Three friends fit in the six rows, so there is nothing to scroll.
    EXPECT_EQ(drawn({origin.x + 173, origin.y + 261, origin.x + 193, origin.y + 287}), 0) << "no thumb";
}

TEST_F(FriendWindow, TheThumbScrollsByWholeLinesOfItsTravel) {
    fill(26);  // 54 pixels over 20 lines: 2.7 a line
    moveTo({origin.x + 180, origin.y + 270});
    frame(drawWindow);
    setLeftButton(true);
    frame(drawWindow);
    // Six pixels from the press at 270 are 6 / 2.7 = 2.2 lines, cut to 2.
    moveTo({origin.x + 180, origin.y + 276});
    frame(drawWindow);
    EXPECT_EQ(lobby().friendWindowScroll, 2);

    // Travel is measured from the previous frame and the remainder is dropped: 2 / 2.7 is less
    // than one line, seven times over.
    for (int32_t y = 278; y <= 290; y += 2) {
        moveTo({origin.x + 180, origin.y + y});
        frame(drawWindow);
    }
    EXPECT_EQ(lobby().friendWindowScroll, 2) << "two pixels a frame never make a line";

    moveTo({origin.x + 180, origin.y + 280});
    frame(drawWindow);
    frame(drawWindow);
    EXPECT_EQ(lobby().friendWindowScroll, 0) << "three lines up from the second, kept in range";
    setLeftButton(false);
    frame(drawWindow);
    moveTo({origin.x + 180, origin.y + 300});
    frame(drawWindow);
    EXPECT_EQ(lobby().friendWindowScroll, 0) << "let go";
}

TEST_F(FriendWindow, HoldingTheDownButtonRepeatsAfterASecondEveryFiftyOneMilliseconds) {
    fill(40);
    moveTo({origin.x + 180, origin.y + 350});
    frame(drawWindow);
    setLeftButton(true);
    frame(drawWindow);
    const int32_t afterPress = lobby().friendWindowScroll;
    // Both limits are exclusive: exactly 1000 ms after the press nothing moves and 1001 does, then
    // 50 ms is too short and 51 is enough.
    wait(1000);
    frame(drawWindow);
    EXPECT_EQ(lobby().friendWindowScroll, afterPress) << "not yet repeating";
    wait(1);
    frame(drawWindow);
    EXPECT_EQ(lobby().friendWindowScroll, afterPress + 1);
    wait(50);
    frame(drawWindow);
    EXPECT_EQ(lobby().friendWindowScroll, afterPress + 1);
    wait(1);
    frame(drawWindow);
    EXPECT_EQ(lobby().friendWindowScroll, afterPress + 2);
    setLeftButton(false);
    frame(drawWindow);
    const int32_t afterRelease = lobby().friendWindowScroll;
    wait(200);
    frame(drawWindow);
    EXPECT_EQ(lobby().friendWindowScroll, afterRelease);
    EXPECT_EQ(afterRelease, 1 + 2) << "one line for the click, two repeated";
}

}  // namespace
}  // namespace vantorel::test
