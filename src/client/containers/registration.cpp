/*
 * Collects the rows of the container, string and record functions and installs them in two groups,
 * each from one list built first so that its rows are counted together.
 */
#include "client/containers/registration.h"

#include "client/containers/rows/families.h"
#include "client/host/patches.h"

namespace vantorel {

Rows containerRows() {
    Rows rows;
    for (const auto add : {addTreeRows, addVectorRows, addListRows, addDequeRows, addPoolRows, addStringRows,
                           addShellRows, addMemberRows})
        add(rows);
    return rows;
}

void installReStl(void (*addMessageRows)(Rows&)) {
    Rows rows = containerRows();
    // The message rows join the same list before it is installed, so the group's count covers them
    // too.
    addMessageRows(rows);
    installRowsCounted("re_stl", rows, "%-14s %d of %d STL functions replaced");
}

void installReStructs() {
    Rows rows;
    addRecordRows(rows);
    installRowsCounted("re_structs", rows, "%-14s %d of %d struct functions replaced", SkipList::none);
}

void addContainerSupport(Rows& rows) {
    for (const auto add : {addVectorSupport, addListSupport, addRecordSupport})
        add(rows);
}

}  // namespace vantorel
