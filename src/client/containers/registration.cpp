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
    addMessageRows(rows);
    installRows("re_stl", rows, "STL functions", SkipList::read, Unreplaced::counted);
}

void installReStructs() {
    Rows rows;
    addRecordRows(rows);
    installRows("re_structs", rows, "struct functions", SkipList::none, Unreplaced::counted);
}

void addContainerSupport(Rows& rows) {
    for (const auto add : {addTreeSupport, addVectorSupport, addListSupport, addRecordSupport})
        add(rows);
}

}  // namespace vantorel
