#pragma once

// Dialogs that can host a browser for the publisher's banner pages. Without one they stay empty.

#include "client/host/registry.h"
#include "client/state/app.h"

namespace vantorel {

void createBannerWindows();
void hideBannerWindows(std::initializer_list<BannerWindow> windows);
/// Over the upper banner of the channel choice.
void showChannelBannerWindow();

void addBannerWindowRows(Rows& rows);

}  // namespace vantorel
