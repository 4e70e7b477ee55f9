#pragma once

#include "os/bytes.h"

#include <memory>
#include <optional>
#include <string>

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

}  // namespace vantorel::os
