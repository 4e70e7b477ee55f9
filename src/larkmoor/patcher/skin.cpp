#include "larkmoor/patcher/skin.h"

#include "dialog/text.h"
#include "os/text.h"

namespace vantorel::larkmoor {
namespace {

using namespace dialog;

constexpr Colour ground{11, 20, 51};
constexpr Point leftBorder{0, 40}, rightBorder{514, 40}, bottomPanel{0, 270}, panelArt{12, 275};
constexpr Rect loginButton{390, 364, 511, 393};
constexpr Rect closeButton{505, 2, 527, 24};
constexpr Rect registerButton{20, 310, 141, 339};
constexpr Rect lostCredentialsLink{243, 342, 383, 354};
/// The link's bitmap is wider in every language but English.
constexpr Point wideLink{203, 342};
constexpr Rect rememberBox{377, 320, 390, 332};
constexpr Rect fullScreenBox{264, 369, 276, 381};
constexpr Rect progressBar = Rect::at({35, 331}, 460, 10);
// The display fields of the dialog's template, in pixels.
constexpr Rect statusLine = Rect::at({102, 286}, 140, 21);
constexpr Rect fileLine = Rect::at({97, 307}, 224, 21);
constexpr Rect countLine = Rect::at({383, 288}, 114, 21);

constexpr std::pair<Area, Rect> areas[] = {
    {Area::login, loginButton},
    {Area::close, closeButton},
    {Area::registration, registerButton},
    {Area::lostCredentials, lostCredentialsLink},
    {Area::rememberPassword, rememberBox},
    {Area::fullScreen, fullScreenBox},
};

constexpr TextStyle lineStyle{.font{12}, .overflow = Overflow::endEllipsis};
constexpr TextStyle countStyle{.font{12}, .align = Align::right};

/// Null for a language that has no bitmaps.
const skin_row* skinOf(int32_t language) {
    return language >= 1 && language <= std::ssize(skin_table) ? &skin_table[language - 1] : nullptr;
}

}  // namespace

Area areaAt(Point point) {
    for (const auto& [area, place] : areas)
        if (place.contains(point))
            return area;
    return Area::none;
}

int progressBarWidth(const DialogState& state) {
    if (state.progress.total == 0 || state.patchingFinished)
        return 0;
    return int(double(progressBar.width()) / state.progress.total * state.progress.done);
}

void Skin::paint(Picture& target, const DialogState& state) {
    target.fill(target.bounds(), ground);
    target.draw(picture(skin::topBar), {0, 0});
    target.draw(picture(skin::leftBorder), leftBorder);
    target.draw(picture(skin::rightBorder), rightBorder);
    if (!state.loggedIn)
        target.draw(picture(!state.polled                ? skin::closeInitial
                            : state.hover == Area::close ? skin::closeHover
                                                         : skin::closeNormal),
                    closeButton.corner());
    if (const skin_row* ids = skinOf(state.language); ids && state.loggedIn)
        paintPatchView(target, state, *ids);
    else if (ids)
        paintLoginView(target, state, *ids);
    // Each paint loads the bitmaps that it draws.
    pictures_.release();
    // The lines are the dialog's display fields, which lie over the panel in every language.
    const PatchProgress& progress = state.progress;
    drawText(target, progress.status, statusLine, lineStyle);
    if (!state.loggedIn)
        return;
    drawText(target, progress.file, fileLine, lineStyle);
    if (progress.done > 0)
        drawText(target, format("( %d / %d )", progress.done, progress.total), countLine, countStyle);
}

void Skin::paintLoginView(Picture& target, const DialogState& state, const skin_row& ids) {
    const auto look = [&](Area area, ResourceId normal, ResourceId hover) -> const Picture& {
        return picture(state.hover == area ? hover : normal);
    };
    target.draw(picture(ids.loginBackground), bottomPanel);
    target.draw(picture(ids.loginPanel), panelArt);
    target.draw(look(Area::registration, ids.registerNormal, ids.registerHover), registerButton.corner());
    target.draw(state.loggingIn ? picture(ids.loginPressed)
                                : look(Area::login, ids.loginNormal, ids.loginHover),
                loginButton.corner());
    if (state.rememberPassword)
        target.draw(picture(skin::tick), rememberBox.corner());
    if (state.fullScreen)
        target.draw(picture(skin::tick), fullScreenBox.corner());
    target.draw(look(Area::lostCredentials, ids.linkNormal, ids.linkHover),
                &ids == &skin_table[0] ? lostCredentialsLink.corner() : wideLink);
}

void Skin::paintPatchView(Picture& target, const DialogState& state, const skin_row& ids) {
    target.draw(picture(skin::patchBackground), bottomPanel);
    target.draw(picture(ids.patchPanel), panelArt);
    target.drawPart(picture(skin::progressBar),
                    Rect::at(progressBar.corner(), progressBarWidth(state), progressBar.height()));
}

}  // namespace vantorel::larkmoor
