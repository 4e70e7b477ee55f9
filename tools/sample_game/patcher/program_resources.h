#pragma once

#include "os/resource_table.h"
#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// The skin and the icon, as the Linux build of Larkmoor carries them.
std::vector<os::CarriedResource> larkmoorResources();
/// The skin's bitmaps with skin_bitmaps.rc, which lists them, and the icon, for the Windows build's resource
/// script; and Larkmoor.res, the table that the Linux build carries.
void writeLarkmoorResources(const Folder& folder);

}  // namespace vantorel::sample
