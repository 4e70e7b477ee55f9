/*
 * Draws text, a panel and edit boxes on a device and judges them by counting drawn pixels in the
 * captured frame. SetUp keeps an order: settings, main window, then the device, which it clears so
 * that each test starts on a black picture.
 */
#include "client/engine/render/start_up.h"
#include "client/game/shell/app_settings.h"
#include "client/game/shell/main_window.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/state/shell_globals.h"
#include "support/graphics.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

constexpr D3DCOLOR red = 0xffff0000, green = 0xff00ff00, blue = 0xff0000ff;

class Toolkit : public testing::Test {
protected:
    void SetUp() override {
        appSettings(app());
        ASSERT_TRUE(createMainWindow());
        initD3d();
        theDevice->Clear({}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1);
    }

    static int drawn(const RECT& area) { return test::countDrawn(test::captureFrame(theDevice.get()), area); }
};

TEST_F(Toolkit, TextLiesWhereItsAlignmentSays) {
    const auto width = static_cast<int32_t>(textWidth("Overtake", 30));
    for (TextAlign align : {TextAlign::Left, TextAlign::Centre, TextAlign::Right}) {
        // Needs Left, Centre and Right to be 0, 1 and 2: a text 120 wide starts at 500, 440 or
        // 380, each alignment in its own band 100 high.
        const int32_t top = 100 * int32_t(align), left = 500 - width * int32_t(align) / 2;
        drawText("Overtake", 500, float(top), 30, align);
        const int inside = drawn({left - 1, top, left + width + 2, top + 30});
        EXPECT_GT(inside, 500);
        // Equal counts mean that no pixel of the band lies outside the text's own box.
        EXPECT_EQ(inside, drawn({0, top, 1024, top + 100}));
    }
}

TEST_F(Toolkit, APanelGrowsAtItsSplitAndKeepsItsEdges) {
    std::vector<D3DCOLOR> pixels(16 * 16, green);
    pixels.front() = red;
    pixels.back() = blue;
    // The added size goes in at the split, giving 16 + 100 by 16 + 50. The red and blue corners
    // must not stretch, so just two pixels differ from green.
    drawPanel(test::makeTexture(theDevice.get(), 16, pixels), {0, 0, 16, 16}, 8, 8, {100, 50});
    const DecodedImage frame = test::captureFrame(theDevice.get());
    EXPECT_EQ(test::countDrawn(frame, {0, 0, 200, 200}), 116 * 66);
    EXPECT_EQ(test::countDrawn(frame, {0, 0, 116, 66}, {0, 255, 0, 255}), 2);
}

TEST_F(Toolkit, AnEditBoxCutsTextThatOutgrowsItBetweenCharacters) {
    const HWND box = app().boxes.mailTextBox;
    SetWindowTextA(box, "wide enoughäöü");
    SetFocus(box);
    editBox(box, 0, 0, 300, 24);
    EXPECT_EQ(GetFocus(), box);
    EXPECT_GT(drawn({0, 0, 300, 24}), 100);

    // At 80 wide the text ends before the first umlaut, and the focus goes back to the main
    // window.
    editBox(box, 0, 0, 80, 24);
    EXPECT_EQ(windowText(box), "wide enough");
    EXPECT_EQ(GetFocus(), *mainWindow);
}

}  // namespace
}  // namespace vantorel
