#include "os/resource_table.h"

namespace vantorel::os {
namespace {

constexpr std::string_view signature = "VKRS";
constexpr size_t iconDirectoryEntrySize = 16, iconFileHeaderSize = 6;

}  // namespace

Bytes resourceTable(const std::vector<CarriedResource>& resources) {
    ByteWriter writer;
    writer.append(asBytes(signature)).write(uint32_t(resources.size()));
    for (const auto& [kind, id, bytes] : resources)
        writer.write(kind).write(id).write(uint32_t(bytes.size())).append(bytes);
    return writer.take();
}

std::optional<std::vector<CarriedResource>> readResourceTable(ByteSpan table) {
    ByteReader reader(table);
    if (asText(reader.take(signature.size())) != signature)
        return std::nullopt;
    std::vector<CarriedResource> resources;
    for (auto left = reader.read<uint32_t>(); left > 0 && reader.ok(); --left) {
        const auto kind = reader.read<ResourceKind>();
        const auto id = reader.read<uint16_t>();
        const ByteSpan bytes = reader.take(reader.read<uint32_t>());
        resources.push_back({kind, id, {bytes.begin(), bytes.end()}});
    }
    if (!reader.ok())
        return std::nullopt;
    return resources;
}

std::vector<CarriedResource> iconResources(uint16_t group, ByteSpan iconFile) {
    ByteReader reader(iconFile);
    reader.skip(iconFileHeaderSize - sizeof(uint16_t));
    const auto count = reader.read<uint16_t>();
    std::vector<CarriedResource> resources;
    // In the group, each image's place in the file gives way to its id.
    ByteWriter directory;
    directory.write(uint16_t(0)).write(uint16_t(1)).write(count);
    for (uint16_t id = 1; id <= count && reader.ok(); ++id) {
        const ByteSpan entry = reader.take(iconDirectoryEntrySize);
        if (!reader.ok())
            break;
        ByteReader fields(entry.subspan(8));
        const auto size = fields.read<uint32_t>();
        const auto offset = fields.read<uint32_t>();
        if (offset > iconFile.size() || size > iconFile.size() - offset)
            return {};
        directory.append(entry.first(12)).write(id);
        const ByteSpan image = iconFile.subspan(offset, size);
        resources.push_back({ResourceKind::icon, id, {image.begin(), image.end()}});
    }
    if (!reader.ok() || count == 0)
        return {};
    resources.push_back({ResourceKind::iconGroup, group, directory.take()});
    return resources;
}

}  // namespace vantorel::os
