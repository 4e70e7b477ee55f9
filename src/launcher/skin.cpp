/*
 * Copies the window's pictures out of Larkmoor's program into a map, from which they are then
 * looked up by identifier. Until open has succeeded, each lookup gives the empty picture.
 */
#include "launcher/skin.h"

namespace vantorel::launcher {
namespace {

/// Every picture of Larkmoor's that the window draws.
std::vector<dialog::ResourceId> drawn_pictures() {
    using namespace dialog::skin;
    std::vector<dialog::ResourceId> ids{tick, progressBar, topBar, leftBorder, rightBorder, patchBackground};
    ids.insert(ids.end(), {close_look::normal, close_look::hover, close_look::pressed});
    // Takes the rows of all languages, since the module is closed again when open returns and
    // another language may be chosen later.
    for (const skin_row& row : skin_table)
        ids.insert(ids.end(), {row.loginBackground, row.loginPanel, row.patchPanel, row.signUpNormal,
                               row.signUpHover, row.signUpDisabled, row.loginNormal, row.loginHover,
                               row.loginDisabled, row.linkNormal, row.linkHover});
    return ids;
}

}  // namespace

void larkmoor_skin::open(const std::string& game_dir) {
    if (opened)
        return;
    const std::optional<os::ResourceModule> module =
        os::ResourceModule::open(dialog::larkmoorProgram(game_dir));
    if (!module)
        return;
    // A picture that does not load is passed over, and the skin still counts as open.
    for (const dialog::ResourceId id : drawn_pictures())
        if (std::optional<dialog::Picture> picture = dialog::loadBitmap(*module, id))
            pictures.emplace(id, std::move(*picture));
    opened = true;
}

const dialog::Picture& larkmoor_skin::operator[](dialog::ResourceId id) const {
    // Shared by all failed lookups, so that the operator can return a reference in every case.
    static const dialog::Picture missing;
    const auto found = pictures.find(id);
    return found == pictures.end() ? missing : found->second;
}

}  // namespace vantorel::launcher
