#include "client/host/image.h"

namespace vantorel {

// A program that carries the client image describes it in a file of its own, which the linker takes in place
// of this one. Programs that share the game's code without its image, such as the local servers, take this
// one.
void describeImage(ImageBuilder&) {}

}  // namespace vantorel
