#pragma once

#include "dialog/resources.h"

#include <map>

namespace vantorel::launcher {

/// One language's pictures of the bottom area, by their identifiers in Larkmoor's program. The launcher
/// has its own table: Larkmoor shows some of the same pictures in other states of its own window.
struct skin_row {
    const char* name;
    dialog::ResourceId loginBackground, loginPanel, patchPanel;
    dialog::ResourceId signUpNormal, signUpHover, signUpDisabled;
    dialog::ResourceId loginNormal, loginHover, loginDisabled;
    dialog::ResourceId linkNormal, linkHover;
};

/// In the order of the language list.
inline constexpr skin_row skin_table[] = {
    {"English", 207, 208, 206, 209, 210, 211, 213, 214, 212, 215, 216},
    {"Dutch", 220, 221, 217, 225, 226, 227, 222, 223, 224, 218, 219},
    {"German", 242, 243, 239, 247, 248, 249, 244, 245, 246, 240, 241},
    {"Italian", 253, 254, 250, 258, 259, 260, 255, 256, 257, 251, 252},
};

/// The close button's pictures.
namespace close_look {
enum : dialog::ResourceId { normal = 203, hover = 204, pressed = 205 };
}  // namespace close_look

/// Larkmoor's pictures, out of its program file. They are read whole when it opens, and the file is let go
/// at once: held open, it could never be replaced, and an update that brings a new Larkmoor would fail at
/// every start.
class larkmoor_skin {
public:
    /// Does nothing once it has worked.
    void open(const std::string& game_dir);
    bool is_open() const { return opened; }

    /// One without pixels when it is missing or damaged.
    const dialog::Picture& operator[](dialog::ResourceId id) const;

private:
    bool opened = false;
    std::map<dialog::ResourceId, dialog::Picture> pictures;
};

}  // namespace vantorel::launcher
