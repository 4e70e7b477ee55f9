// Larkmoor START_KEY: logs the player in, patches the game in the current folder and starts it.

#include "larkmoor/patcher/application.h"
#include "os/process.h"

int main(int argc, char** argv) {
    vantorel::larkmoor::CTidewickApp().InitInstance(argc > 1 ? argv[1] : "");
    // The news may still be loading, and nobody waits for that.
    vantorel::os::endProcess(0);
}
