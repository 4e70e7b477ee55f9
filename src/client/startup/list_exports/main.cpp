// A step of the build: writes the source of the client_ADDRESS exports. Usage: list_exports FILE

#include "client/host/game_folder.h"
#include "client/startup/exports.h"
#include "client/startup/start.h"
#include "os/files.h"
#include "os/process.h"
#include "os/text.h"

int main(int argc, char** argv) {
    using namespace vantorel;
    if (argc != 2)
        return 2;
    setGameDir(format("%s.no-folder", argv[1]));  // No settings to read, and nowhere to log.
    prepareClient();

    std::string jumps, slots;
    size_t count = 0;
    for (const Address address : exportedAddresses()) {
        jumps += format(
            ".globl client_%06x; .type client_%06x, @function; client_%06x: jmp *exportSlots+%zu(%%rip)\n",
            address, address, address, count++ * sizeof(ExportSlot) + offsetof(ExportSlot, target));
        slots += format("    {0x%x, nullptr},\n", address);
    }
    const std::string source =
        format("#include \"client/startup/exports.h\"\n\n"
               "[[gnu::visibility(\"hidden\")]] vantorel::ExportSlot exportSlots[] = {\n%s};\n\n"
               "std::span<vantorel::ExportSlot> generatedExports() { return exportSlots; }\n\n"
               "asm(R\"(.pushsection .text.exports, \"ax\", @progbits\n%s.popsection)\");\n",
               slots.c_str(), jumps.c_str());
    os::endProcess(os::writeFile(argv[1], asBytes(source)) ? 0 : 1);
}
