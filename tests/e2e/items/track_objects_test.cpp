// What lies on the track acts on the car that drives over it, in the real program.

#include "client/game/hud/race_hud.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/mobiles.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/state/player_car.h"
#include "client/state/racers.h"
#include "support/player.h"

#include <algorithm>

namespace vantorel::test {
namespace {

constexpr int lapTime = 120;

bool anyTaken(std::span<const TrackObjectRecord> rows) {
    return std::ranges::any_of(rows, &TrackObjectRecord::taken);
}

/// What a track object has done to the player's car.
struct Sighting {
    const char* name;
    std::function<bool(RunningGame&)> seen;
};

/// One race, and the objects that the car meets on its first lap.
struct TrackRace {
    const char* name;
    std::string choices;  ///< In the create-room window.
    std::string settings;
    bool rival;  ///< A bot, for a mode that needs two racers.
    std::vector<Sighting> objects;
    /// The driver heads for these, which lie across the road.
    std::optional<Vec3> (*nextTarget)(RunningGame&) = nullptr;
};

/// The nearest of them ahead of the car that is still there.
std::optional<Vec3> nearestAhead(RunningGame& game, std::span<const TrackObjectRecord> objects) {
    const auto car = game.look(thePlayerCar);
    std::optional<Vec3> nearest;
    for (const TrackObjectRecord& object : objects) {
        const Vec3 offset = object.position - car->frame.position;
        if (object.active && !object.taken && dot(offset, car->frame.look) > 0 &&
            (!nearest || length(offset) < distance(*nearest, car->frame.position)))
            nearest = object.position;
    }
    return nearest;
}

std::optional<Vec3> mobileAhead(RunningGame& game) {
    const auto mobiles = game.look(theMobiles);
    std::vector<TrackObjectRecord> objects;
    for (const Mobile& mobile : mobiles->records)
        objects.push_back(mobile.object);
    return nearestAhead(game, objects);
}

std::optional<Vec3> pickupAhead(RunningGame& game) {
    return nearestAhead(game, game.look(theBoosterItems)->records);
}

bool boostedByPad(RunningGame& game) {
    return game.look(theBooster)->running && !game.look(theShotMarks)->boosting &&
           !anyTaken(game.look(theBoosterItems)->records);
}

const TrackRace races[] = {
    // Mobiles float above the road only while the race's event asks for them.
    {"ItemRace",
     "",
     "[Debug]\nmission=0\n",
     false,
     {{"gold-coin", [](RunningGame& game) { return game.look(theApp)->coins > 0; }},
      {"mobile",
       [](RunningGame& game) {
           const auto mobiles = game.look(theMobiles);
           return std::ranges::any_of(mobiles->records,
                                      [](const Mobile& mobile) { return mobile.object.taken; });
       }},
      {"speed-pad", boostedByPad},
      {"jump-pad", [](RunningGame& game) { return game.look(thePlayerCar)->airborne; }}},
     mobileAhead},
    // Only these races lay booster pickups along the road.
    {"TimeAttack",
     "click 557 330",
     "",
     true,
     {{"booster-pickup",
       [](RunningGame& game) {
           return game.look(theBooster)->running && anyTaken(game.look(theBoosterItems)->records);
       }}},
     pickupAhead},
};

void PrintTo(const TrackRace& race, std::ostream* out) {
    *out << race.name;
}

class TrackObjects : public testing::TestWithParam<TrackRace> {};

TEST_P(TrackObjects, ActOnTheCarThatDrivesOverThem) {
    const TrackRace& race = GetParam();
    const RunningServers servers;
    RunningGame game({.account = "Ada",
                      .servers = servers.ports,
                      .settings = race.settings,
                      .environment = drawingOnlyForPictures()});
    ASSERT_TRUE(enterChannel(game));
    ASSERT_TRUE(createRoom(game, "Track", race.choices));
    if (race.rival) {
        constexpr POINT firstPlace{389, 226};
        const auto seated = [&] {
            const auto slots = game.look(theRacerSlots);
            return std::ranges::count(std::span(slots->records).first(racerSlotCount), true,
                                      &RacerRecord::inUse) > 1;
        };
        ASSERT_TRUE(comesTrue(game, [&] {
            return seated() || (game.play(format("move %d %d\nwait 150\nrclick %d %d", firstPlace.x,
                                                 firstPlace.y, firstPlace.x, firstPlace.y)) &&
                                eventually(seated, 3));
        }));
    }
    ASSERT_TRUE(startRace(game));
    const Driver driver(game, [&] { return race.nextTarget ? race.nextTarget(game) : std::nullopt; });

    std::vector<const Sighting*> waiting;
    for (const Sighting& object : race.objects)
        waiting.push_back(&object);
    EXPECT_TRUE(comesTrue(
        game,
        [&] {
            std::erase_if(waiting, [&](const Sighting* object) {
                if (!object->seen(game))
                    return false;
                keepPicture(game, std::string("track-object-") + object->name);
                return true;
            });
            return waiting.empty();
        },
        lapTime));
    for (const Sighting* object : waiting)
        ADD_FAILURE() << object->name << " never acted on the car";
}

INSTANTIATE_TEST_SUITE_P(, TrackObjects, testing::ValuesIn(races),
                         [](const auto& race) { return std::string(race.param.name); });

}  // namespace
}  // namespace vantorel::test
