#pragma once

#include "dialog/resources.h"

namespace vantorel::launcher {

/// Larkmoor's pictures, out of its program file.
class larkmoor_skin {
public:
    /// Does nothing once it has worked.
    void open(const std::string& game_dir);
    bool is_open() const { return pictures.isOpen(); }

    /// One without pixels when it is missing or damaged.
    const dialog::Picture& operator[](dialog::ResourceId id) { return pictures.bitmap(id); }

private:
    dialog::ResourcePictures pictures;
};

}  // namespace vantorel::launcher
