#pragma once

// Characters and items from their description files. When one of a model's files cannot be used, the
// loader answers false and the model stays empty.

#include "client/engine/characters/character_models.h"

namespace vantorel {

bool loadCharacter(CharacterModels& models, const char* path, Model& model);
bool loadItem(CharacterModels& models, const char* path, NpcModel& model);
bool loadAnimatedItem(CharacterModels& models, const char* path, NpcModel& model);

/// Loads every model that the list names into an empty store, and makes the items wearable.
void loadCharacterList(CharacterModels& models, const char* path);

}  // namespace vantorel
