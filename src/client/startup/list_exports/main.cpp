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
    // Until start-up points it at its function, a jump stops the program where it stands.
    std::string jumps, addresses, directives;
    for (const Address address : exportedAddresses()) {
        const std::string name = format("client_%06x", address);
        const std::string kind =
            pe ? format(".def %s; .scl 2; .type 32; .endef", name.c_str())
               : format(".type %s, @function; .size %s, %zu", name.c_str(), name.c_str(), thunkSize);
        jumps += format(".globl %s; %s; %s: .byte 0x0f, 0x0b, 0xcc, 0xcc, 0xcc\n", name.c_str(), kind.c_str(),
                        name.c_str());
        addresses += format("    0x%x,\n", address);
        directives += format(".ascii \" -export:%s\"\n", name.c_str());
    }
    const std::string section =
        pe ? format(".section .drectve\n%s.section .thunks, \"xr\"\n", directives.c_str())
           : std::string(".pushsection .thunks, \"ax\", @progbits\n");
    const std::string source =
        format("#include \"client/startup/exports.h\"\n\n"
               "namespace {\n\nconst vantorel::Address exported[] = {\n%s};\n\n}  // namespace\n\n"
               "extern \"C\" %suint8_t exportThunks[];\n\n"
               "vantorel::ExportThunks generatedExports() { return {exported, exportThunks}; }\n\n"
               "asm(R\"(%s.globl exportThunks%s\nexportThunks:\n%s%s)\");\n",
               addresses.c_str(), pe ? "" : "[[gnu::visibility(\"hidden\")]] ", section.c_str(),
               pe ? "" : "; .hidden exportThunks", jumps.c_str(), pe ? ".text" : ".popsection");
    os::endProcess(os::writeFile(argv[1], asBytes(source)) ? 0 : 1);
}
