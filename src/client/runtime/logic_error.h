#pragma once

#include "client/runtime/exceptions.h"
#include "client/runtime/std_string.h"
#include "client/runtime/string_functions.h"

namespace vantorel {

/// A logic error, a length error or an out-of-range error, by its table.
struct StdLogicError {
    StdException base;
    stdStringValue message;
};
CLIENT_SIZE(StdLogicError, 40);

StdLogicError& logicErrorFrom(StdLogicError& error, const stdStringValue& message);
StdLogicError& copyError(StdLogicError& error, const StdLogicError& source);
void logicErrorDestructor(StdLogicError& error);
const char* stdStringText(const StdLogicError& error);

namespace client {
/// The std::string members and the constructor from a message string by which the containers' error paths
/// build their errors.
inline constexpr ClientFunction<0x417500, decltype(vantorel::stringTidy)> stringTidy;
inline constexpr ClientFunction<0x4728a0, decltype(vantorel::stringAssignText)> stringAssignText;
inline constexpr ClientFunction<0x472590, decltype(vantorel::logicErrorFrom)> logicErrorFrom;
inline constexpr ClientFunction<0x472610, const char*(const StdLogicError&)> logicErrorText;
inline constexpr ClientFunction<0x472650, StdLogicError*(StdLogicError*, uint32_t)> deleteLogicError;
inline constexpr ClientFunction<0x472750, StdLogicError*(StdLogicError*, uint32_t)> deleteLengthError;
inline constexpr ClientFunction<0x50df20, StdLogicError*(StdLogicError*, uint32_t)> deleteOutOfRange;
}  // namespace client

void describeLogicErrors(ImageBuilder& image);

}  // namespace vantorel
