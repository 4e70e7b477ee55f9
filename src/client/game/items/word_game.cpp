#include "client/game/items/word_game.h"

#include "client/engine/effects/effect_pool.h"
#include "client/engine/render/device_states.h"
#include "client/engine/render/meshes.h"
#include "client/game/hud/hud_drawing.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/runtime/c_runtime.h"
#include "os/text_reader.h"

namespace vantorel {
namespace {

constexpr Global<float> tileSpin{0x9e9e00};

/// Told of each letter that the player reaches; it keeps no score of its own.
constexpr ClientFunction<0x503300, void(WordGame&, int32_t letter)> collectLetter;

constexpr const char* wordListPath = "ntword.dll";
constexpr float reach = 100;
constexpr SIZE cell{29, 40};
constexpr int32_t cellsTop = 38;

bool isLetter(char letter) {
    return letter >= 'a' && letter <= 'z';
}

/// The current row is the caller's to set: one outside the table would be read past it.
const WordRow& currentRow(const WordGame& game) {
    return game.rows[std::clamp(game.currentRow, 0, WordGame::lastRow)];
}

std::string_view bracketed(std::string_view line) {
    const size_t open = line.find('[');
    return open == line.npos ? "" : line.substr(open + 1, line.find(']', open) - open - 1);
}

/// Each line is read whole: cut at 254 characters, its tail would come back as a row of its own.
void readWordList(WordGame& game) {
    const std::optional<Bytes> file = readGameFile(wordListPath);
    if (!file)
        return log("items: %s is missing", wordListPath);
    for (LineReader lines(*file); const auto line = lines.next();) {
        const std::string word(WordReader(*line).word());
        addRow(game, word.c_str(), std::string(bracketed(*line)).c_str());
        if (word == "End")
            break;
    }
}

void drawTile(const WordGame& game, const LetterTile& tile) {
    // Without its model there is nothing to draw, and a tile of another code has no texture in the table.
    if (!game.tileModel.deviceMesh || !isLetter(tile.letter))
        return;
    theDevice->SetTransform(D3DTS_WORLD, rotationY(*tileSpin) * translationMatrix(tile.position));
    theDevice->SetTexture(0, game.letters[tile.letter - 'a']);
    for (uint32_t subset = 0; subset < game.tileModel.subsetCount; ++subset)
        game.tileModel.deviceMesh->DrawSubset(subset);
}

/// Each pass over a letter makes it more solid.
void drawSpelling(std::string_view letters, int32_t left) {
    for (const char letter : letters) {
        const int32_t x = (letter - 'a') * cell.cx;
        if (isLetter(letter))
            drawArea(HudPicture::Letters, {x, 0, x + cell.cx, cell.cy}, {left, cellsTop}, 0x80ffffff);
        left += cell.cx;
    }
}

}  // namespace

void initWords(WordGame& game) {
    std::ranges::fill(game.tiles, LetterTile{});
    loadDrawableMesh(game.tileModel, "./Media/Model/AlphaBet/AlphaBet.x");
    for (auto& target : game.textTargets) {
        // Made again, the old targets would be lost to the device.
        safeRelease(target);
        D3DXCreateTexture(theDevice.get(), 512, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                          D3DPOOL_DEFAULT, target);
    }
    for (char letter = 'A'; auto& picture : game.letters)
        loadEffectTexture(format("./Media/Model/Alphabet/%c.tga", letter++).c_str(), picture);
    readWordList(game);
    crt::srand(timeGetTime());
}

void addRow(WordGame& game, const char* word, const char* meaning) {
    // Rows past the last would be written beyond the table.
    if (game.rowCount >= WordGame::lastRow)
        return;
    WordRow& row = game.rows[++game.rowCount];
    row.word = word;
    row.meaning = meaning;
    game.publishedRowCount = game.rowCount;
}

void scrambleLetters(WordGame& game) {
    const std::string_view word = currentRow(game).word;
    game.wordLength = static_cast<int32_t>(word.size());
    game.collected = 0;
    // An empty word, as a blank line of the list gives, has no letter to pick: a modulo of 0.
    game.scrambled = !word.empty();
    if (word.empty())
        return;
    crt::srand(game.seed);
    for (LetterTile& tile : game.tiles)
        tile.letter = word[crt::rand() % game.wordLength];
}

void drawLetters(WordGame& game) {
    *tileSpin += 0.1f;
    for (LetterTile& tile : game.tiles) {
        if (!tile.active)
            continue;
        drawTile(game, tile);
        if (distance(localRacer().position, tile.position) < reach) {
            collectLetter(game, tile.letter);
            tile.active = false;
        }
    }
    resetWorldTransform();
}

void letterTiles(WordGame& game) {
    const std::string_view word = currentRow(game).word.view().substr(0, game.wordLength);
    const auto length = static_cast<int32_t>(word.size());
    const int32_t left = (1024 - cell.cx * length) / 2;
    const auto drawCells = [&](HudPicture picture, int32_t height, int32_t top) {
        for (int32_t index = 0; index < length; ++index)
            drawArea(picture, {0, 0, cell.cx, height}, {left + index * cell.cx, top});
    };

    drawCells(HudPicture::LetterBox, cell.cy, cellsTop);
    if (theRaceHud->endCounter < 0 || app().car.showWholeWord)
        drawSpelling(word, left);
    if (app().car.showNextLetter && game.collected < length)
        drawSpelling(word.substr(0, game.collected + 1), left);
    drawSpelling(word.substr(0, game.collected), left);
    drawCells(HudPicture::WordBox, 20, 15);

    const SpritePause pause;
    theFont->draw(currentRow(game).meaning.view(), {409, 20, 618, 48}, DT_CENTER, 0xffffde0d);
}

}  // namespace vantorel
