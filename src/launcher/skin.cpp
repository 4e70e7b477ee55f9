#include "launcher/skin.h"

#include "os/files.h"

namespace vantorel::launcher {

void larkmoor_skin::open(const std::string& game_dir) {
    if (is_open())
        return;
    resources = dialog::Resources::load(os::resolvePath(game_dir, dialog::resourceFileName));
    pictures.clear();
}

const dialog::Picture& larkmoor_skin::operator[](dialog::ResourceId id) {
    const auto [entry, isNew] = pictures.try_emplace(id);
    if (isNew && is_open())
        entry->second = dialog::decodePicture(resources->find(id)).value_or(dialog::Picture());
    return entry->second;
}

}  // namespace vantorel::launcher
