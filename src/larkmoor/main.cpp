// Larkmoor START_KEY: logs the player in, patches the game in the current folder and starts it.

#include "larkmoor/patcher/program_objects.h"
#include "os/hex.h"
#include "os/process.h"

int main(int argc, char** argv) {
    vantorel::larkmoor::TheApp().InitInstance(argc > 1 ? argv[1] : "",
                                              vantorel::fromHex(UPDATE_KEY).value_or(vantorel::Bytes()));
    // The news may still be loading, and nobody waits for that.
    vantorel::os::endProcess(0);
}
