#include "client/engine/collision/regions.h"

#include "client/state/app.h"
#include "client/state/player_car.h"

namespace vantorel {

void checkRegions(const Regions& regions) {
    if (!thePlayerCar->blownUp)
        app().regionFlag = 1;
    const int32_t checkpoint = localRacer().checkpoint;
    for (const Region& region : regions.rows) {
        if (region.active == 1 && region.first < checkpoint && checkpoint < region.last)
            app().regionFlag = 0;
    }
}

}  // namespace vantorel
