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
    words.capacity = static_cast<int32_t>(std::size(words.entries));
    createRectQuad(words.quad, {50, 25});
    const ComPtr<IDirect3DTexture9> picture = makeTexture(theDevice.get(), 2, {~0u, ~0u, ~0u, ~0u});
    words.pictures[1] = picture.get();
    // A word stands 100 above its point.
    const Vec3 point{0, -100, 0};
    const auto drawnFacing = [&](const char* name, Vec3 eye) {
        beginFrame({1, 0, -300}, {});
        app().camera.eye = eye;
        app().camera.lookAt = {};
        addEffect(words, &point, 0, 1);
        drawWordEffects(words);
        words.entries[0].active = false;
        return countDrawn(snapshot(name), wholeFrame);
    };
    EXPECT_GT(drawnFacing("word_facing_the_view", {1, 0, -300}), 5000);
    EXPECT_LT(drawnFacing("word_turned_away", {-300, 0, 1}), 100);
    words.pictures[1] = nullptr;
    gameDelete(&words);
}

}  // namespace
}  // namespace vantorel::test
