#include "larkmoor/netlib/base/library_objects.h"

#include "larkmoor/netlib/base/errors.h"
#include "larkmoor/netlib/base/heaps.h"
#include "larkmoor/netlib/base/message.h"
#include "larkmoor/netlib/base/random.h"
#include "larkmoor/netlib/base/strings.h"
#include "larkmoor/netlib/base/winsock.h"
#include "larkmoor/netlib/client/crypto.h"
#include "larkmoor/netlib/client/manager.h"
#include "os/process.h"
#include "os/sockets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace vantorel::larkmoor::Tolva {
namespace {

/// Set for a child whose singletons are first asked for while the program starts.
constexpr const char* earlyAsk = "LIBRARY_OBJECTS_TEST_EARLY_ASK";

/// What the process's end has left, written on one line, which the parent reads. Trivially destroyed, so
/// that it outlasts every object that it looks at.
char theSeen[512];

void See(const char* what, bool seen) {
    std::strncat(theSeen, what, sizeof theSeen - std::strlen(theSeen) - 1);
    std::strncat(theSeen, seen ? " yes, " : " no, ", sizeof theSeen - std::strlen(theSeen) - 1);
}

bool NetworkingStarted() {
    return os::Socket::openTcp(os::NetworkingStartBy::caller).isOpen();
}

/// The state once the singletons that the run built have ended, before the library's static objects do.
void SeeAfterTheRun() {
    See("heap ended", CMemoryHeap::GetSharedHeap()->Alloc(8) == nullptr);
    See("holder allocator ended", CLookasideAllocator::GetMessageHolderAllocator() == nullptr);
    See("guards kept", GetGuardLocks().random.IsValid() && GetGuardLocks().holderPool.IsValid());
    See("winsock kept", NetworkingStarted());
}

/// Ended after every other object of the process, the library's guard locks too.
struct LastToEnd {
    ~LastToEnd() {
        See("guards ended", !GetGuardLocks().random.IsValid() && !GetGuardLocks().holderPool.IsValid());
        See("string lock kept", StringRefLock().IsValid());
        See("winsock ended", !NetworkingStarted());
        std::fprintf(stderr, "%s\n", theSeen);
    }
};
[[gnu::init_priority(101)]] LastToEnd theLastToEnd;

/// Takes what the library builds at its first use, a message's holder and the crypto provider among it.
void UseTheLibrary() {
    RandomNumber();
    ErrorTypeText(ErrorType_Ok);
    CMessage message({reinterpret_cast<const uint8_t*>("bytes"), 5});
    StartWinsock();
    CCrypto::GetInstance();
}

/// In the child that asks so, the first asks come before the library's own static objects are made.
bool AskEarly() {
    const char* ask = std::getenv(earlyAsk);
    if (ask && *ask)
        UseTheLibrary();
    return true;
}
[[maybe_unused]] const bool theEarlyAsk = AskEarly();

TEST(LibraryObjects, EndAfterTheRunsSingletonsAndBeforeTheirGuardLocks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(SeeAfterTheRun);
            UseTheLibrary();
            CNetClientManager::GetInstance();
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "heap ended yes, holder allocator ended yes, guards kept yes, winsock kept yes, guards ended yes, "
        "string lock kept yes, winsock ended yes, ");
}

TEST(LibraryObjects, EndOnceWhenFirstAskedWhileTheProgramStarts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    os::setEnvironment(earlyAsk, "1");
    EXPECT_EXIT(
        {
            UseTheLibrary();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "guards ended yes, string lock kept yes, winsock ended yes, ");
    os::setEnvironment(earlyAsk, "");
}

}  // namespace
}  // namespace vantorel::larkmoor::Tolva
