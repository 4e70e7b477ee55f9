// The table in which a Linux program carries its resources, in a section of its file of that name.
#pragma once

#include "os/resource_module.h"

#include <vector>

namespace vantorel::os {

inline constexpr const char* resourceSectionName = ".resources";

struct CarriedResource {
    ResourceKind kind;
    uint16_t id;
    Bytes bytes;
};

Bytes resourceTable(const std::vector<CarriedResource>& resources);
/// An icon file as the resources of its group and of its images, which take the ids from 1 up, as a
/// program carries them. Empty for a damaged file.
std::vector<CarriedResource> iconResources(uint16_t group, ByteSpan iconFile);
/// Empty for a damaged table.
std::optional<std::vector<CarriedResource>> readResourceTable(ByteSpan table);

}  // namespace vantorel::os
