#include "client/runtime/logic_error.h"

#include "client/runtime/string_functions.h"

namespace vantorel {
namespace {

constexpr VirtualTable logicErrorTable{0x6bc6e4};
constexpr VirtualTable lengthErrorTable{0x6bc6c0};
constexpr VirtualTable outOfRangeTable{0x6c1b34};

[[noreturn]] void throwLogicError(const char* message, VirtualTable table, ThrowInfo type) {
    StdLogicError error{};
    logicErrorFrom(error, message).base.table = table;
    throwClientException(&error, type);
}

/// The table, and the message made empty and then a copy of the given one.
StdLogicError& takeMessage(StdLogicError& error, const stdStringValue& message) {
    constexpr ClientFunction<0x417500, decltype(stringTidy)> tidyString;
    constexpr ClientFunction<0x472780, decltype(stringAssign)> assignString;
    error.base.table = logicErrorTable;
    tidyString(error.message, false, 0);
    assignString(error.message, message, 0, stdStringValue::npos);
    return error;
}

}  // namespace

StdLogicError& logicErrorFrom(StdLogicError& error, const stdStringValue& message) {
    constexpr ClientFunction<0x67f61a, decltype(exceptionConstruct)> constructException;
    constructException(error.base);
    return takeMessage(error, message);
}

StdLogicError& copyError(StdLogicError& error, const StdLogicError& source) {
    constexpr ClientFunction<0x67f668, decltype(exceptionCopy)> copyException;
    copyException(error.base, source.base);
    return takeMessage(error, source.message);
}

void logicErrorDestructor(StdLogicError& error) {
    constexpr ClientFunction<0x417500, decltype(stringTidy)> tidyString;
    constexpr ClientFunction<0x67f6b2, decltype(exceptionDestroy)> destroyException;
    error.base.table = logicErrorTable;
    tidyString(error.message, true, 0);
    destroyException(error.base);
}

const char* stdStringText(const StdLogicError& error) {
    return error.message.c_str();
}

void throwLengthError(const char* message) {
    throwLogicError(message, lengthErrorTable, ThrowInfo::length_error);
}

void throwOutOfRange(const char* message) {
    throwLogicError(message, outOfRangeTable, ThrowInfo::out_of_range);
}

void describeLogicErrors(ImageBuilder& image) {
    image.virtualTable(logicErrorTable, {client::deleteLogicError, client::logicErrorText});
    image.virtualTable(lengthErrorTable, {client::deleteLengthError, client::logicErrorText});
    image.virtualTable(outOfRangeTable, {client::deleteOutOfRange, client::logicErrorText});
}

}  // namespace vantorel
