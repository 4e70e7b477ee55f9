// The input is read as a patch container, a patch list and a news page.
#include "larkmoor/patcher/page_text.h"
#include "larkmoor/patcher/patch_file.h"
#include "larkmoor/patcher/patch_list.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    using namespace vantorel::larkmoor;
    const std::string_view text = asText({data, size});

    // A parsed patch's name must be a bare file name, with no slash, backslash or colon.
    if (const auto patch = PatchFile::parse({data, size});
        patch && patch->name.find_first_of("/\\:") != text.npos)
        std::abort();
    if (const auto list = PatchList::parse(text)) {
        // The list's own text must parse again, and to the same entries.
        if (PatchList::parse(list->text()).value().entries != list->entries)
            std::abort();
        for (const auto& [key, entry] : list->entries)
            if (entry.isSafe() && ("/" + ToLocalPath(key) + "/").find("/../") != text.npos)
                std::abort();
    }
    readPage(text, "http://site/news/page.php");
    return 0;
}
