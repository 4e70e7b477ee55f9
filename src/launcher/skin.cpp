#include "launcher/skin.h"

#include "os/files.h"

namespace vantorel::launcher {

void Skin::open(const std::string& gameDir) {
    if (isOpen())
        return;
    resources_ = dialog::Resources::load(os::resolvePath(gameDir, dialog::resourceFileName));
    pictures_.clear();
}

const dialog::Picture& Skin::operator[](dialog::ResourceId id) {
    const auto [entry, isNew] = pictures_.try_emplace(id);
    if (isNew && isOpen())
        entry->second = dialog::decodePicture(resources_->find(id)).value_or(dialog::Picture());
    return entry->second;
}

}  // namespace vantorel::launcher
