#pragma once

#include "client/state/garage.h"

namespace vantorel {

/// Loads the items and their meshes, once the device exists.
void initGarage(Garage& garage);
void destroyGarage(Garage& garage);
/// Fills the shop's list from the catalogue.
void forwardToView(Garage& garage);
/// Gives the car the values of the worn items anew.
void refreshItems(Garage& garage);
/// Takes an owned item off the list, and rebuilds the page.
void removeOwnedItem(Garage& garage, int32_t serial);

}  // namespace vantorel
