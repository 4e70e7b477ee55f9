#pragma once

#include "client/host/registry.h"

namespace vantorel {

class stdStringValue;
struct D3DMESH;

/// Frees a string's block.
void callWith(stdStringValue& text);
/// Constructs an empty mesh record.
D3DMESH& loadDefault(D3DMESH& mesh);

void addGameCar(Rows& rows);
void addGameCamera(Rows& rows);

}  // namespace vantorel
