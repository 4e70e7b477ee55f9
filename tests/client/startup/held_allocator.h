// The C allocator of this test program, behind a lock that a test can hold, as the allocator's own code
// holds its lock while it works.
#pragma once

namespace vantorel::test {

/// False where the program's allocator cannot be replaced, as under the address sanitizer.
bool allocatorReplaced();

/// Until the program ends: any allocation from now on waits for ever.
void holdAllocatorLock();

}  // namespace vantorel::test
