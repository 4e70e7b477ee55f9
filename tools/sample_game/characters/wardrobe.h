#pragma once

#include "sample_game/characters/rig.h"
#include "sample_game/characters/sculpture.h"

namespace vantorel::sample {

/// An item with a skeleton and a movement of its own.
struct Gadget {
    Sculpture shape;
    Rig rig;
    Clip clip;
};

/// Items are numbered from 0 within their kind; any number has a look.
Sculpture sculptHat(int number);
Sculpture sculptGlasses(int number);
Livery suitLivery(int number);

/// Wings or a propeller, worn on the back.
Gadget backpack(int number);

/// The turning key at the back of the clockwork karts.
Gadget windUpKey();

}  // namespace vantorel::sample
