#pragma once

// Dialogs that can host a browser for the publisher's banner pages, shown through a browser embedding
// library where the system has one. Without it they stay empty.

#include "client/host/registry.h"
#include "client/platform/window/user32.h"
#include "client/state/app.h"

namespace vantorel {

void createBannerWindows();
void hideBannerWindows(std::initializer_list<BannerWindow> windows);
/// Over the upper banner of the channel choice.
void showChannelBannerWindow();

/// The dialog procedure of a banner window; the shop's shows no page.
template <BannerWindow Which>
LRESULT browserDialog(HWND dialog, uint32_t message, WPARAM, LPARAM);
/// The notice banner's: the page the logon answer wrote beside the game, unless another is configured.
LRESULT bannerProc(HWND dialog, uint32_t message, WPARAM, LPARAM);

}  // namespace vantorel
