#include "dialog/resources.h"

#include "os/files.h"

#include <algorithm>

namespace vantorel::dialog {
namespace {

constexpr std::string_view signature = "LRES";

}  // namespace

std::optional<Resources> Resources::load(const std::string& path) {
    const auto file = os::readFile(path);
    return file ? parse(*file) : std::nullopt;
}

std::optional<Resources> Resources::parse(ByteSpan file) {
    ByteReader reader(file);
    if (asText(reader.take(signature.size())) != signature)
        return std::nullopt;
    Resources resources;
    for (auto left = reader.read<uint16_t>(); left > 0 && reader.ok(); --left) {
        const auto id = reader.read<ResourceId>();
        const ByteSpan picture = reader.take(reader.read<uint32_t>());
        resources.add(id, {picture.begin(), picture.end()});
    }
    if (!reader.ok())
        return std::nullopt;
    return resources;
}

Bytes Resources::file() const {
    ByteWriter writer;
    writer.append(asBytes(signature)).write(uint16_t(entries_.size()));
    for (const Entry& entry : entries_)
        writer.write(entry.id).write(uint32_t(entry.picture.size())).append(entry.picture);
    return writer.take();
}

ByteSpan Resources::find(ResourceId id) const {
    const auto entry = std::ranges::find(entries_, id, &Entry::id);
    return entry == entries_.end() ? ByteSpan() : entry->picture;
}

}  // namespace vantorel::dialog
