// Writes the table of resources in which a Linux program carries its icon: icon_table ICON.ico GROUP TABLE

#include "os/files.h"
#include "os/resource_table.h"

#include <charconv>
#include <cstdio>
#include <cstring>

// Exits with 2 for wrong arguments and with 1 when there is no icon or the table cannot be
// written. The table is written last, so none is begun without an icon.
int main(int argc, char** argv) {
    using namespace vantorel;
    uint16_t group = 0;
    if (argc != 4 || std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), group).ptr !=
                         argv[2] + std::strlen(argv[2])) {
        std::fputs("usage: icon_table ICON.ico GROUP TABLE\n", stderr);
        return 2;
    }
    // A file that cannot be read counts as empty here and has no message of its own.
    const std::vector<os::CarriedResource> icon =
        os::iconResources(group, os::readFile(argv[1]).value_or(Bytes()));
    if (icon.empty()) {
        std::fprintf(stderr, "icon_table: no icon in %s\n", argv[1]);
        return 1;
    }
    if (!os::writeFile(argv[3], os::resourceTable(icon))) {
        std::fprintf(stderr, "icon_table: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
