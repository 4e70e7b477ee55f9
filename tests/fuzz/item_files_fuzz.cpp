// The first half of the input is the word list, the second a weapon record file.

#include "client/game/items/item_files.h"
#include "client/game/items/word_game.h"
#include "client/runtime/memory.h"
#include "client/state/app.h"
#include "support/client.h"
#include "support/scene.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    test::startScene();
    test::putGameFile("ntword.dll", ByteSpan(data, size / 2));
    test::putGameFile("weapons.bin", ByteSpan(data + size / 2, size - size / 2));

    static WordGame& game = *gameNew<WordGame>();
    game.rowCount = 0;
    initWords(game);
    if (game.rowCount > WordGame::lastRow)
        std::abort();
    for (int32_t row = 0; row <= std::min(game.rowCount + 1, 4); ++row) {
        game.currentRow = row;
        scrambleLetters(game);
        drawLetters(game);
    }

    static WeaponFileRecords records{};
    if (!loadItems(records, "weapons.bin"))
        std::abort();
    return 0;
}
