#pragma once

#include "dialog/picture.h"
#include "dialog/resources.h"

#include <map>

namespace vantorel::launcher {

/// Larkmoor's pictures, each decoded when it is first asked for.
class larkmoor_skin {
public:
    /// Does nothing once it has worked.
    void open(const std::string& game_dir);
    bool is_open() const { return resources.has_value(); }

    /// One without pixels when it is missing or damaged.
    const dialog::Picture& operator[](dialog::ResourceId id);

private:
    std::optional<dialog::Resources> resources;
    std::map<dialog::ResourceId, dialog::Picture> pictures;
};

}  // namespace vantorel::launcher
