// Writes a complete game folder: sample_game FOLDER [TOPIC...]

#include "client/host/game_folder.h"
#include "sample_game/characters/characters.h"
#include "sample_game/effects/effects.h"
#include "sample_game/graphics/draw_states.h"
#include "sample_game/items/items.h"
#include "sample_game/overlay/overlay.h"
#include "sample_game/patcher/skin.h"
#include "sample_game/settings.h"
#include "sample_game/shop/shop_art.h"
#include "sample_game/sounds/sounds.h"
#include "sample_game/texts/texts.h"
#include "sample_game/title/title_pictures.h"
#include "sample_game/tracks/tracks.h"
#include "sample_game/ui/lobby_art.h"
#include "sample_game/ui/popup_sheet.h"
#include "sample_game/web/news.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <vector>

namespace {

using namespace vantorel::sample;

// `name` is matched exactly against the command line; `write` gets the folder that all jobs share.
struct Topic {
    std::string_view name;
    void (*write)(const Folder&);
};

/// Topics are written side by side, so none may depend on another's files.
// clang-format off
constexpr Topic topics[] = {
    {"popups", writePopupPictures},
    {"settings", writeSettings},
    {"news", writeNews},
    {"texts", writeTexts},
    {"title", writeTitlePictures},
    {"sounds", writeSoundEffects},
    {"music", writeMusic},
    {"engine", writeEngineSound},
    {"effect-pictures", writeEffectPictures},
    {"item-models", writeItemModels},
    {"item-pictures", writeItemPictures},
    {"word-game", writeWordGame},
    {"effect-banks", writeEffectBanks},
    {"draw-states", writeDrawStates},
    {"characters", writeCharacters},
    {"buttons", writeButtonPictures},
    {"lobby", writeLobbyFrames},
    {"rooms", writeRoomPictures},
    {"badges", writeBadges},
    {"help", writeHelpPictures},
    {"shop", writeShopPictures},
    {"card-meshes", writeCardMeshes},
    {"descriptions", writeItemDescriptions},
    {"weapons", writeWeaponPage},
    {"trophies", writeTrophies},
    {"rankings", writeRankingPages},
    {"tracks", writeTracks},
    {"overlay", writeOverlay},
    {"patcher", writePatcherFiles},
};
// clang-format on

}  // namespace

// The try block spans the whole function, so a failure in a job ends in the handler below. Exit
// codes: 0 for success, 1 for a failure, 2 for a missing folder argument.
int main(int argc, char** argv) try {
    if (argc < 2) {
        std::fputs("usage: sample_game FOLDER [TOPIC...]\n", stderr);
        return 2;
    }
    // Set before the first thread starts, so no job can run ahead of it.
    vantorel::setGameDir(argv[1]);
    const Folder folder(argv[1]);
    const std::vector<std::string_view> wanted(argv + 2, argv + argc);

    // Declared after `folder` and so destroyed before it. A future from std::async waits in its
    // destructor, which keeps `folder` alive for running jobs even when an exception leaves this
    // function.
    std::vector<std::future<void>> jobs;
    for (const Topic& topic : topics)
        if (wanted.empty() || std::ranges::count(wanted, topic.name) > 0)
            jobs.push_back(std::async(std::launch::async, topic.write, std::cref(folder)));
    // A topic starts at most one job, so names must be known and distinct: "news bogus" gives one
    // job for two names and ends here. Jobs already started still run to their end.
    if (jobs.size() < wanted.size())
        throw std::runtime_error("unknown topic");
    // `get` rethrows a job's exception, so the first failure in table order is the one reported.
    for (auto& job : jobs)
        job.get();
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "sample_game: %s\n", error.what());
    return 1;
}
