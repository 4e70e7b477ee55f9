#pragma once

// Characters and items from their description files, each file loaded as its name is read. When the
// description, the skeleton or the meshes cannot be used, the loader answers false and the model stays
// empty; an animation that cannot be used leaves its slot empty.

#include "client/engine/characters/character_models.h"

namespace vantorel {

bool loadCharacter(CharacterModels& models, const char* path, Model& model);
bool loadItem(CharacterModels& models, const char* path, NpcModel& model);
bool loadAnimatedItem(CharacterModels& models, const char* path, NpcModel& model);

/// Loads every model that the list names into an empty store, and makes the items wearable.
void loadCharacterList(CharacterModels& models, const char* path);

}  // namespace vantorel
