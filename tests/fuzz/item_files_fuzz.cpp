// The first byte picks which of the item files the rest stands for: the word list, the bonus file or the
// weapon records.

#include "client/game/items/item_files.h"
#include "client/game/items/item_values.h"
#include "client/game/items/word_game.h"
#include "client/host/game_folder.h"
#include "client/runtime/memory.h"
#include "client/state/app.h"
#include "support/client.h"
#include "support/scene.h"

#include <cstdlib>

namespace vantorel {
namespace {

void fuzzWordList(ByteSpan file) {
    test::startScene();
    test::putGameFile("ntword.dll", file);
    // The game is allocated once and kept between runs, so its row count is reset before the words
    // are read.
    static WordGame& game = *gameNew<WordGame>();
    game.rowCount = 0;
    initWords(game);
    // Whatever the file holds, the count must not pass lastRow; aborting makes a breach visible as
    // a crash.
    if (game.rowCount > WordGame::lastRow)
        std::abort();
    // Goes one row past the count but never beyond row 4: a count of 2 gives rows 0 to 3.
    for (int32_t row = 0; row <= std::min(game.rowCount + 1, 4); ++row) {
        game.currentRow = row;
        scrambleLetters(game);
        drawLetters(game);
    }
}

void fuzzBonuses(ByteSpan file) {
    test::prepareClientOnce();
    test::putGameFile("ntnop.dll", file);
    // Cleared so that one input's bonuses do not carry over into the next run.
    app().car = {};
    for (const int32_t item : {0, 1, 1001})
        addItemBonuses(item);
}

void fuzzWeaponRecords(ByteSpan file) {
    test::prepareClientOnce();
    test::putGameFile("weapons.bin", file);
    static WeaponFileRecords records{};
    // Loading must succeed for any content, even an empty file.
    if (!loadItems(records, (gameDir() + "weapons.bin").c_str()))
        std::abort();
}

}  // namespace
}  // namespace vantorel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    constexpr void (*targets[])(ByteSpan) = {fuzzWordList, fuzzBonuses, fuzzWeaponRecords};
    // A first byte of 4 leaves remainder 1 and picks the bonus file. An input of one byte stands
    // for an empty file.
    if (size > 0)
        targets[data[0] % std::size(targets)]({data + 1, size - 1});
    return 0;
}
