#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

void addEngineMath(Rows& rows);
void addEngineRender(Rows& rows);
/// The debug box and point, which the mesh rows list.
void addDebugShapeRows(Rows& rows);
void addEngineScene(Rows& rows);
void addEngineTime(Rows& rows);

void describeEngineRender(ImageBuilder& image);
void describeEngineTime(ImageBuilder& image);

}  // namespace vantorel
