#pragma once

#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/hud/race_course.h"
#include "client/host/system.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/user32.h"
#include "client/state/lobby.h"
#include "support/race.h"
#include "support/scene.h"

#include <gtest/gtest.h>

namespace vantorel::test {

/// An offline item race of one, without its pictures, on a clock that only the test moves.
class OverlayTest : public testing::Test {
protected:
    void SetUp() override {
        startScene();
        prepareRace(true);
        advanceClock(0);
        resetRaceHud(hud);
        game.switchToRace();
        game.laps = 3;
    }

    RacerRecord& join(int32_t slot, int32_t team = 0) {
        RacerRecord& racer = racerAt(slot);
        racer.inUse = racer.mapLoaded = true;
        racer.team = team;
        racer.place = slot + 1;
        return racer;
    }

    static void finish(RacerRecord& racer, RaceTime time) {
        racer.finished = true;
        racer.finishTime = time;
    }

    /// Runs `frame` with the key down, and again with the key up.
    static void tap(int32_t key, const std::function<void()>& frame) {
        for (const bool down : {true, false}) {
            window::setKey(key, down);
            frame();
        }
    }

    App& game = app();
    RaceHud& hud = *theRaceHud;
    RacerRecord& player = localRacer();
};

}  // namespace vantorel::test
