#include "client/startup/modules.h"

#include "client/host/patches.h"
#include "client/runtime/exceptions.h"
#include "client/runtime/memory.h"
#include "client/state/follower.h"

namespace vantorel {
namespace {

/// The rows of the runtime, engine and game files.
void installReMisc() {
    Rows rows;
    addOperatorNewRows(rows);
    addExceptionRows(rows);
    addPositionFollower(rows);
    installRows("re_misc", rows, "functions");
}

}  // namespace

void describeImage(ImageBuilder& image) {
    describeExceptions(image);
    describePositionFollower(image);
}

void runInstallers() {
    // installStartup();
    // installReconnect();
    // installUi();
    // installItems();
    // installTrophies();
    // installWeb();
    // installReLevel();
    // installReItemTime();
    // installReMessages();
    // installReMessageRead();
    // installReMessageFields();
    // installReRmi();
    // installReMessageWrite();
    // installReMessageWriters();
    // installReStubs();
    // installReArrays();
    // installReHandlers();
    // installReStructs();
    // installReGame();
    // installReTrivial();
    // installReAccessors();
    installReMisc();
    // installReStl();
    // installReMaps();
    // installOwnNet();
}

}  // namespace vantorel
