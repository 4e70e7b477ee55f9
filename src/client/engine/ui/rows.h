#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

/// Appends the file's rows in their order and answers `rows`.
Rows& addEngineUi(Rows& rows);
/// Whether `addEngineUi` lists the client address: the browser site's file leaves those rows to it.
bool inUiRows(Address address);
void addEngineBrowser(Rows& rows);
void addBrowserSite(Rows& rows);

void describeButtons(ImageBuilder& image);
void describeBrowserSite(ImageBuilder& image);

}  // namespace vantorel
