#include "client/runtime/memory.h"

#include "client/host/heap.h"
#include "client/runtime/exceptions.h"

#include <cstring>

namespace vantorel {
namespace {

constexpr ClientFunction<0x67d78d, void*(uint32_t size)> clientMalloc;
constexpr ClientFunction<0x67d182, void(void* block)> clientFree;

}  // namespace

void allocateOrThrow(Ptr32<void>& slot, uint32_t size) {
    void* block = clientMalloc(size);
    if (!block)
        throwOutOfMemoryError();
    slot = block;
}

int32_t callNewHandler(uint32_t size) {
    return *newHandler && (*newHandler)(size) != 0;
}

void* operatorNew(uint32_t size) {
    for (;;) {
        if (void* block = clientMalloc(size))
            return block;
        if (!callNewHandler(size))
            noMemory();
    }
}

void operatorDelete(void* block) {
    clientFree(block);
}

void* newGameBlock(uint32_t size) {
    for (;;) {
        if (void* block = gameAlloc(size))
            return block;
        if (!callNewHandler(size))
            noMemory();
    }
}

void deleteGameBlock(void* block) {
    gameFree(block);
}

void* allocateCleared(size_t count, size_t size, size_t extra) {
    if (count > (UINT32_MAX - extra) / size)
        noMemory();
    const auto total = static_cast<uint32_t>(count * size + extra);
    return std::memset(newGameBlock(total), 0, total);
}

void addCallNewHandlerRow(Rows& rows) {
    addRows(rows, {row(0x68268c, "a1 40 12 9f 00", callNewHandler, "call_new_handler")});
}

void addOperatorNewRows(Rows& rows) {
    addRows(rows, {
                      row(clientNew, "56 8b 74 24 08", operatorNew, "operator_new"),
                      row(clientNewArray, "e9 3f ff ff ff", operatorNew, "operator_new"),
                      row(clientDelete, "e9 cf e9 ff ff", operatorDelete, "operator_delete"),
                      row(clientDeleteArray, "e9 ef fa ff ff", operatorDelete, "operator_delete"),
                  });
}

}  // namespace vantorel
