/*
 * Declares the support group's rows so that one file can list constants that others define. A
 * `const` object at namespace scope is private to its file unless an `extern` declaration comes
 * first, so a defining file has to include this header, as support.cpp does, or the list will not
 * link. The language sets no order between the dynamic initialisers of different files, so another
 * file's static initialiser must not count on these rows being filled.
 */
#pragma once

// The rows of the support group: client functions of many small families, each row defined beside its
// function in the file of the object it serves, and listed in the group's order by `addRuntimeSupport`.

#include "client/host/registry.h"

namespace vantorel::supportRows {

extern const Row stringFromRow;
extern const Row freeTextRow;
extern const Row freeTextIfLongAt416590Row;
extern const Row releaseTextIfLongRow;
extern const Row freeChainRow;
extern const Row releaseMember130Row;
extern const Row closeLogFileRow;
extern const Row pushPointRow;
// Its function answers the slot that the next push overwrites, which is the older point of a full
// ring.
extern const Row currentPointRow;
extern const Row releaseTwoRow;
extern const Row freeTextIfLongAt416690Row;
extern const Row unlockIfLockedRow;
extern const Row deleteArrayMemberRow;
extern const Row releaseSlotsRow;
extern const Row initRefRow;
extern const Row init4176e0Row;
// This row and the next are defined in support.cpp, though their functions are declared in other
// headers.
extern const Row throwLastErrorRow;
extern const Row allocateOrThrowRow;
extern const Row listClearFreeRow;
extern const Row initLockRow;
extern const Row initModuleRow;
extern const Row initSlotsRow;
extern const Row freeArray418680Row;
// Its function answers the point pushed last.
extern const Row previousPointRow;
extern const Row dateFromFileTimeRow;
extern const Row consolePrintRow;
extern const Row destroy418580Row;
extern const Row destroy4161a0Row;
extern const Row construct417860Row;
extern const Row constructEmptyRow;
extern const Row construct417a40Row;
extern const Row construct417f40Row;
extern const Row moduleTermRow;
extern const Row containsTextRow;
extern const Row splitQuotedRow;
extern const Row readLineRow;
extern const Row construct417b00Row;
extern const Row ownWideUnshareRow;
extern const Row netLogOpen4186e0Row;
extern const Row netLogFrame418b40Row;
// This row and the next share one function and differ in their client address, which is why the
// address is part of the name.
extern const Row copy8From8At59d050Row;
extern const Row copy8From8At5a1a50Row;
extern const Row initIgnoring2Row;
extern const Row getCRow;
extern const Row notImplemented4Row;
extern const Row markIf18Row;
extern const Row getGlobal24cRow;
extern const Row currentCRow;
extern const Row current8Row;
// Shares its empty function with `nothing4724b0Row`, so giving that function a body would change
// both.
extern const Row nothingLoopRow;
extern const Row field4cOf1cRow;
extern const Row deleteIfRow;
extern const Row indexByName5b5600Row;
extern const Row listEraseAt5bb4b0Row;
extern const Row listEraseAt5c4350Row;
extern const Row copyObjects14At59af60Row;
extern const Row copyObjects14At59bde0Row;
extern const Row copyThreeStringsRow;
extern const Row treeDecrement81Row;
extern const Row stringAppendTextRow;
extern const Row stringAppendPartRow;
extern const Row stringLookup5c2c00Row;
extern const Row stdStringTextRow;
extern const Row loadStringRow;
extern const Row toBstrRow;
extern const Row copyErrorRow;
extern const Row stringReallocateRow;
extern const Row construct48d920Row;
extern const Row throwOutOfMemoryRow;
extern const Row findStringModuleRow;
extern const Row stringForkRow;
extern const Row stringPrepareRow;
extern const Row stringEmptyRow;
extern const Row stdStringEraseRow;
extern const Row cstringLoadStringRow;
extern const Row destroyEachRow;
extern const Row conversionCodePageRow;
extern const Row compareString401450Row;
extern const Row compareW9xRow;
extern const Row stringType9xRow;
extern const Row environmentW9xRow;
extern const Row throw4017c0Row;
// Its function answers whether the stack has room for a given size, with padding and a reserve on
// top.
extern const Row verifyStack401720Row;
extern const Row initLockAtCRow;
extern const Row dropStringArgumentsRow;
extern const Row crashFilterRow;
extern const Row listInit1c8Row;
extern const Row listInitRow;
extern const Row crtForwardRow;
extern const Row listInsertRange473200Row;
extern const Row listCopy471da0Row;
extern const Row nothing4724b0Row;
extern const Row destroyTwoStringsRow;

}  // namespace vantorel::supportRows
