#include "client/runtime/exceptions.h"

#include "client/host/calls.h"
#include "client/host/fatal.h"
#include "client/host/heap.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/memory.h"
#include "os/faults.h"
#include "os/fixed_text.h"

namespace vantorel {
namespace {

struct TypeDescriptor {
    CLIENT_GAP(0, 8);
    FixedText<32> decoratedName;
};
struct CatchableType {
    uint32_t properties;
    Ptr32<TypeDescriptor> descriptor;
};
struct CatchableTypes {
    uint32_t count;
    Ptr32<CatchableType> mostDerived;
};
struct ThrowRecord {
    CLIENT_GAP(0, 12);
    Ptr32<CatchableTypes> types;
};

/// All that one type's throw record leads to.
struct TypeChain {
    CatchableTypes types;
    CatchableType type;
    TypeDescriptor descriptor;
};
constexpr Address typeChains = 0x9b6000;

constexpr std::pair<ThrowInfo, std::string_view> typeNames[] = {
    {ThrowInfo::badAlloc, ".?AVbad_alloc@std@@"},
    {ThrowInfo::_com_error, ".?AV_com_error@@"},
    {ThrowInfo::CAtlException, ".?AVCAtlException@ATL@@"},
    {ThrowInfo::length_error, ".?AVlength_error@std@@"},
    {ThrowInfo::out_of_range, ".?AVout_of_range@std@@"},
    {ThrowInfo::tolvaException, ".?AVException@Tolva@@"},
};

const char* typeNameOf(ThrowInfo type) {
    const auto* record = toPtr<const ThrowRecord>(static_cast<Address>(type));
    const bool named =
        record && record->types && record->types->mostDerived && record->types->mostDerived->descriptor;
    return named ? record->types->mostDerived->descriptor->decoratedName.c_str() : "?";
}

/// The first slots of a COM object.
struct ErrorInfo {
    virtual HRESULT QueryInterface(const GUID& id, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~ErrorInfo() = default;
};

struct _com_error {
    VirtualTable table;
    HRESULT result;
    Ptr32<ErrorInfo> info;
    Ptr32<char> message;
};
CLIENT_SIZE(_com_error, 16);

/// What ATL throws: the failure's result alone.
struct CAtlException {
    HRESULT result;
};
CLIENT_SIZE(CAtlException, 4);

using ComErrorHandler = void(HRESULT, void* info);

constexpr Import<0x6b60d8, void*(void* block)> localFree;

constexpr VirtualTable exceptionTable{0x9b5ff0};
constexpr VirtualTable badAllocTable{0x9bb78c};
constexpr VirtualTable comErrorTable{0x9bb804};
constexpr ImageText badAllocationText{0x9bb794, "bad allocation"};
constexpr Global<StdException> staticBadAlloc{0x9f10e0};
constexpr Global<uint8_t> staticBadAllocBuilt{0x9f10ec};
constexpr Global<CodePointer<ComErrorHandler>> comErrorHandler{0x9e7d38};

namespace handle {
constexpr ClientFunction<0x690000, StdException*(StdException&, uint32_t)> exceptionDelete;
constexpr ClientFunction<0x67f6c8, const char*(const StdException&)> exceptionWhat;
constexpr ClientFunction<0x67bcce, StdException*(StdException&, uint32_t)> badAllocDelete;
constexpr ClientFunction<0x67c580, _com_error*(_com_error&, uint32_t)> comErrorDelete;
constexpr ClientFunction<0x67c4d0, ComErrorHandler> comRaiseError;
constexpr ClientFunction<0x67f62b, decltype(exceptionFrom)> exceptionFrom;
constexpr ClientFunction<0x67f668, decltype(exceptionCopy)> exceptionCopy;
constexpr ClientFunction<0x67f6b2, decltype(exceptionDestroy)> exceptionDestroy;
}  // namespace handle

template <class T>
T* freeIfAsked(T& object, uint32_t flags) {
    if (flags & alsoFree)
        clientDelete(&object);
    return &object;
}

StdException* exceptionDelete(StdException& exception, uint32_t flags) {
    exceptionDestroy(exception);
    return freeIfAsked(exception, flags);
}

StdException& badAllocFrom(StdException& exception, const Ptr32<const char>& text) {
    handle::exceptionFrom(exception, text).table = badAllocTable;
    return exception;
}

StdException& badAllocCopy(StdException& exception, const StdException& source) {
    handle::exceptionCopy(exception, source).table = badAllocTable;
    return exception;
}

StdException& badAllocDestroy(StdException& exception) {
    exception.table = badAllocTable;
    handle::exceptionDestroy(exception);
    return exception;
}

StdException* badAllocDelete(StdException& exception, uint32_t flags) {
    return freeIfAsked(badAllocDestroy(exception), flags);
}

void destroyStaticBadAlloc() {
    badAllocDestroy(*staticBadAlloc);
}

void com_raise_error(HRESULT result, void* info) {
    const _com_error error{comErrorTable, result, static_cast<ErrorInfo*>(info), nullptr};
    throwClientException(&error, ThrowInfo::_com_error);
}

_com_error& comErrorCopy(_com_error& error, const _com_error& source) {
    error = {comErrorTable, source.result, source.info, nullptr};
    if (error.info)
        error.info->AddRef();
    return error;
}

void comErrorDestroy(_com_error& error) {
    error.table = comErrorTable;
    if (error.info)
        error.info->Release();
    if (error.message)
        localFree(error.message.get());
}

_com_error* comErrorDelete(_com_error& error, uint32_t flags) {
    comErrorDestroy(error);
    return freeIfAsked(error, flags);
}

void setComErrorHandler(CodePointer<ComErrorHandler> handler) {
    *comErrorHandler = handler;
}

}  // namespace

void re::throwClientException(const void* object, ThrowInfo type) {
    const char* name = typeNameOf(type);
    log("C++ exception %s thrown (object %p); the client had no handler for it here: stopping", name, object);
    void* frames[24];
    for (const void* frame : os::captureStack(frames))
        log("  thrown from %p", frame);
    FixedText<300> text{};
    text.format("Vantorel Kesra: C++ exception %s (see vantorel_kesra.log).", name);
    fatalError(std::string(text.view()));
}

StdException& exceptionConstruct(StdException& exception) {
    return exception = {exceptionTable, nullptr, false};
}

StdException& exceptionFrom(StdException& exception, const Ptr32<const char>& text) {
    return exception = {exceptionTable, arenaStrdup(text), true};
}

StdException& exceptionCopy(StdException& exception, const StdException& source) {
    return source.ownsText ? exceptionFrom(exception, source.text)
                           : exception = {exceptionTable, source.text, false};
}

void exceptionDestroy(StdException& exception) {
    if (exception.ownsText)
        gameFree(const_cast<char*>(exception.text.get()));
    exceptionConstruct(exception);
}

const char* exceptionWhat(const StdException& exception) {
    return exception.text ? exception.text.get() : "Unknown exception";
}

void noMemory() {
    if (!(*staticBadAllocBuilt & 1)) {
        *staticBadAllocBuilt |= 1;
        badAllocFrom(*staticBadAlloc, badAllocationText.pointer());
        crt::atexit(destroyStaticBadAlloc);
    }
    StdException copy;
    throwClientException(&badAllocCopy(copy, *staticBadAlloc), ThrowInfo::badAlloc);
}

void atlThrow(HRESULT result) {
    const CAtlException exception{result};
    throwClientException(&exception, ThrowInfo::CAtlException);
}

void throwLastError() {
    constexpr Import<0x6b61b0, uint32_t()> lastError;
    const auto error = static_cast<HRESULT>(lastError());
    atlThrow(error <= 0 ? error : static_cast<HRESULT>(0x80070000 | (error & 0xffff)));
}

void throwOutOfMemoryError() {
    atlThrow(E_OUTOFMEMORY);
}

void comIssueError(HRESULT result) {
    (*comErrorHandler)(result, nullptr);
}

void addBadAllocRows(Rows& rows) {
    addRows(rows,
            {
                row(0x67bcc3, "c7 01 8c b7 9b 00", badAllocDestroy, "bad_alloc_destroy"),
                row(handle::badAllocDelete, "56 8b f1 e8 ed ff ff ff", badAllocDelete, "bad_alloc_delete"),
                row(0x67bcea, "56 ff 74 24 08", badAllocCopy, "bad_alloc_copy"),
                row(0x67bcaa, "56 8d 44 24 08", badAllocFrom, "bad_alloc_from"),
                row(0x67bd02, "55 8b ec 83 ec 10", noMemory, "no_memory"),
            });
}

void addComErrorRows(Rows& rows) {
    addRows(rows,
            {
                row(handle::comRaiseError, "83 ec 10 8b 44 24 14", com_raise_error, "com_raise_error"),
                row(0x67c510, "8b 44 24 04 56", comErrorCopy, "com_error_copy"),
                row(0x67c550, "56 8b f1 8b 46 08", comErrorDestroy, "com_error_destroy"),
                row(handle::comErrorDelete, "56 8b f1 8b 46 08", comErrorDelete, "com_error_delete"),
                row(0x67c320, "8b 44 24 04 6a 00", comIssueError, "com_issue_error"),
                row(0x67c310, "8b 44 24 04 a3 38 7d 9e 00", setComErrorHandler, "set_com_error_handler"),
            });
}

void addExceptionMemberRows(Rows& rows) {
    addRows(rows, {
                      row(0x67f61a, exceptionConstruct, "exception_construct"),
                      row(handle::exceptionFrom, exceptionFrom, "exception_from"),
                      row(handle::exceptionCopy, exceptionCopy, "exception_copy"),
                      row(handle::exceptionDestroy, exceptionDestroy, "exception_destroy"),
                      row(handle::exceptionWhat, exceptionWhat, "exception_what"),
                      row(handle::exceptionDelete, exceptionDelete, "exception_delete"),
                  });
}

void describeExceptions(ImageBuilder& image) {
    image.text(badAllocationText);
    image.virtualTable(exceptionTable, {handle::exceptionDelete, handle::exceptionWhat});
    image.virtualTable(badAllocTable, {handle::badAllocDelete, handle::exceptionWhat});
    image.virtualTable(comErrorTable, {handle::comErrorDelete});
    image.set(comErrorHandler, handle::comRaiseError);

    Global<TypeChain> chain{typeChains};
    for (const auto& [type, name] : typeNames) {
        TypeChain content{.types = {1, &chain->type}, .type = {0, &chain->descriptor}};
        content.descriptor.decoratedName = name;
        image.set(chain, content);
        image.set(Global<ThrowRecord>{static_cast<Address>(type)}, {.types = &chain->types});
        chain.address += sizeof(TypeChain);
    }
}

}  // namespace vantorel
