#pragma once

#include "client/engine/effects/lasers.h"

namespace vantorel {

/// The number of a word's picture.
enum class Word : int32_t { Frozen = 1, Bump = 2, Struck = 5, Blocked = 6, Hit = 7, Missed = 8, Dodged = 9 };

/// A word that pops up over a racer or a point, and fades.
struct WordEffect {
    bool active;
    Ptr32<const Vec3> followed;
    Vec3 position;
    float age;  ///< In frame steps.
    float alpha;
    CLIENT_GAP(28, 36);
    bool follows;
    Word word;
};
CLIENT_SIZE(WordEffect, 44);

struct WordEffects {
    Ptr32<IDirect3DTexture9> pictures[20];  ///< By Word.
    Ptr32<IDirect3DVertexBuffer9> quad;
    WordEffect entries[100];
    Vec2 halfSize;
    int32_t capacity;
};
CLIENT_SIZE(WordEffects, 4496);

void initWordEffects(WordEffects& words);
/// With `follow` 1 the word moves with `position`, which must then outlive it.
void addEffect(WordEffects& words, const Vec3* position, int32_t follow, int32_t word);
/// Over a racer.
void showWord(int32_t slot, Word word);
void drawWordEffects(WordEffects& words);

/// Turns a quad in the x-y plane about the vertical to face the camera.
Matrix facingTheCamera();

}  // namespace vantorel
