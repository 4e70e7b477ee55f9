#include "client/containers/string_map.h"

namespace vantorel {

stdStringValue stringLookup(const StringMap& map, std::string_view part, int32_t frame) {
    stdStringValue lines;
    for (const auto& [key, entry] : map)
        if (entry.frame == frame && entry.part == part)
            lines.append(entry.property.view()).append(" ").append(entry.value.view()).append("\r\n");
    return lines;
}

}  // namespace vantorel
