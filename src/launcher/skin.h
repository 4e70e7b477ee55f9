#pragma once

#include "dialog/picture.h"
#include "dialog/resources.h"

#include <map>

namespace vantorel::launcher {

/// Larkmoor's pictures, each decoded when it is first asked for.
class Skin {
public:
    /// Does nothing once it has worked.
    void open(const std::string& gameDir);
    bool isOpen() const { return resources_.has_value(); }

    /// One without pixels when it is missing or damaged.
    const dialog::Picture& operator[](dialog::ResourceId id);

private:
    std::optional<dialog::Resources> resources_;
    std::map<dialog::ResourceId, dialog::Picture> pictures_;
};

}  // namespace vantorel::launcher
