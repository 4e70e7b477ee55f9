#pragma once

#include <array>
#include <span>

#include "sample_game/characters/sculpture.h"

namespace vantorel::sample {

inline constexpr Vec3 headCentre{0, 32, 4};
inline constexpr Vec3 headRadii{11, 9.5f, 10};

struct Driver {
    const char* name;
    Pigment fur, paws;
    Livery jacket;
    void (*ears)(Sculpture&);
    void (*face)(Sculpture&);
    void (*tail)(Sculpture&);
};

/// The characters, by id.
std::span<const Driver> drivers();

/// Ears, head, upper body and lower body: the order in which hats and suits hide them.
std::array<Sculpture, 4> sculptDriver(const Driver& driver);

/// A racing suit with its helmet, which stands in for everything but the head.
Sculpture sculptSuit(const Driver& driver, Livery livery);

}  // namespace vantorel::sample
