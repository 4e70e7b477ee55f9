#include "launcher/skin.h"

namespace vantorel::launcher {

void larkmoor_skin::open(const std::string& game_dir) {
    if (!is_open())
        pictures = dialog::ResourcePictures(os::ResourceModule::open(dialog::larkmoorProgram(game_dir)));
}

}  // namespace vantorel::launcher
