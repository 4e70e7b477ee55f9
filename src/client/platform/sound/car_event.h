#pragma once

namespace vantorel::sndx {

/// Turns the car event's rpm and load into the volumes and pitches of its voices, if it is loaded.
void updateCarEvent();

}  // namespace vantorel::sndx
