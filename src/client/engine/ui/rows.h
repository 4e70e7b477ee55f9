#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

void addEngineUi(Rows& rows);
void addEngineBrowser(Rows& rows);
void addBrowserSite(Rows& rows);

void describeButtons(ImageBuilder& image);
void describeBrowserSite(ImageBuilder& image);

}  // namespace vantorel
