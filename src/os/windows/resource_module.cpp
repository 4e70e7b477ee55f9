#include "os/resource_module.h"

#include "os/windows/system.h"

namespace vantorel::os {

struct ResourceModule::Loaded {
    explicit Loaded(HMODULE opened) : module(opened) {}
    ~Loaded() { FreeLibrary(module); }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;

    HMODULE module;
};

std::optional<ResourceModule> ResourceModule::open(const std::string& path) {
    const HMODULE module = LoadLibraryExW(wide(path).c_str(), nullptr,
                                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return std::nullopt;
    return ResourceModule(std::make_unique<Loaded>(module));
}

ResourceModule::ResourceModule(std::unique_ptr<Loaded> loaded) : loaded_(std::move(loaded)) {}
ResourceModule::ResourceModule(ResourceModule&& other) noexcept = default;
ResourceModule& ResourceModule::operator=(ResourceModule&& other) noexcept = default;
ResourceModule::~ResourceModule() = default;

ByteSpan ResourceModule::find(ResourceKind kind, uint16_t id) const {
    const HRSRC found =
        FindResourceW(loaded_->module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(uint16_t(kind)));
    const HGLOBAL resource = found ? LoadResource(loaded_->module, found) : nullptr;
    const void* bytes = resource ? LockResource(resource) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const uint8_t*>(bytes), SizeofResource(loaded_->module, found)};
}

}  // namespace vantorel::os
