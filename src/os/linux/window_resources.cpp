// The resources of the window interface: program files opened for their bitmaps and icons, the system's
// cursors, and the message boxes that a window owns, drawn over it.

#include "os/bytes.h"
#include "os/linux/window_state.h"
#include "os/process.h"
#include "os/text.h"

#include <SDL3/SDL.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <set>
#include <utility>

namespace vantorel::os {
namespace {

// The sizes in bytes of the two headers that open a BMP file. A resource holds the second but not
// the first, so `decodeBitmap` writes the first itself.
constexpr uint32_t fileHeaderSize = 14, infoHeaderSize = 40;
constexpr std::string_view pngSignature = "\x89PNG";

// Each palette entry takes 4 bytes, and a count of 0 stands for the full palette: 8 bits a pixel
// give 4 * 256 = 1024 bytes, 1 bit gives 8. Above 8 bits no palette is read.
uint32_t paletteBytes(const BITMAPINFOHEADER& header) {
    if (header.biBitCount > 8)
        return 0;
    return 4 * (header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount);
}

// Rows are padded to whole groups of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
// 4 groups, so 16 bytes.
uint32_t rowBytes(int32_t width, int bitsPerPixel) {
    return (uint32_t(width) * uint32_t(bitsPerPixel) + 31) / 32 * 4;
}

/// The picture of a BMP file made of the header, the palette and the rows: red first, with alpha.
std::optional<Pixels> decodeBitmap(const BITMAPINFOHEADER& header, ByteSpan palette, ByteSpan rows,
                                   std::vector<uint8_t>* rgba = nullptr) {
    const uint32_t pixelsAt = fileHeaderSize + infoHeaderSize + uint32_t(palette.size());
    ByteWriter file;
    // The file header holds the mark, the file's size, 4 reserved bytes and the offset of the
    // rows. For 32 x 32 pixels of 4 bits the palette has 64 bytes and the rows 512, so the offset
    // is 118 and the size 630.
    file.append(asBytes("BM")).write(uint32_t(pixelsAt + rows.size())).zeros(4).write(pixelsAt);
    const Bytes bytes = file.write(header).append(palette).append(rows).take();
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the bitmap has, so the loop below can step
    // by 4. The decoder gives the top row first, even though BMP rows are usually stored from the
    // bottom.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
    if (!decoded)
        return std::nullopt;
    Pixels pixels(width, height);
    for (size_t i = 0; i < pixels.rows.size(); ++i)
        pixels.rows[i] =
            uint32_t(decoded[4 * i]) << 16 | uint32_t(decoded[4 * i + 1]) << 8 | decoded[4 * i + 2];
    // `Pixels` has no place for alpha, so icons take the decoder's bytes as they are.
    if (rgba)
        rgba->assign(decoded, decoded + pixels.rows.size() * 4);
    stbi_image_free(decoded);
    return pixels;
}

// Takes the plain 40-byte header and no longer one. The object is made after decoding has
// succeeded, so the failing paths have nothing to free; the caller owns the result.
HBITMAP bitmapOf(ByteSpan resource) {
    ByteReader reader(resource);
    const auto header = reader.read<BITMAPINFOHEADER>();
    if (!reader.ok() || header.biSize != infoHeaderSize)
        return nullptr;
    const ByteSpan palette = reader.take(paletteBytes(header));
    std::optional<Pixels> pixels = decodeBitmap(header, palette, reader.rest());
    if (!pixels)
        return nullptr;
    auto* bitmap = new HBITMAP__();
    bitmap->kind = GdiKind::bitmap;
    bitmap->pixels = std::move(*pixels);
    return bitmap;
}

/// One image of an icon: a bitmap of twice its height whose lower half is the mask, or a PNG file.
HICON iconOf(ByteSpan image) {
    auto* icon = new HICON__();
    if (asText(image).starts_with(pngSignature)) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* decoded =
            stbi_load_from_memory(image.data(), int(image.size()), &width, &height, &channels, 4);
        if (!decoded) {
            delete icon;
            return nullptr;
        }
        icon->width = width, icon->height = height;
        icon->rgba.assign(decoded, decoded + size_t(width) * size_t(height) * 4);
        stbi_image_free(decoded);
        return icon;
    }
    ByteReader reader(image);
    auto header = reader.read<BITMAPINFOHEADER>();
    // The stored height counts picture and mask together, so a 32-pixel icon says 64. Images that
    // are not square are refused, which lets one `side` serve for both directions below.
    if (!reader.ok() || header.biSize != infoHeaderSize || header.biWidth < 1 || header.biWidth > 256 ||
        header.biHeight != 2 * header.biWidth || header.biCompression != BI_RGB) {
        delete icon;
        return nullptr;
    }
    const int32_t side = header.biWidth;
    // The decoder is to see the picture without the mask, so the height is halved. The stored size
    // no longer fits it, and 0 is allowed for uncompressed rows.
    header.biHeight = side;
    header.biSizeImage = 0;
    const ByteSpan palette = reader.take(paletteBytes(header));
    // The mask has 1 bit a pixel, with its rows padded like the others. An icon of 32 pixels and 4
    // bits has 32 * 16 = 512 bytes of colours, then 32 * 4 = 128 of mask.
    const ByteSpan colours = reader.take(size_t(rowBytes(side, header.biBitCount)) * size_t(side));
    const ByteSpan mask = reader.take(size_t(rowBytes(side, 1)) * size_t(side));
    // Testing the reader here also covers the mask, which the loop below indexes without further
    // checks.
    if (!reader.ok() || !decodeBitmap(header, palette, colours, &icon->rgba)) {
        delete icon;
        return nullptr;
    }
    icon->width = icon->height = side;
    // Pictures of 32 bits carry their own alpha; in the others the mask's set bits are clear.
    if (header.biBitCount < 32)
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) {
                // The mask is still stored from the bottom up while `rgba` runs from the top, so
                // row y is read from row side - 1 - y. The highest bit is the leftmost pixel: with
                // side 32, the pixel x = 10, y = 0 is bit 5 of byte 31 * 4 + 1 = 125.
                const uint8_t bits = mask[size_t(side - 1 - y) * rowBytes(side, 1) + size_t(x / 8)];
                icon->rgba[(size_t(y) * size_t(side) + size_t(x)) * 4 + 3] =
                    (bits >> (7 - x % 8)) & 1 ? 0 : 255;
            }
    return icon;
}

/// The image of the group that is `size` pixels wide, of the most colours; else the nearest in size.
HICON iconOfGroup(const ResourceModule& module, uint16_t group, int32_t size) {
    std::optional<uint16_t> best;
    int32_t bestDistance = 0;
    uint16_t bestBits = 0;
    for (const IconGroupEntry& entry : iconGroupEntries(module, group)) {
        const int32_t distance = std::abs(entry.width - size);
        // Asked for 32 pixels, images of 16 and 48 are equally far, and the one with more bits
        // wins. If the bits are equal too, the earlier entry stays.
        if (!best || distance < bestDistance || (distance == bestDistance && entry.bitsPerPixel > bestBits))
            best = entry.id, bestDistance = distance, bestBits = entry.bitsPerPixel;
    }
    return best ? iconOf(module.find(ResourceKind::icon, *best)) : nullptr;
}

// The handles that `LoadLibraryExW` gave out; `moduleOf` accepts no others besides the program's
// own.
std::set<HINSTANCE>& loadedModules() {
    static std::set<HINSTANCE> modules;
    return modules;
}

const ResourceModule* moduleOf(HINSTANCE instance) {
    if (reinterpret_cast<const void*>(instance) == programModule()) {
        // Opened on the first request and kept. A failure is kept as well, so later calls give
        // null without trying again.
        static const std::optional<ResourceModule> program = ResourceModule::ofProgram();
        return program ? &*program : nullptr;
    }
    // The handle is looked up by its value before it is dereferenced, so an unknown one gives
    // null.
    return loadedModules().contains(instance) ? &*instance->module : nullptr;
}

// Needs a display named by X11 or Wayland and no SDL driver that draws nowhere. Without one
// `MessageBoxW` returns at once, as nobody could answer the box.
bool hasScreen() {
    const char* driver = std::getenv("SDL_VIDEO_DRIVER");
    const bool offScreen =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return !offScreen && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
}

// Points to boxes on the stacks of running `MessageBoxW` calls, the innermost last. Each call
// takes its own out before it returns.
std::vector<OpenBox*> boxes;

std::vector<std::u16string> linesOf(std::u16string_view text) {
    std::vector<std::u16string> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find(u'\n', start);
        // On the last line `end` is npos, and `substr` cuts the length at the end of the text.
        // "a\n" gives "a" and an empty line, and an empty text gives one empty line, so there is
        // at least one.
        lines.emplace_back(text.substr(start, end - start));
        if (end == text.npos)
            return lines;
        start = end + 1;
    }
}

}  // namespace

HMODULE LoadLibraryExW(const char16_t* path, HANDLE file, DWORD flags) {
    // Only a program's resources can be opened here: its code is never loaded.
    if (!path || file || !(flags & (LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)))
        return nullptr;
    std::optional<ResourceModule> module = ResourceModule::open(programFile(toUtf8(path)));
    if (!module)
        return nullptr;
    auto* instance = new HINSTANCE__{std::move(module)};
    loadedModules().insert(instance);
    return instance;
}

// The name has to be a number up to 0xFFFF cast to a pointer; real strings are refused. The width
// chooses among an icon's images, with 32 when none is given, and plays no part for bitmaps. The
// height is ignored.
HANDLE LoadImageW(HINSTANCE instance, const char16_t* name, UINT type, int32_t width, int32_t, UINT) {
    const ResourceModule* module = moduleOf(instance);
    if (!module || reinterpret_cast<uintptr_t>(name) > 0xFFFF)
        return nullptr;
    const auto id = uint16_t(reinterpret_cast<uintptr_t>(name));
    switch (type) {
    case IMAGE_BITMAP: return bitmapOf(module->find(ResourceKind::bitmap, id));
    case IMAGE_ICON: return iconOfGroup(*module, id, width > 0 ? width : 32);
    default: return nullptr;
    }
}

// The two cursors are static, so the handles stay valid and are not to be freed. A module's own
// cursors are not served.
HCURSOR LoadCursorW(HINSTANCE instance, const char16_t* name) {
    static HCURSOR__ arrow{SDL_SYSTEM_CURSOR_DEFAULT}, hand{SDL_SYSTEM_CURSOR_POINTER};
    if (instance)
        return nullptr;
    switch (reinterpret_cast<uintptr_t>(name)) {
    case idcArrow: return &arrow;
    case idcHand: return &hand;
    default: return nullptr;
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    static HCURSOR current = nullptr;
    static std::map<int32_t, SDL_Cursor*> made;
    // Recorded even when SDL is not running, so the return value is right in either case.
    HCURSOR previous = std::exchange(current, cursor);
    if (!SDL_WasInit(SDL_INIT_VIDEO) || previous == cursor)
        return previous;
    if (!cursor) {
        SDL_HideCursor();
        return previous;
    }
    // A reference into the map: a kind met for the first time starts as null, and the shape made
    // for it is stored for later calls.
    SDL_Cursor*& shape = made[cursor->systemCursor];
    if (!shape)
        shape = SDL_CreateSystemCursor(SDL_SystemCursor(cursor->systemCursor));
    SDL_SetCursor(shape);
    SDL_ShowCursor();
    return previous;
}

OpenBox* openBox() {
    return boxes.empty() ? nullptr : boxes.back();
}

void drawBox(Pixels& target, OpenBox& box) {
    static const HFONT font =
        CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, u"");
    static const HFONT bold = CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, u"");
    HDC context = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateCompatibleBitmap(context, 0, 0);
    // The canvas is made empty and takes over the target's pixels, so the drawing calls work on
    // them without a copy. Until they are swapped back, `target` is empty and sizes must come from
    // the canvas.
    std::swap(canvas->pixels, target);
    SelectObject(context, canvas);
    SelectObject(context, font);
    SetBkMode(context, TRANSPARENT);

    const std::vector<std::u16string> lines = linesOf(box.text);
    const int32_t height = lineHeight(font);
    // At least 160, so a short text gives a box 192 wide, unless the picture itself leaves less
    // than that.
    int32_t widest = 160;
    for (const std::u16string& line : lines) {
        SIZE size{};
        GetTextExtentPoint32W(context, line.c_str(), int32_t(line.size()), &size);
        widest = std::max(widest, size.cx);
    }
    const int32_t width = std::min(widest + 32, canvas->pixels.width - 8);
    // The 24 pixels above the lines hold the caption, the 52 below them the button. Two lines of
    // 14 give 104; in a picture of 400 x 300 a box 192 wide then runs from (104, 98) to (296,
    // 202).
    const int32_t boxHeight = 24 + int32_t(lines.size()) * height + 52;
    const RECT area{(canvas->pixels.width - width) / 2, (canvas->pixels.height - boxHeight) / 2,
                    (canvas->pixels.width - width) / 2 + width,
                    (canvas->pixels.height - boxHeight) / 2 + boxHeight};
    auto fill = [&](const RECT& rect, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(context, &rect, brush);
        DeleteObject(brush);
    };
    // The whole area is filled first and the next fill leaves one pixel free on each side, which
    // becomes the frame. The button is made the same way.
    fill(area, RGB(90, 90, 90));
    fill({area.left + 1, area.top + 1, area.right - 1, area.bottom - 1}, RGB(240, 240, 240));
    fill({area.left + 1, area.top + 1, area.right - 1, area.top + 22}, RGB(255, 255, 255));
    SelectObject(context, bold);
    SetTextColor(context, RGB(0, 0, 0));
    RECT title{area.left + 8, area.top + 1, area.right - 8, area.top + 22};
    DrawTextW(context, box.caption.c_str(), -1, &title,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(context, font);
    int32_t top = area.top + 32;
    for (const std::u16string& line : lines) {
        RECT place{area.left + 16, top, area.right - 16, top + height};
        DrawTextW(context, line.c_str(), -1, &place, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        top += height;
    }
    // Kept in the box because `boxTakes` compares clicks with it, so it must match what is drawn.
    // For the box from (104, 98) to (296, 202) it is (208, 168) to (284, 192).
    box.button = {area.right - 88, area.bottom - 34, area.right - 12, area.bottom - 10};
    fill(box.button, RGB(0, 120, 215));
    fill({box.button.left + 1, box.button.top + 1, box.button.right - 1, box.button.bottom - 1},
         RGB(225, 225, 225));
    RECT label = box.button;
    DrawTextW(context, u"OK", -1, &label, DT_SINGLELINE | DT_VCENTER | DT_CENTER);

    SelectObject(context, nullptr);
    DeleteDC(context);
    // The pixels must go back before the canvas is deleted, or the picture would go with it.
    std::swap(canvas->pixels, target);
    DeleteObject(canvas);
}

// Blocks in a message loop of its own until the box is answered, its owner goes or the program
// quits. The result is IDOK in every case, so it does not tell these apart.
int32_t MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT) {
    const std::string narrowCaption = toUtf8(caption ? caption : u""), narrowText = toUtf8(text ? text : u"");
    std::fprintf(stderr, "[%s] %s\n", narrowCaption.c_str(), narrowText.c_str());
    std::fflush(stderr);
    if (!hasScreen())
        return IDOK;
    // Without a visible window to draw over, SDL shows a box of its own and returns when that is
    // closed.
    if (!isWindow(owner) || !IsWindowVisible(topLevelOf(owner))) {
        SDL_ShowSimpleMessageBox(0, narrowCaption.c_str(), narrowText.c_str(), nullptr);
        return IDOK;
    }
    OpenBox box{owner, caption ? caption : u"", text ? text : u""};
    // From here on `boxTakes` keeps keys and mouse from the windows. Marking the picture stale
    // makes `GetMessageW` present it with the box.
    boxes.push_back(&box);
    topLevelOf(owner)->stale = true;
    MSG message;
    // A box whose window has gone has nowhere to be answered.
    while (!box.answered && isWindow(owner)) {
        if (!GetMessageW(&message, nullptr, 0, 0)) {
            // The quit message ends the box and goes on to the program's own loop.
            PostQuitMessage(int32_t(message.wParam));
            break;
        }
        TranslateMessage(&message);
        // Other messages are still served, so windows go on painting behind the box, and a
        // procedure called here may open another box on top of this one.
        DispatchMessageW(&message);
    }
    // `box` ends with this call, so its pointer must be gone before then. It is erased by value
    // and before the picture is marked stale, so the next present shows the window without it.
    std::erase(boxes, &box);
    if (isWindow(owner))
        topLevelOf(owner)->stale = true;
    return IDOK;
}

}  // namespace vantorel::os
