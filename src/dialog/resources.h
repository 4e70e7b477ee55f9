// Larkmoor's resources. Its program file carries them, so that the launcher can wear the same skin and the
// game can take the same icon.
#pragma once

#include "dialog/picture.h"
#include "os/resource_module.h"

#include <map>
#include <optional>
#include <string>

namespace vantorel::dialog {

/// Larkmoor's program in the game folder, which carries its resources.
std::string larkmoorProgram(const std::string& gameFolder);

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

/// The icon group of Larkmoor's windows and of the game's.
inline constexpr ResourceId programIconId = 191;
/// The size of the image that a window wears, in pixels.
inline constexpr int windowIconSize = 32;

/// Empty for a bitmap that is missing or damaged.
std::optional<Picture> loadBitmap(const os::ResourceModule& module, ResourceId id);
/// The image of the group that is `size` pixels square, of the most colours. Empty when there is none.
std::optional<Picture> loadIcon(const os::ResourceModule& module, ResourceId group, int size);

/// The pictures of a program's resources, each decoded when it is first asked for.
class ResourcePictures {
public:
    /// Without resources, every picture is one without pixels.
    explicit ResourcePictures(std::optional<os::ResourceModule> module = std::nullopt)
        : module_(std::move(module)) {}

    bool isOpen() const { return module_.has_value(); }
    /// One without pixels when it is missing or damaged.
    const Picture& bitmap(ResourceId id);
    /// Lets go of the bitmaps loaded so far: the next use of each loads it anew.
    void release() { bitmaps_.clear(); }
    Picture icon(ResourceId group, int size) const;

private:
    std::optional<os::ResourceModule> module_;
    std::map<ResourceId, Picture> bitmaps_;
};

/// A bitmap as a program carries it, without the header of a file.
std::optional<Picture> decodeBitmapResource(ByteSpan bitmap);
/// One image of an icon: a bitmap of twice its height whose lower half is the mask, or a PNG file.
std::optional<Picture> decodeIconImage(ByteSpan image);

}  // namespace vantorel::dialog
