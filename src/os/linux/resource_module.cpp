/*
 * Finds resources carried in a named section of a 64-bit ELF file and hands them out by kind and
 * number. ResourceModule::open reads the whole file, sectionNamed cuts out the section, and
 * readResourceTable turns it into the list that find searches. LoadIconA builds on this for the
 * running program and keeps each icon it has loaded in a list shared by all threads.
 */
#include "os/resource_module.h"

#include "os/files.h"
#include "os/process.h"
#include "os/resource_table.h"

#include <algorithm>
#include <elf.h>
#include <list>
#include <mutex>

namespace vantorel::os {
namespace {

/// The section of an ELF file with that name, or nothing.
ByteSpan sectionNamed(ByteSpan file, std::string_view name) {
    ByteReader header(file);
    const auto elf = header.read<Elf64_Ehdr>();
    if (!header.ok() || std::string_view(reinterpret_cast<const char*>(elf.e_ident), SELFMAG) != ELFMAG ||
        elf.e_ident[EI_CLASS] != ELFCLASS64 || elf.e_shentsize != sizeof(Elf64_Shdr) ||
        elf.e_shoff > file.size())
        return {};
    ByteReader table(file.subspan(elf.e_shoff));
    // If the file is too short for the table it claims, the list stays empty, and the check of
    // e_shstrndx below then ends the search.
    std::vector<Elf64_Shdr> sections(table.holds(elf.e_shnum, sizeof(Elf64_Shdr)) ? elf.e_shnum : 0);
    table.readArray(std::span(sections));
    const auto contents = [&](const Elf64_Shdr& section) {
        // A SHT_NOBITS section takes no room in the file. Subtracting the offset, once it is known
        // to fit, avoids the overflow that adding offset and size could cause.
        const bool inside = section.sh_type != SHT_NOBITS && section.sh_offset <= file.size() &&
                            section.sh_size <= file.size() - section.sh_offset;
        return inside ? file.subspan(section.sh_offset, section.sh_size) : ByteSpan();
    };
    if (elf.e_shstrndx >= sections.size())
        return {};
    const std::string_view names = asText(contents(sections[elf.e_shstrndx]));
    // The zero after the name must match too, or "abc" would also find "abcd". The first match
    // ensures that the second substr starts within the names.
    for (const Elf64_Shdr& section : sections)
        if (section.sh_name < names.size() && names.substr(section.sh_name).starts_with(name) &&
            names.substr(section.sh_name + name.size()).starts_with('\0'))
            return contents(section);
    return {};
}

}  // namespace

struct ResourceModule::Loaded {
    std::vector<CarriedResource> resources;
};

std::optional<ResourceModule> ResourceModule::open(const std::string& path) {
    const std::optional<Bytes> file = readFile(path);
    if (!file)
        return std::nullopt;
    auto resources = readResourceTable(sectionNamed(*file, resourceSectionName));
    if (!resources)
        return std::nullopt;
    return ResourceModule(std::make_unique<Loaded>(std::move(*resources)));
}

std::optional<ResourceModule> ResourceModule::ofProgram() {
    return open(programPath());
}

// These members are defined here, where Loaded is complete, because unique_ptr must be able to
// delete it. Moving leaves loaded_ null, and find does not check for that.
ResourceModule::ResourceModule(std::unique_ptr<Loaded> loaded) : loaded_(std::move(loaded)) {}
ResourceModule::ResourceModule(ResourceModule&& other) noexcept = default;
ResourceModule& ResourceModule::operator=(ResourceModule&& other) noexcept = default;
ResourceModule::~ResourceModule() = default;

// The first match wins. An absent resource and an empty one both give an empty span.
ByteSpan ResourceModule::find(ResourceKind kind, uint16_t id) const {
    const auto found = std::ranges::find_if(loaded_->resources, [&](const CarriedResource& resource) {
        return resource.kind == kind && resource.id == id;
    });
    return found == loaded_->resources.end() ? ByteSpan() : ByteSpan(found->bytes);
}

Bytes ResourceModule::loadBitmap(uint16_t id) const {
    const ByteSpan carried = find(ResourceKind::bitmap, id);
    return Bytes(carried.begin(), carried.end());
}

IconHandle LoadIconA(const void* instance, const char* name) {
    const auto group = uint16_t(reinterpret_cast<uintptr_t>(name));
    // The name is a number in a pointer's place. Without the range check, 0x10001 would be cut to
    // group 1.
    if (instance != programModule() || reinterpret_cast<uintptr_t>(name) > 0xFFFF)
        return nullptr;
    // As the system's, a loaded icon is shared and stays until the process ends.
    static std::mutex lock;
    // A list keeps its elements in place as it grows, so handles given out earlier stay valid.
    static std::list<LoadedIcon> loaded;
    const std::scoped_lock held(lock);
    for (const LoadedIcon& icon : loaded)
        if (icon.group == group)
            return &icon;
    std::optional<ResourceModule> program = ResourceModule::open(programPath());
    if (!program || program->find(ResourceKind::iconGroup, group).empty())
        return nullptr;
    return &loaded.emplace_back(LoadedIcon{std::move(*program), group});
}

}  // namespace vantorel::os
