#pragma once

namespace vantorel::larkmoor::Tolva {

/// kernel32's functions that not every version of the system has, each null where it is missing.
struct KernelFunctionTable {
    KernelFunctionTable();

    void* m_kernel32 = nullptr;
    void* m_CreateIoCompletionPort = nullptr;
    void* m_HeapSetInformation = nullptr;
    void* m_QueueUserWorkItem = nullptr;
    void* m_GetQueuedCompletionStatus = nullptr;
    void* m_GetQueuedCompletionStatusEx = nullptr;
    void* m_AddVectoredExceptionHandler = nullptr;
    void* m_CreateTimerQueue = nullptr;
    void* m_CreateTimerQueueTimer = nullptr;
    void* m_DeleteTimerQueueTimer = nullptr;
    void* m_DeleteTimerQueueEx = nullptr;
    void* m_InitializeCriticalSectionEx = nullptr;
};

/// Looked up once, before the first lock of the library is built.
const KernelFunctionTable& GetKernelFunctions();

}  // namespace vantorel::larkmoor::Tolva
