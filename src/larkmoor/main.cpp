// Larkmoor START_KEY: logs the player in, patches the game in the current folder and starts it.

#include "larkmoor/patcher/application.h"
#include "os/hex.h"
#include "os/process.h"

int main(int argc, char** argv) {
    vantorel::larkmoor::CTidewickApp(vantorel::fromHex(UPDATE_KEY).value_or(vantorel::Bytes()))
        .InitInstance(argc > 1 ? argv[1] : "");
    // The news may still be loading, and nobody waits for that.
    vantorel::os::endProcess(0);
}
