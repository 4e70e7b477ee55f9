#include "os/resource_table.h"

namespace vantorel::os {
namespace {

constexpr std::string_view signature = "VKRS";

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

}  // namespace vantorel::os
