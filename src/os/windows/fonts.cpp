#include "os/fonts.h"

#include "os/text.h"
#include "os/windows/system.h"

namespace vantorel::os {

std::optional<Bytes> systemFontFile(const std::string& face, int32_t height, int32_t weight) {
    const std::u16string name = toUtf16(face);
    HFONT const font =
        CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                    reinterpret_cast<const wchar_t*>(name.c_str()));
    if (!font)
        return std::nullopt;
    std::optional<Bytes> file;
    if (HDC const context = CreateCompatibleDC(nullptr)) {
        HGDIOBJ const previous = SelectObject(context, font);
        // The whole file, from its first table on.
        const DWORD size = GetFontData(context, 0, 0, nullptr, 0);
        if (size != GDI_ERROR && size > 0) {
            Bytes bytes(size);
            if (GetFontData(context, 0, 0, bytes.data(), size) == size)
                file = std::move(bytes);
        }
        SelectObject(context, previous);
        DeleteDC(context);
    }
    DeleteObject(font);
    return file;
}

}  // namespace vantorel::os
