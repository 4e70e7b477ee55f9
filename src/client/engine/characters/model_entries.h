#pragma once

// An entry is a racer's own copy of a character, with the kart and the items that it wears.
// An empty entry, or an index that is none, is passed over.

#include "client/engine/characters/character_models.h"
#include "client/engine/models/attachments.h"

namespace vantorel {

/// Creates the entry, sitting in the first kart, unless it exists. Unknown ids give character 0.
void makeEntry(CharacterModels& models, int32_t entry, int32_t characterId);
void releaseEntry(CharacterModels& models, int32_t entry);

/// A new copy of a loaded character, or null.
Model* makeModel(CharacterModels& models, int32_t characterId);

/// Wears an item, and whatever comes with it. An id that no item has changes nothing.
void setCarPart(CharacterModels& models, int32_t entry, int32_t itemId);

/// Once per frame: remakes the entry of every racer whose outfit has changed.
void updateAvatars(RacerSlots& racers);

void setMatrix(CharacterModels& models, int32_t entry, const Matrix& world);
/// Tints the entry red.
void setEntryFlag(CharacterModels& models, int32_t entry, bool tinted);

/// Fades to an `Animation`.
void setModelAnimation(CharacterModels& models, int32_t entry, int32_t animation);
namespace client {
inline constexpr ClientFunction<0x5a9e40, void(CharacterModels&, int32_t entry, int32_t animation)>
    setModelAnimation;
}  // namespace client
void chooseModelAnimation(CharacterModels& models, int32_t entry, CarKeys keys);

/// Advances the entry's animation by the frame's seconds.
void entryApply2d8(CharacterModels& models, int32_t entry);
/// Draws the entry.
void entryVirtual8(CharacterModels& models, int32_t entry);

/// Where an `Attachment` of the entry was in the world when it was last drawn; else the identity.
Matrix entryMatrix(CharacterModels& models, int32_t entry, int32_t attachment);

/// The entries' draw with the kart and their bone lookup.
void addModelEntryRows(Rows& rows);

}  // namespace vantorel
