#pragma once

namespace vantorel::itemDeath {

/// The player's car has hit a wall or another car.
void crashed(float speed, bool withCar);

/// The drone's keys.
void input();
/// True when it has set the view.
bool droneCamera();

}  // namespace vantorel::itemDeath
