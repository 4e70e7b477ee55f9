// A step of the build: writes the source of the client_ADDRESS exports, for an ELF program or, given pe,
// for a Windows one. Usage: list_exports FILE [pe]

#include "client/host/game_folder.h"
#include "client/startup/exports.h"
#include "client/startup/start.h"
#include "os/files.h"
#include "os/process.h"
#include "os/text.h"

#include <string_view>

int main(int argc, char** argv) {
    using namespace vantorel;
    if (argc != 2 && !(argc == 3 && std::string_view(argv[2]) == "pe"))
        return 2;
    const bool pe = argc == 3;
    setGameDir(format("%s.no-folder", argv[1]));  // No settings to read, and nowhere to log.
    prepareClient();

    // An ELF program lists its exports to the linker; a Windows one names each in its objects' directives.
    std::string jumps, slots, directives;
    size_t count = 0;
    for (const Address address : exportedAddresses()) {
        const std::string name = format("client_%06x", address);
        const std::string kind = pe ? format(".def %s; .scl 2; .type 32; .endef", name.c_str())
                                    : format(".type %s, @function", name.c_str());
        jumps += format(".globl %s; %s; %s: jmp *exportSlots+%zu(%%rip)\n", name.c_str(), kind.c_str(),
                        name.c_str(), count++ * sizeof(ExportSlot) + offsetof(ExportSlot, target));
        slots += format("    {0x%x, nullptr},\n", address);
        directives += format(".ascii \" -export:%s\"\n", name.c_str());
    }
    const std::string section =
        pe ? format(".section .drectve\n%s.section .text$exports, \"xr\"\n%s.text", directives.c_str(),
                    jumps.c_str())
           : format(".pushsection .text.exports, \"ax\", @progbits\n%s.popsection", jumps.c_str());
    const std::string source =
        format("#include \"client/startup/exports.h\"\n\n"
               "%svantorel::ExportSlot exportSlots[] = {\n%s};\n\n"
               "std::span<vantorel::ExportSlot> generatedExports() { return exportSlots; }\n\n"
               "asm(R\"(%s)\");\n",
               pe ? "" : "[[gnu::visibility(\"hidden\")]] ", slots.c_str(), section.c_str());
    os::endProcess(os::writeFile(argv[1], asBytes(source)) ? 0 : 1);
}
