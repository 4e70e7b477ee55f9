#include "client/engine/effects/effect_pool.h"
#include "client/game/items/word_effects.h"
#include "client/runtime/memory.h"
#include "client/state/app.h"
#include "support/client.h"
#include "support/scene.h"

#include <gtest/gtest.h>

namespace vantorel::test {
namespace {

// The view shown is eased towards the camera's target, so the two differ while the camera swings round:
// the pictures turn by the target.
TEST(WordEffects, TurnTowardsTheCamerasTargetAndNotTheViewShown) {
    startScene();
    WordEffects& words = *gameNew<WordEffects>();
    createRectQuad(words.quad, {50, 25});
    const ComPtr<IDirect3DTexture9> picture = makeTexture(theDevice.get(), 2, {~0u, ~0u, ~0u, ~0u});
    const auto drawnFacing = [&](const char* name, Vec3 eye) {
        beginFrame({1, 0, -300}, {});
        app().camera.eye = eye;
        app().camera.lookAt = {};
        {
            const UprightPictures pictures(words.quad);
            pictures.draw(picture.get(), {}, 255);
        }
        return countDrawn(snapshot(name), wholeFrame);
    };
    EXPECT_GT(drawnFacing("word_facing_the_view", {1, 0, -300}), 5000);
    EXPECT_LT(drawnFacing("word_turned_away", {-300, 0, 1}), 100);
    gameDelete(&words);
}

}  // namespace
}  // namespace vantorel::test
