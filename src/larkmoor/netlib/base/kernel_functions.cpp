#include "larkmoor/netlib/base/kernel_functions.h"

#include "larkmoor/netlib/base/exceptions.h"
#include "os/system_library.h"

#include <optional>

namespace vantorel::larkmoor::Tolva {

KernelFunctionTable::KernelFunctionTable() {
    // Kept for the life of the process, as the system keeps kernel32 itself.
    static std::optional<os::SystemLibrary> kernel;
    kernel = os::SystemLibrary::load("kernel32.dll");
    if (!kernel)
        throw Exception(u"Cannot find kernel32.dll handle!");
    m_kernel32 = &*kernel;
    m_CreateIoCompletionPort = kernel->function("CreateIoCompletionPort");
    m_HeapSetInformation = kernel->function("HeapSetInformation");
    m_QueueUserWorkItem = kernel->function("QueueUserWorkItem");
    m_GetQueuedCompletionStatus = kernel->function("GetQueuedCompletionStatus");
    m_GetQueuedCompletionStatusEx = kernel->function("GetQueuedCompletionStatusEx");
    m_AddVectoredExceptionHandler = kernel->function("AddVectoredExceptionHandler");
    m_CreateTimerQueue = kernel->function("CreateTimerQueue");
    m_CreateTimerQueueTimer = kernel->function("CreateTimerQueueTimer");
    m_DeleteTimerQueueTimer = kernel->function("DeleteTimerQueueTimer");
    m_DeleteTimerQueueEx = kernel->function("DeleteTimerQueueEx");
    m_InitializeCriticalSectionEx = kernel->function("InitializeCriticalSectionEx");
}

const KernelFunctionTable& GetKernelFunctions() {
    // Built on first use, which the first lock of any static object of the library makes; never destroyed, as
    // the locks of objects that end after it still ask for it.
    static const KernelFunctionTable& table = *new KernelFunctionTable;
    return table;
}

}  // namespace vantorel::larkmoor::Tolva
