/*
 * Decodes an encoded image held in memory into 32-bit pixels through the Windows Imaging
 * Component. The bytes pass through a stream, a decoder, the first frame and a format converter,
 * and pixels are copied out after the size has been checked. The library guard is declared before
 * the held components, so they are released before the library closes.
 */
#include "os/pictures.h"

#include "os/windows/system.h"

#include <objbase.h>
#include <wincodec.h>

namespace vantorel::os {
namespace {

constexpr GUID imagingFactory{0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
constexpr GUID bgr32{0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0e}};

/// Releases a component when it goes.
template <class Interface>
struct Held {
    Interface* object = nullptr;

    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (object)
            object->Release();
    }
    Interface* operator->() const { return object; }
    Interface** out() { return &object; }
};

/// The component library, for as long as the decoding takes, on this thread.
struct ComponentLibrary {
    // Success includes the answer that this thread had the library open already, and that too must
    // be balanced by a close. A failed start must not be.
    const bool started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));

    ComponentLibrary() = default;
    ComponentLibrary(const ComponentLibrary&) = delete;
    ComponentLibrary& operator=(const ComponentLibrary&) = delete;
    ~ComponentLibrary() {
        if (started)
            CoUninitialize();
    }
};

}  // namespace

std::optional<OpaquePicture> decodeOpaquePicture(ByteSpan file, int longestSide) {
    // The stream takes its length as a DWORD, so a longer file would be cut by the cast.
    if (file.empty() || file.size() > MAXDWORD)
        return std::nullopt;
    const ComponentLibrary library;
    Held<IWICImagingFactory> factory;
    Held<IWICStream> stream;
    Held<IWICBitmapDecoder> decoder;
    Held<IWICBitmapFrameDecode> frame;
    Held<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    // Each step uses what the one before it made; the chain stops at the first failure, so no null
    // component is called.
    if (FAILED(CoCreateInstance(imagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                                reinterpret_cast<void**>(factory.out()))) ||
        FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()), DWORD(file.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.object, nullptr, WICDecodeMetadataCacheOnLoad,
                                                decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) ||
        FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.object, bgr32, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)))
        return std::nullopt;
    // Checked before the buffer is allocated, since the file itself dictates these numbers.
    if (width < 1 || height < 1 || width > UINT(longestSide) || height > UINT(longestSide))
        return std::nullopt;

    OpaquePicture picture{int(width), int(height), Bytes(size_t(width) * height * 4)};
    if (FAILED(converter->CopyPixels(nullptr, width * 4, UINT(picture.pixels.size()), picture.pixels.data())))
        return std::nullopt;
    // Swaps the first and third bytes and fills the unused fourth: 10, 20, 30, 0 becomes 30, 20,
    // 10, 255.
    for (size_t pixel = 0; pixel < picture.pixels.size(); pixel += 4) {
        std::swap(picture.pixels[pixel], picture.pixels[pixel + 2]);
        picture.pixels[pixel + 3] = 255;
    }
    return picture;
}

}  // namespace vantorel::os
