#pragma once

namespace vantorel {

/// The display and control choices under the sound options, 698 x 248. Each change is saved at once.
void drawSettingsPanel(float x, float y);

}  // namespace vantorel
