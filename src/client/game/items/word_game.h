#pragma once

// A spelling game: the letters of a word lie around the track.
#include "client/state/d3d_mesh.h"

namespace vantorel {

struct WordRow {
    FixedText<32> word;
    FixedText<32> meaning;
};

struct LetterTile {
    bool active;
    Vec3 position;
    char letter;
};

struct WordGame {
    static constexpr int32_t lastRow = 299;

    int32_t publishedRowCount;
    D3DMESH tileModel;
    Ptr32<IDirect3DTexture9> letters[26];
    bool scrambled;
    CLIENT_GAP(673, 684);
    Ptr32<IDirect3DTexture9> textTargets[2];
    WordRow rows[lastRow + 1];  ///< From 1.
    LetterTile tiles[100];
    int32_t currentRow;
    int32_t wordLength;
    int32_t collected;
    int32_t rowCount;
    uint32_t seed;
};
CLIENT_OFFSET(WordGame, rows, 692);
CLIENT_OFFSET(WordGame, seed, 21908);

/// Loads the tiles' pictures and the word list.
void initWords(WordGame& game);
/// An empty word, or one beyond the last row, is dropped.
void addRow(WordGame& game, const char* word, const char* meaning);
/// Gives each tile one of the current word's letters.
void scrambleLetters(WordGame& game);

/// Once a frame: spins and draws the tiles, and removes those that the player reaches.
void drawLetters(WordGame& game);
/// Once a frame, in the overlay's sprite batch: the word's cells and its meaning.
void letterTiles(WordGame& game);

}  // namespace vantorel
