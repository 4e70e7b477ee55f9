#pragma once

#include "os/resource_table.h"
#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// The skin and the icon, as the Linux build of Larkmoor carries them.
std::vector<os::CarriedResource> larkmoorResources();
/// Larkmoor.rc and the files that it names, for the Windows build, and Larkmoor.res, the table that the
/// Linux build carries.
void writeLarkmoorResources(const Folder& folder);

}  // namespace vantorel::sample
