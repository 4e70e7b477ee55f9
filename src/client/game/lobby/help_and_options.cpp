/*
 * Draws the help pages, the changing tips in the player's column and the sound options. Pictures
 * depend on the keyboard type, and page and tip numbers are kept in the lobby and app state, where
 * they are brought back into range before use.
 */
#include "client/game/lobby/input.h"
#include "client/game/lobby/screens.h"
#include "client/game/lobby/widgets.h"
#include "client/game/shell/banners.h"
#include "client/game/shell/settings_panel.h"
#include "client/game/shell/switches.h"

#include <algorithm>

namespace vantorel {
namespace {

// The tip picture holds two groups of this many rows, the second one for the waiting room.
constexpr int32_t tipsPerScreen = 5;
constexpr uint32_t tipTime = 10000;

bool azerty() {
    return app().keyboardType == KeyboardType::Azerty;
}

// The keyboard's own pages come first, then the added pages; the rest count on from Help1, so
// those pictures must follow each other in the enum.
IDirect3DTexture9* helpPicture(const Lobby& lobby, int32_t page) {
    if (azerty() && page == 0)
        return lobby.picture(LobbyPicture::Help1Azerty);
    if (azerty() && page == 5)
        return lobby.picture(LobbyPicture::Help6Azerty);
    if (page >= firstAddedHelpPage && addedHelpPagesShown())
        return helpPageExtraEntry(page);
    return lobby.picture(LobbyPicture::Help1 + page);
}

void drawVolumeBar(float volume, int32_t y) {
    // The source is cut, not scaled: a volume of 0.5 shows 151 of 302 pixels. The clamp keeps the
    // cut inside the bar.
    drawPicture(LobbyPicture::VolumeBar, {0, 0, int32_t(std::clamp(volume, 0.0f, 1.0f) * 302), 18}, 595, y);
}

}  // namespace

void helpScreen(Lobby& lobby) {
    // Needs a page count of at least 1. With 6 pages, a stored page 9 becomes 5.
    if (lobby.helpPage < 0 || lobby.helpPage >= lobby.helpPageCount)
        lobby.helpPage = std::min(std::max(lobby.helpPage, 0), lobby.helpPageCount - 1);
    drawPicture(helpPicture(lobby, lobby.helpPage), {0, 0, 699, 426}, 304, 126);
    drawPicture(LobbyPicture::HelpPageNumber, 597, 520);
    theFont->draw(format("%d / %d", lobby.helpPage + 1, lobby.helpPageCount), {612, 525, 664, 541}, DT_CENTER,
                  opaqueWhite);
    drawButtons({ButtonId::HelpPrevious, ButtonId::HelpNext});
}

void drawTips(Lobby& lobby) {
    App& game = app();
    drawPicture(LobbyPicture::HelpGirl, 0, 591);
    // The index moves on only when the time is up, and the renewed stamp starts the next ten
    // seconds.
    if (periodElapsed(game.tipChangedAt, tipTime) && ++game.tipIndex >= tipsPerScreen)
        game.tipIndex = 0;
    // Tip 2 is row 2 on other screens and row 7 in the waiting room.
    const int32_t row = game.tipIndex + (lobby.mainMenu == MainMenu::WaitingRoom ? tipsPerScreen : 0);
    drawPicture(app().keyboardType != KeyboardType::Qwerty ? LobbyPicture::TipsAzerty : LobbyPicture::Tips,
                cellOf({170, 128}, 0, row), 108, 609);
}

void drawSoundOptions(Lobby& lobby) {
    using enum ButtonId;
    SoundOptions& sound = app().sound;
    drawPicture(LobbyPicture::SoundFrame, 303, 126);
    drawVolumeBar(sound.musicVolume, 188);
    drawVolumeBar(sound.effectVolume, 234);
    soundButton(lobby, sound.musicOn, 368, 187, 0, 0, 255);
    soundButton(lobby, sound.effectsOn, 368, 233, 0, 0, 255);
    drawButtons({MusicDown, MusicUp, EffectsDown, EffectsUp});
    drawSettingsPanel(303, 300);
}

}  // namespace vantorel
