/*
 * Draws the picture buttons and takes their input in the same pass. addPicture fills a button and
 * loads its strip of four frames; drawButton then finds the cursor, lets takeInput update state,
 * sound, tooltip and command, and draws the frame for the new state. Which button was last
 * hovered, and for how long, is kept in globals shared by the buttons, so one tooltip timer serves
 * them all. Number strips and text widths are handled separately at the end.
 */
#include "client/engine/ui/buttons.h"

#include "client/engine/assets/textures.h"
#include "client/engine/audio/sound.h"
#include "client/engine/ui/rows.h"
#include "client/engine/ui/touch_targets.h"
#include "client/host/system.h"
#include "client/platform/d3d/gdi.h"
#include "client/platform/window/controls.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/trace.h"
#include "client/state/popups.h"

#include "client/state/racers.h"
#include "client/state/shell_globals.h"

#include <algorithm>
#include <cstdio>

namespace vantorel {
namespace {

constexpr int32_t framesPerButton = 4;
constexpr int32_t tooltipDelay = 30;  ///< Frames.

constexpr Global<ButtonId> lastHovered{0x9e5664};
constexpr Global<int32_t> hoverFrames{0x9e9bd8};
constexpr Global<bool> tooltipArmed{0x9e9bd4};
constexpr Global<bool> holdSoundAlive{0x9e5661};
constexpr Global<bool> clickSoundAlive{0x9e5662};

constexpr Import<0x6b6044, decltype(CreateFontIndirectW)> createFontIndirect;
constexpr Import<0x6b6048, decltype(SelectObject)> selectObject;
constexpr Import<0x6b604c, decltype(GetTextExtentPoint32A)> getTextExtentPoint;
constexpr Import<0x6b6050, decltype(DeleteObject)> deleteObject;
constexpr Import<0x6b63dc, decltype(GetDC)> getDc;
constexpr Import<0x6b644c, decltype(ReleaseDC)> releaseDc;
constexpr Import<0x6b63c4, decltype(PtInRect)> ptInRect;
constexpr Import<0x6b63cc, decltype(GetCursorPos)> getCursorPos;
constexpr Import<0x6b6454, decltype(ScreenToClient)> screenToClient;

// Shared by the buttons: isHit notes their areas here and asks it about touches that miss.
TouchTargets touchTargets;

// Answers the corner (0, 0) in place of a cursor when buttons do not read it, or when an open
// popup covers a button of another layer. That counts as a miss for a button whose area does not
// contain the corner.
POINT cursorSeenBy(const UiButton& button) {
    POINT cursor{};
    if (app().buttonsReadCursor) {
        getCursorPos(cursor);
        screenToClient(*mainWindow, cursor);
    }
    const bool covered = popups().anyOpen && button.layer != ButtonLayer::Popup;
    return covered ? POINT{} : cursor;
}

bool isHit(const UiButton& button, ButtonId id, POINT cursor) {
    const Vec3 at = button.position;
    const RECT area{int32_t(at.x), int32_t(at.y), int32_t(at.x + float(button.width)),
                    int32_t(at.y + float(button.height))};
    const auto index = static_cast<size_t>(id);
    const uint32_t now = timeGetTime();
    // Noted before the test, so the area is known to touchTargets on a miss as well.
    touchTargets.note(index, area, now);
    // PtInRect leaves out the right and bottom edges: at x 10 with width 50, 59 is a hit and 60 is
    // not. A hit also needs the window to be active, by either route.
    if (ptInRect(area, cursor))
        return *windowActive;
    return vantorelFingerInput() && touchTargets.claims(index, area, cursor, now) && *windowActive;
}

/// A sound on arrival, and the tooltip after a while.
void hover(UiButtons& ui, ButtonId id, POINT cursor) {
    const UiButton& button = ui[id];
    ui.anyHovered = true;
    // Arrival is a change of lastHovered. It restarts the timer at 0, and the following frames
    // compare before they count, so the tooltip shows on the 32nd hovered frame. The armed flag is
    // cleared by then, which keeps the tooltip where the cursor was at that moment.
    if (std::exchange(*lastHovered, id) != id) {
        const auto alive = button.behaviour == ButtonBehaviour::Hold ? holdSoundAlive : clickSoundAlive;
        playPlainSound("WAV/buttonOver.wav", alive.get());
        *tooltipArmed = true;
        *hoverFrames = 0;
    } else if ((*hoverFrames)++ >= tooltipDelay && std::exchange(*tooltipArmed, false) &&
               button.tooltip != 0) {
        ui.tooltips[button.tooltip].shown = true;
        ui.tooltips[button.tooltip].position = cursor;
    }
}

// The state is worked out afresh on every call, so the button springs back when the mouse is let
// go. The command hangs on clicked(), not on the button being held, so holding does not by itself
// repeat it.
void followHoldButton(UiButtons& ui, ButtonId id, bool hit) {
    const bool held = hit && app().leftButton == MouseEvent::Pressed;
    ui[id].state = held ? ButtonState::Pressed : hit ? ButtonState::Hover : ButtonState::Normal;
    if (hit && app().clicked()) {
        client::uiCommand(ui, id);
        traceConsole("%d번 버튼 이벤트 발생 \n", static_cast<int32_t>(id));
    }
}

void followClickButton(UiButtons& ui, ButtonId id, bool hit) {
    UiButton& button = ui[id];
    if (hit && app().clicked()) {
        // Set before the command runs, so that a state chosen by the command is not overwritten
        // here.
        button.state = ButtonState::Pressed;
        client::uiCommand(ui, id);
    } else if (!button.pressed()) {
        // A button that is pressed() is not touched, so it stays down until other code resets its
        // state.
        button.state = hit ? ButtonState::Hover : ButtonState::Normal;
    }
}

void takeInput(UiButtons& ui, ButtonId id, POINT cursor) {
    UiButton& button = ui[id];
    // Stands before the behaviour test, so popup buttons that take no input fade with their popup
    // too.
    if (button.layer == ButtonLayer::Popup && popups().current >= 0)
        button.alpha = popups().currentSlot().alpha;
    if (button.behaviour != ButtonBehaviour::Hold && button.behaviour != ButtonBehaviour::Click)
        return;

    const bool hit = isHit(button, id, cursor);
    if (hit)
        hover(ui, id, cursor);
    else
        ui.tooltips[button.tooltip].shown = false;

    if (button.behaviour == ButtonBehaviour::Hold)
        followHoldButton(ui, id, hit);
    else
        followClickButton(ui, id, hit);
}

// Cell 0 is for buttons that cannot be clicked and for states outside the strip; the others use
// cells 1 to 3. A state of value 1 gives cell 2, while a value of 3 would give 4 and falls back to
// 0.
int32_t frameOf(const UiButton& button) {
    const auto frame = static_cast<int32_t>(button.state) + 1;
    return button.clickable && frame > 0 && frame < framesPerButton ? frame : 0;
}

}  // namespace

/// The path is formatted once more, as its own format, with the letter as the only argument. A result
/// longer than the client's 256-byte buffer would run past it: such a path is left as it is.
std::string localisedPath(std::string_view path) {
    // A string_view need not end in a terminator, so the format is copied first. It may hold one
    // character conversion at most, as there is a single argument.
    const std::string format(path);
    const char letter = languageLetter(app().language);
    char result[256];
    // Measures without writing. A length of 255 still fits with its terminator; 256 does not.
    const int length = std::snprintf(nullptr, 0, format.c_str(), letter);
    if (length < 0 || length >= static_cast<int>(sizeof result))
        return format;
    crt::sprintf(result, format.c_str(), letter);
    return result;
}

void addPicture(UiButtons& ui, ButtonId id, ButtonBehaviour behaviour, ButtonLayer layer, Vec3 position,
                int32_t width, int32_t height, int32_t tooltip, const char* path) {
    const std::string localised = localisedPath(path);
    const auto offset = static_cast<float>(app().layoutOffsetY);
    UiButton& button = ui[id];
    button.inUse = button.clickable = true;
    button.state = ButtonState::Normal;
    button.behaviour = behaviour;
    button.layer = layer;
    // The one layout offset moves the button both across and down.
    button.position = position + Vec3{offset, offset, 0};
    button.width = width;
    button.height = height;
    button.tooltip = tooltip;
    button.alpha = 255;

    // width is that of a single frame: a button 50 wide loads a texture 200 wide. With no filter
    // the picture is not scaled to fit, so the strip should have just that size.
    const TextureOptions options{.width = uint32_t(width * framesPerButton),
                                 .height = uint32_t(height),
                                 .mipLevels = 1,
                                 .filter = D3DX_FILTER_NONE};
    loadTextureOrSay(localised.c_str(), options, ui.texture(id));
}

void drawButton(UiButtons& ui, ButtonId id) {
    const UiButton& button = ui[id];
    const POINT cursor = cursorSeenBy(button);
    if (!button.inUse)
        return;
    // Input comes before drawing, and button refers to the same entry that takeInput changes, so a
    // hover or click shows in this very frame.
    if (button.clickable)
        takeInput(ui, id, cursor);

    // A button with words of its own gets the picture without lettering, and the words are drawn
    // over it once the sprite batch has ended.
    const char* words = client::buttonWords(id);
    IDirect3DTexture9* picture = words ? client::wordlessButton(ui.texture(id)) : ui.texture(id).get();
    const RECT source = RECT::at(frameOf(button) * button.width, 0, button.width, button.height);
    Sprite9->Begin(D3DXSPRITE_ALPHABLEND);
    const Vec3 centre{};
    Sprite9->Draw(picture, &source, &centre, &button.position, whiteWithAlpha(button.alpha));
    Sprite9->End();
    if (words)
        client::drawButtonWords(words, button.position.x, button.position.y, float(button.width),
                                float(button.height), button.alpha);
}

// Draws right-aligned in five cells, the last at x + 4 * digitWidth; a sixth digit would land to
// the left of x. Negative values are drawn as 0.
void drawNumberDigits(const void*, IDirect3DTexture9* strip, int32_t value, float x, float y, float z,
                      int32_t digitWidth, int32_t height, D3DCOLOR colour) {
    constexpr int32_t lastCell = 4;
    value = std::max(value, 0);
    const Vec3 centre{};
    Sprite9->Begin(D3DXSPRITE_ALPHABLEND);
    int32_t fromRight = 0;
    // The test comes last so that 0 still draws one digit.
    do {
        // The strip runs from 1 to 9 and then 0. For 305 with cells 10 wide and x at 100, 5 comes
        // from cell 4 and goes to 140, 0 from cell 9 to 130, and 3 from cell 2 to 120.
        const RECT source = RECT::at((value % 10 + 9) % 10 * digitWidth, 0, digitWidth, height);
        const Vec3 position{x + float((lastCell - fromRight) * digitWidth), y, z};
        Sprite9->Draw(strip, &source, &centre, &position, colour);
        ++fromRight;
        value /= 10;
    } while (value > 0);
    Sprite9->End();
}

// Builds a GDI font from the description of theFont and measures with that. The length is counted
// in bytes, as the ANSI call expects.
int32_t measureTextWidth(const char* text) {
    D3DXFONT_DESCW description{};
    theFont->GetDescW(description);
    LOGFONTW font{};
    font.lfHeight = description.Height;
    font.lfWidth = static_cast<int32_t>(description.Width);
    font.lfWeight = static_cast<int32_t>(description.Weight);
    font.lfItalic = static_cast<uint8_t>(description.Italic);
    font.lfCharSet = description.CharSet;
    font.lfQuality = description.Quality;
    font.lfPitchAndFamily = description.PitchAndFamily;
    std::ranges::copy(description.FaceName, font.lfFaceName);
    const HGDIOBJ measuring = createFontIndirect(font);
    const HDC context = getDc(*mainWindow);
    const HGDIOBJ previous = selectObject(context, measuring);
    SIZE extent{};
    getTextExtentPoint(context, text, static_cast<int32_t>(crt::strlen(text)), extent);
    // The old font goes back first, because GDI does not delete a font that is still selected into
    // a context.
    selectObject(context, previous);
    deleteObject(measuring);
    releaseDc(*mainWindow, context);
    return extent.cx;
}

void describeButtons(ImageBuilder& image) {
    // No button has the id -1, so the first hover counts as an arrival, even on button 0.
    image.set(lastHovered, ButtonId{-1});
    image.set(holdSoundAlive, true);
    image.set(clickSoundAlive, true);
}

}  // namespace vantorel
