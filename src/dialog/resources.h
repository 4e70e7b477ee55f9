// Larkmoor's resources. They lie in a file beside the program, so the launcher can wear the same skin.
#pragma once

#include "os/bytes.h"

#include <optional>
#include <string>

namespace vantorel::dialog {

inline constexpr const char* resourceFileName = "Larkmoor.res";

using ResourceId = uint16_t;

/// The bitmaps that are the same in every language.
namespace skin {
enum : ResourceId {
    tick = 197,
    progressBar = 198,
    topBar = 199,
    leftBorder = 200,
    rightBorder = 201,
    patchBackground = 202,
    closeInitial = 203,
    closeHover = 204,
    closeNormal = 205,
};
}  // namespace skin

/// One language's pictures of the login and update panels.
struct skin_row {
    const char* name;
    ResourceId patchPanel;
    ResourceId loginBackground;
    ResourceId loginPanel;
    ResourceId registerHover, registerNormal, registerDisabled;
    ResourceId loginPressed, loginHover, loginNormal;
    ResourceId linkNormal, linkHover;
};

/// In the order of the Language option, which counts from 1.
inline constexpr skin_row skin_table[] = {
    {"English", 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216},
    {"Dutch", 217, 220, 221, 225, 226, 227, 224, 222, 223, 219, 218},
    {"German", 239, 242, 243, 247, 248, 249, 246, 244, 245, 241, 240},
    {"Italian", 250, 253, 254, 258, 259, 260, 257, 255, 256, 252, 251},
};

inline constexpr ResourceId programIconId = 191;

/// Picture files by id: the bitmaps as BMP, the icon as PNG. See docs/formats/larkmoor.md.
class Resources {
public:
    /// Nothing for a file that is missing or damaged.
    static std::optional<Resources> load(const std::string& path);
    static std::optional<Resources> parse(ByteSpan file);
    Bytes file() const;

    /// Empty for an unknown id.
    ByteSpan find(ResourceId id) const;
    void add(ResourceId id, Bytes picture) { entries_.push_back({id, std::move(picture)}); }

private:
    struct Entry {
        ResourceId id;
        Bytes picture;
    };

    std::vector<Entry> entries_;
};

}  // namespace vantorel::dialog
