// Where everything lies in the dialog, and how it is painted from the bitmaps.
#pragma once

#include "dialog/picture.h"
#include "dialog/resources.h"
#include "larkmoor/patcher/patch_run.h"

namespace vantorel::larkmoor {

inline constexpr int dialogWidth = 530;
inline constexpr int dialogHeight = 405;

/// The places of the skin that answer to the mouse.
enum class Area { none, login, close, registration, lostCredentials, rememberPassword, fullScreen };

Area areaAt(dialog::Point point);

/// All that the skin shows.
struct DialogState {
    bool loggedIn = false;
    bool loggingIn = false;
    bool patchingFinished = false;
    bool rememberPassword = false;
    bool fullScreen = false;
    int32_t language = 0;  ///< From 1; with any other the bottom panel stays empty.
    Area hover = Area::none;
    bool polled = false;  ///< The pointer has been looked at since the start.
    PatchProgress progress;
};

/// In pixels.
int progressBarWidth(const DialogState& state);

class Skin {
public:
    explicit Skin(dialog::ResourcePictures pictures) : pictures_(std::move(pictures)) {}

    /// Empty for one that cannot be loaded.
    const dialog::Picture& picture(dialog::ResourceId id) { return pictures_.bitmap(id); }
    void paint(dialog::Picture& target, const DialogState& state);

private:
    void paintLoginView(dialog::Picture& target, const DialogState& state, const dialog::skin_row& ids);
    void paintPatchView(dialog::Picture& target, const DialogState& state, const dialog::skin_row& ids);

    dialog::ResourcePictures pictures_;
};

}  // namespace vantorel::larkmoor
