// The window's size and the renderer's settings hold for the process, so each of these tests needs
// a process of its own.

#include <SDL3/SDL_video.h>

#include <filesystem>

#include "client/host/game_folder.h"
#include "client/host/settings.h"
#include "client/platform/gl/layout.h"
#include "client/platform/gl/objects.h"
#include "client/platform/window/controls.h"
#include "client/platform/window/gamepad.h"
#include "client/platform/window/sdl_window.h"
#include "os/process.h"
#include "scene.h"
#include "support/folders.h"

namespace vantorel {
namespace {

/// Opens a 1600 x 768 window ahead of the scene's device: 288 pixels to spare on either side.
struct WideWindow {
    // The error switch goes into the environment before the window is opened, so code that reads
    // it while opening already finds it.
    WideWindow() {
        os::setEnvironment("VANTOREL_GL_ERRORS", "1");
        test::openTestWindow(1600, 768);
    }
};

// The count covers the tests left after filters, so a run of one selected test gives 1 and goes
// ahead.
bool sharesItsProcess() {
    return testing::UnitTest::GetInstance()->test_to_run_count() > 1;
}

// Bases are built in the order they are listed, so WideWindow must stay before Scene; swapped, the
// scene's device would come before the window.
class InWindow : WideWindow, public Scene {
protected:
    void SetUp() override {
        if (sharesItsProcess())
            GTEST_SKIP() << "run it alone, as ctest does";
    }

    // The request only names a file, and the present after it is what gets it written, so the
    // order matters. Each call therefore presents whatever the caller has drawn. The window
    // setting stays on for later screenshots in the process.
    DecodedImage windowPicture() {
        os::setEnvironment("VANTOREL_SHOT_WINDOW", "1");
        vantorelScreenshot((gameDir() + "shot.png").c_str());
        device->Present();
        DecodedImage picture;
        EXPECT_TRUE(decodeImage(readGameFile("shot.png").value(), picture));
        return picture;
    }

    // A change of width counts only from the next present, hence the present here before anything
    // is drawn or measured.
    void goWide() {
        vantorelSetWideScene(true);
        device->Present();
    }

    // Measures in pixels of the rendered frame, not of the window, and wipes what was drawn
    // before.
    RECT placeOf(const RECT& area) {
        clear();
        fill(area, 0xffffffff);
        return drawnArea(frame());
    }
};

TEST(Layout, FollowsTheWindow) {
    const struct {
        gl::Size window;
        bool wide;
        // The first limit works as a percentage of 1024 x 768: 50 gives 512 x 384 even in a 2560 x
        // 1440 window. The second is a factor that replaces the window's own scale: in 800 x 600,
        // 0.1 ends at 256 x 192 and 9 at 4096 x 3072.
        gl::ScaleLimits limits;
        // The height stays 768, so 1920 x 1080 gives 768 * 1920 / 1080 = 1365. Results are held
        // between 1024 and 2560: 200 x 900 would give 170, and 6000 x 1500 would give 3072.
        int32_t uiWidth;
        gl::Size render;
    } cases[] = {
        {{1920, 1080}, true, {}, 1365, {1920, 1080}},     {{1920, 1080}, false, {}, 1024, {1440, 1080}},
        {{800, 600}, true, {}, 1024, {800, 600}},         {{200, 900}, true, {}, 1024, {512, 384}},
        {{2560, 1440}, false, {50}, 1024, {512, 384}},    {{6000, 1500}, true, {}, 2560, {4096, 1229}},
        {{800, 600}, false, {0, 0.1f}, 1024, {256, 192}}, {{800, 600}, false, {0, 9.0f}, 1024, {4096, 3072}},
    };
    for (const auto& [window, wide, limits, uiWidth, render] : cases) {
        const gl::FrameLayout layout = gl::layoutFor(window, wide, limits);
        EXPECT_EQ(layout.uiWidth, uiWidth) << window.width << " x " << window.height;
        EXPECT_EQ(layout.renderSize, render) << window.width << " x " << window.height;
    }
}

TEST_F(InWindow, ThePictureIsUprightBetweenBarsOfItsOwnDimmedColours) {
    clear(0xff0000c8);
    fill({0, 0, 1024, 384}, 0xffc80000);
    const DecodedImage image = windowPicture();
    ASSERT_EQ(image.width, 1600);
    // The picture fills columns 288 to 1311. Red at row 383 and blue at 384 would change places if
    // the image were upside down.
    EXPECT_THAT(image.at(288, 383), IsAbout(0xc80000));
    EXPECT_THAT(image.at(1311, 384), IsAbout(0x0000c8));
    // Columns 287 and 1312 are the first outside the picture. The bars keep its colours at 45
    // percent: 0xc8 is 200 and 0x5a is 90.
    EXPECT_THAT(image.at(287, 10), IsAbout(0x5a0000));
    EXPECT_THAT(image.at(1312, 700), IsAbout(0x00005a));
    EXPECT_EQ(vantorelWindowToGame(800, 384), (POINT{512, 384}));
    // 287.5 - 288 is -0.5 and goes down to -1; cut towards zero, it would count as the picture's
    // column 0.
    EXPECT_EQ(vantorelWindowToGame(287.5f, 0), (POINT{-1, 0}));
}

TEST_F(InWindow, ALimitedRenderScaleIsStretchedToTheWindow) {
    writeSetting("Client", "max_render_scale", "50");
    // Coloured bars would count as drawn and widen the area measured in the window.
    writeSetting("Client", "backdrop", "0");
    // The picture is dropped; only the present matters, which comes between the new settings and
    // the first measurement.
    windowPicture();
    EXPECT_EQ(placeOf({100, 200, 300, 400}), (RECT{50, 100, 150, 200}));
    EXPECT_EQ(frame().width, 512u);
    // The halved area 50 to 150 doubles back to 100 to 300, and 288 more makes 388 to 588.
    // Filtering adds one pixel on each side.
    EXPECT_EQ(drawnArea(windowPicture()), (RECT{387, 199, 589, 401})) << "with a filtered pixel all round";
}

TEST_F(InWindow, AWideFrameKeepsTheSceneInShapeAndMovesTheHudOut) {
    goWide();
    ASSERT_EQ(vantorelUiWidth(), 1600);
    clear();
    device->SetRenderState(D3DRS_LIGHTING, false);
    wall(0.4995f, 0.5f);
    // The wall keeps its size of 511 x 383 and only moves by the 288 pixels gained on the left.
    EXPECT_EQ(drawnArea(frame()), (RECT{257 + 288, 193, 768 + 288, 576}));

    EXPECT_EQ(placeOf({0, 0, 1024, 768}), (RECT{0, 0, 1600, 768})) << "a fade covers everything";
    EXPECT_EQ(placeOf({10, 10, 110, 20}).left, 298);
    vantorelHudAnchors(true);
    // With anchors on, the left group keeps its 10, the middle one moves by 288 (500 to 788) and
    // the right one by 576 (900 to 1476).
    EXPECT_EQ(placeOf({10, 10, 110, 20}).left, 10);
    EXPECT_EQ(placeOf({500, 10, 600, 20}).left, 788);
    EXPECT_EQ(placeOf({900, 10, 1000, 20}).left, 1476);

    // An indexed draw is placed by all the vertices it says it uses, not only those its indices name: here
    // a quad on the left among vertices that reach the right, which together are centred.
    const struct {
        // Direct3D 9 puts pixel centres at whole numbers, so an edge at 9.5 makes column 10 the
        // first one drawn.
        Vec4 position;
        D3DCOLOR colour;
    } corners[] = {{{9.5f, 9.5f, 0, 1}, 0xffffffff},   {{109.5f, 9.5f, 0, 1}, 0xffffffff},
                   {{9.5f, 19.5f, 0, 1}, 0xffffffff},  {{109.5f, 19.5f, 0, 1}, 0xffffffff},
                   {{999.5f, 9.5f, 0, 1}, 0xffffffff}, {{999.5f, 19.5f, 0, 1}, 0xffffffff}};
    const uint16_t leftQuad[] = {0, 1, 2, 2, 1, 3};
    clear();
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    // Six vertices span 9.5 to 999.5 and are placed as centred, at 10 + 288. The call below states
    // four, which span the left part only, so the same quad stays at 10.
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 6, 2, leftQuad, D3DFMT_INDEX16, corners,
                                   sizeof corners[0]);
    EXPECT_EQ(drawnArea(frame()).left, 298);
    clear();
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, leftQuad, D3DFMT_INDEX16, corners,
                                   sizeof corners[0]);
    EXPECT_EQ(drawnArea(frame()).left, 10);

    // A text that starts in the left third but is centred stays in one piece.
    ComPtr<ID3DXFont> font;
    D3DXFONT_DESCA desc{};
    desc.Height = 20;
    D3DXCreateFontIndirectA(device, desc, font);
    clear();
    font->draw(std::string(40, 'H'), {252, 0, 1000, 50}, 0, 0xffffffff);
    // Less the offset of 288, the text covers 253 to 770, which is centred about 512.
    EXPECT_EQ(drawnArea(frame()), (RECT{541, 3, 1058, 16}));
}

TEST_F(InWindow, GroupsScaleAndMoveScreenDrawing) {
    vantorelHudGroup(2, 100, 100, 5.25f, 0.25f);
    // Distances from the point (100, 100) are doubled, then the offset is added: left is 100 + 10
    // * 2 + 5.25 = 125.25, drawn from 125.
    EXPECT_EQ(placeOf({110, 110, 120, 130}), (RECT{125, 120, 145, 160}));
    vantorelHudGroup(1, 0, 0, 0, 0);

    vantorelSetUiWide(true);
    vantorelUiGroup(1, -288, 30, {});
    EXPECT_EQ(vantorelUiGroupGet().offsetX, 0) << "the frame is wide only from the next present on";
    device->Present();
    EXPECT_EQ(vantorelUiGroupGet().offsetX, -288);
    // The centred place is 288, and the group's -288 brings it back to the window's edge; 30 moves
    // it down.
    EXPECT_EQ(placeOf({0, 0, 50, 50}), (RECT{0, 30, 50, 80}));
    device->Present();
    EXPECT_EQ(vantorelWindowToGame(0, 0), (POINT{-288, 0}));
}

TEST_F(InWindow, TouchButtonsLieOverThePicture) {
    writeSetting("Client", "touch_controls", "on");
    writeSetting("Client", "backdrop", "0");
    vantorelSetWideScene(true);
    TouchButtonView buttons[maxTouchButtons];
    // The count is needed above zero, or the loop below would pass without looking at a button.
    const int32_t count = vantorelTouchButtons(buttons, maxTouchButtons);
    ASSERT_GT(count, 0);

    const DecodedImage image = windowPicture();
    for (const TouchButtonView& button : std::span(buttons, count)) {
        // Offsets are in radii from the button's centre, so the same points suit buttons of each
        // size.
        const auto at = [&](float x, float y) {
            return image.at(static_cast<int32_t>(button.x + x * button.radius),
                            static_cast<int32_t>(button.y + y * button.radius));
        };
        EXPECT_THAT(at(0, 0.93f), IsAbout(0xbfbfbf)) << "the ring";
        EXPECT_THAT(at(0, -0.7f), IsAbout(0x04070d)) << "the fill";
        if (button.icon == TouchIcon::Left) {
            // Light on the left and fill on the right tells the icon from its mirror image.
            EXPECT_THAT(at(-0.4f, 0), IsAbout(0xf2f2f2));
            EXPECT_THAT(at(0.4f, 0), IsAbout(0x04070d));
        }
        if (button.label) {
            const auto middle =
                RECT::at(static_cast<int32_t>(button.x) - 12, static_cast<int32_t>(button.y) - 6, 24, 12);
            // The label is looked for against the button's own fill, taken above the text.
            EXPECT_GT(test::countDrawn(image, middle, at(0, -0.7f)), 10) << button.label;
        }
    }
}

TEST_F(InWindow, ScreenshotsHoldTheFrameWithThePadCursorAndSayWhenNotWritten) {
    clear(0xff102030);
    window::placePadCursor({100, 50});
    vantorelScreenshot((gameDir() + "new/folder/shot.ppm").c_str());
    device->Present();
    const std::string file = test::textOf(gameDir() + "new/folder/shot.ppm");
    EXPECT_THAT(file, testing::StartsWith("P6\n1024 768\n255\n\x10\x20\x30"));
    // The header is 3 + 9 + 4 = 16 bytes, followed by three bytes a pixel.
    EXPECT_EQ(file.size(), 16 + 1024 * 768 * 3u);
    EXPECT_THAT(pixel(100, 50), IsAbout(0));
    EXPECT_THAT(pixel(103, 60), IsAbout(0xffffff));

    const size_t before = test::logText().size();
    // On Linux this device opens normally but fails each write as if the disk were full, which
    // reaches the write error and not the open error.
    vantorelScreenshot("/dev/full");
    device->Present();
    EXPECT_THAT(test::logText().substr(before),
                testing::HasSubstr("graphics: screenshot /dev/full not written"));
}

TEST_F(InWindow, APresentedFrameIsInTheWindowBeforeTheNextOneIsDrawn) {
    clear(0xffc80000);
    device->Present();
    // The next frame's colour is drawn before the window is read, so a window filled too late
    // would show blue.
    clear(0xff0000c8);
    const gl::Size window = gl::shown.windowSize;
    EXPECT_THAT(gl::readPixels(0, window).at(window.width / 2, window.height / 2), IsAbout(0xc80000));
    device->Present();
    EXPECT_THAT(windowPicture().at(800, 384), IsAbout(0x0000c8));
}

TEST_F(InWindow, AFrameSeriesWaitsForItsStartAndStopsAtItsCount) {
    const test::TemporaryFolder folder;
    os::setEnvironment("VANTOREL_SHOT_ALL", folder.path());
    os::setEnvironment("VANTOREL_SHOT_ALL_COUNT", "2");
    device->Present();
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    vantorelShotAllStart();
    for (int i = 0; i < 3; ++i)
        device->Present();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are compared without one.
    EXPECT_THAT(names, testing::UnorderedElementsAre(testing::StartsWith("frame_000_"),
                                                     testing::StartsWith("frame_001_")));
}

TEST_F(InWindow, ALongLoadShowsTheLastFrameAgainInAResizedWindow) {
    device->Present();
    SDL_SetWindowSize(vantorelSdlWindow(), 512, 384);
    vantorelWait(210);
    ComPtr<IDirect3DTexture9> texture;
    // No present follows the resize, so the load call itself has to show the frame. The file need
    // not exist, and the result is ignored.
    D3DXCreateTextureFromFileA(device, "missing.png", texture);
    // 512 x 384 is half of 1024 x 768 with no bars, so points double.
    EXPECT_EQ(vantorelWindowToGame(100, 50), (POINT{200, 100}));
}

TEST(NoGraphics, TheGameRunsOnWithoutDrawing) {
    if (sharesItsProcess())
        GTEST_SKIP() << "run it alone, as ctest does";
    // This must be set before the device is made, and no window is opened here.
    os::setEnvironment("VANTOREL_GRAPHICS", "null");
    const auto device = test::makeTestDevice();
    EXPECT_EQ(device->Present(), S_OK);
    EXPECT_THAT(test::logText(), testing::HasSubstr("graphics: none (VANTOREL_GRAPHICS=null)"));
    EXPECT_EQ(vantorelTextOversample(), 1);
    // Without graphics a point is passed on unscaled and cut towards zero: -3.2 gives -3, not -4.
    EXPECT_EQ(vantorelWindowToGame(10.7f, -3.2f), (POINT{10, -3}));
}

}  // namespace
}  // namespace vantorel
