#pragma once

#include "client/host/win_types.h"

#include <string_view>

namespace vantorel {

/// The 1024 x 768 pictures of the two screens before the lobby.
inline constexpr const char* loadingPicturePath = "./Media/Login/[%c]Loading.png";
inline constexpr const char* loginPicturePath = "./Media/Login/[%c]Login.png";

inline constexpr RECT loadingBar{262, 600, 762, 614};
inline constexpr RECT accountField{496, 474, 692, 502};
inline constexpr RECT passwordField{496, 522, 692, 550};
inline constexpr POINT rememberBox{496, 570};

/// Presents one frame of the loading screen; `progress` runs from 0 to 1.
void showLoadingScreen(float progress);

/// Fills the fields, from the remembered account when `account` is empty. With an account given, the first
/// frame logs in by itself.
void prepareLogin(std::string_view account, std::string_view password);

/// Whether the player is still, or again, to log on.
bool loginShown();
void loginFrame();
void loginKey(int32_t key);
/// Logs in with what the fields hold.
void submitLogin();
/// The logon has succeeded: empties the password field.
void finishLogin();

void releaseLoginPictures();

}  // namespace vantorel
