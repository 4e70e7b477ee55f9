#pragma once

#include "os/bytes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantorel::os {

/// By the numbers that the players' system gives them.
enum class ResourceKind : uint16_t {
    icon = 3,        ///< One image of an icon: a bitmap with a mask, or a PNG file.
    bitmap = 2,      ///< A bitmap without its file header.
    iconGroup = 14,  ///< The sizes of an icon and the ids of their images.
};

/// A program file opened for the resources that it carries. None of its code is loaded, let alone run.
class ResourceModule {
public:
    /// Empty when the file is missing or is no program of this system.
    static std::optional<ResourceModule> open(const std::string& path);
    /// The resources of the running program, as it was loaded (`programModule()`).
    static std::optional<ResourceModule> ofProgram();

    ResourceModule(ResourceModule&& other) noexcept;
    ResourceModule& operator=(ResourceModule&& other) noexcept;
    ~ResourceModule();

    /// The bytes as the file carries them; empty when it has no such resource.
    ByteSpan find(ResourceKind kind, uint16_t id) const;
    /// A bitmap as the system loads it for painting: its info header and its rows, without a file header;
    /// empty when the file has no such bitmap.
    Bytes loadBitmap(uint16_t id) const;

private:
    struct Loaded;
    explicit ResourceModule(std::unique_ptr<Loaded> loaded);

    std::unique_ptr<Loaded> loaded_;
};

/// One image that an icon group lists: its width in pixels, its bits per pixel and the id of its icon.
struct IconGroupEntry {
    int32_t width;
    uint16_t bitsPerPixel;
    uint16_t id;
};

/// The images of the module's icon group, in the group's order; a damaged entry ends the list.
inline std::vector<IconGroupEntry> iconGroupEntries(const ResourceModule& module, uint16_t group) {
    std::vector<IconGroupEntry> entries;
    ByteReader reader(module.find(ResourceKind::iconGroup, group));
    reader.skip(4);
    for (auto left = reader.read<uint16_t>(); left > 0; --left) {
        const auto width = reader.read<uint8_t>();
        reader.skip(5);  // Height, colours, a reserved byte and planes.
        const auto bitsPerPixel = reader.read<uint16_t>();
        reader.skip(4);  // The image's size.
        const auto id = reader.read<uint16_t>();
        if (!reader.ok())
            break;
        entries.push_back({width ? width : 256, bitsPerPixel, id});
    }
    return entries;
}

/// The name of a resource given by its identifier, as the system's calls take it.
inline const char* intResource(uint16_t id) {
    return reinterpret_cast<const char*>(uintptr_t(id));
}

/// An icon that a module's resources carry, loaded for a window. The system keeps it until the process ends.
struct LoadedIcon;
using IconHandle = const LoadedIcon*;

/// As the system's: the icon group `name` (by `intResource`) of the resources of the module `instance`
/// (`programModule()` for the running program), or null when it carries none. On Linux only the running
/// program's own table is served.
IconHandle LoadIconA(const void* instance, const char* name);

#ifdef _WIN32
/// Gives the window (its system handle) the icon as its big or its small one.
void setSystemWindowIcon(void* systemWindow, IconHandle icon, bool big);
#else
/// Where a served icon lies: in the table of the running program, by its group.
struct LoadedIcon {
    ResourceModule module;
    uint16_t group;
};
#endif

}  // namespace vantorel::os
