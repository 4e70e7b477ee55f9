#include "sample_game/patcher/program_resources.h"

#include "os/text.h"
#include "sample_game/patcher/skin.h"

namespace vantorel::sample {
namespace {

constexpr size_t bitmapFileHeaderSize = 14;

// Window and control styles, by the system's numbers.
constexpr uint32_t popup = 0x80000000, child = 0x40000000, visible = 0x10000000, disabled = 0x08000000;
constexpr uint32_t caption = 0x00c00000, verticalScroll = 0x00200000, systemMenu = 0x00080000;
constexpr uint32_t tabStop = 0x00010000, noIdleMessage = 0x100, modalFrame = 0x80, setFont = 0x40;
constexpr uint32_t fixedSystemFont = 0x8, appWindow = 0x40000, transparent = 0x20;
constexpr uint32_t autoScroll = 0x80, keepSelection = 0x100, password = 0x20, readOnly = 0x800;
constexpr uint32_t dropDownList = 0x3, defaultButton = 0x1, iconStatic = 0x3;

/// Where its pixels begin, as the program carries it.
ByteSpan withoutFileHeader(const Bytes& bitmapFile) {
    return ByteSpan(bitmapFile).subspan(bitmapFileHeaderSize);
}

std::string dialogs() {
    const auto control = [](std::string_view text, int id, std::string_view kind, uint32_t style, int x,
                            int y, int width, int height, uint32_t extended = 0) {
        return format("    CONTROL \"%.*s\", %d, \"%.*s\", 0x%x, %d, %d, %d, %d, 0x%x\n", int(text.size()),
                      text.data(), id, int(kind.size()), kind.data(), style, x, y, width, height, extended);
    };
    const uint32_t edit = child | visible | autoScroll;
    std::string rc;
    rc += format("100 DIALOGEX 0, 0, 235, 55\nSTYLE 0x%x\nCAPTION \"Tidewick 정보\"\n"
                 "FONT 9, \"MS Shell Dlg\"\nBEGIN\n",
                 popup | caption | systemMenu | modalFrame | setFont | fixedSystemFont);
    rc += control("#128", -1, "STATIC", child | visible | iconStatic, 11, 17, 20, 20);
    rc += control("Tidewick Version 1.0", -1, "STATIC", child | visible, 40, 10, 119, 8);
    rc += control("Vantorel Kesra", -1, "STATIC", child | visible, 40, 25, 119, 8);
    rc += control("확인", 1, "BUTTON", child | visible | tabStop | defaultButton, 178, 7, 50, 16);
    rc += "END\n\n";
    rc += format("102 DIALOGEX 0, 0, 302, 231\nSTYLE 0x%x\nEXSTYLE 0x%x\nFONT 9, \"MS Shell Dlg\"\nBEGIN\n",
                 popup | systemMenu | setFont | fixedSystemFont | noIdleMessage, appWindow);
    rc += control("", 1021, "EDIT", edit | tabStop | keepSelection, 149, 165, 60, 12);
    rc += control("", 1022, "EDIT", edit | tabStop | password, 149, 182, 55, 12);
    rc += control("", 1001, "EDIT", edit | disabled | readOnly | keepSelection, 58, 163, 80, 12, transparent);
    rc += control("", 1020, "EDIT", edit | disabled, 55, 175, 128, 12);
    rc += control("Button1", 1000, "BUTTON", child, 0, 0, 6, 6);
    rc += control("", 1012, "EDIT", edit | disabled, 218, 164, 65, 12);
    rc += control("", 1014, "EDIT", edit | disabled, 219, 175, 65, 12);
    const uint32_t list = child | visible | verticalScroll | tabStop | dropDownList;
    rc += control("", 1024, "COMBOBOX", list, 19, 208, 57, 86);
    rc += control("", 1025, "COMBOBOX", list, 89, 208, 57, 86);
    rc += "END\n\n";
    rc += format("156 DIALOGEX 0, 0, 303, 256\nSTYLE 0x%x\nEXSTYLE 0x%x\n"
                 "FONT 9, \"Microsoft Sans Serif\", 400\nBEGIN\n",
                 popup | visible | systemMenu | setFont, appWindow);
    rc += control("Logon", 1, "BUTTON", child | visible | tabStop, 0, 0, 6, 6);
    rc += "END\n\n";
    return rc;
}

constexpr std::string_view manifest = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity version="1.0.0.0" processorArchitecture="X86" name="Game" type="win32"/>
  <description>Vantorel Kesra patcher</description>
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="requireAdministrator" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
</assembly>
)";

constexpr std::string_view placeholderPage =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\"></head><body>"
    "<p>TODO: place your dialog here.</p><button id=\"ButtonOK\">OK</button>"
    "<button id=\"ButtonCancel\">Cancel</button></body></html>\r\n";

constexpr std::string_view versionBlock = R"(1 VERSIONINFO
FILEVERSION 1,0,0,1
PRODUCTVERSION 1,0,0,1
FILEFLAGSMASK 0x3f
FILEOS 0x4
FILETYPE 0x1
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "041203b5"
        BEGIN
            VALUE "CompanyName", "TODO: <회사 이름>"
            VALUE "FileDescription", "TODO: <파일 설명>"
            VALUE "FileVersion", "1.0.0.1"
            VALUE "InternalName", "Tidewick.exe"
            VALUE "LegalCopyright", "Vantorel Kesra"
            VALUE "OriginalFilename", "Tidewick.exe"
            VALUE "ProductName", "TODO: <제품 이름>"
            VALUE "ProductVersion", "1.0.0.1"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x412, 949
    END
END
)";

std::vector<os::CarriedResource> carried(const std::vector<SkinBitmap>& bitmaps, ByteSpan iconFile) {
    std::vector<os::CarriedResource> resources = os::iconResources(dialog::programIconId, iconFile);
    for (const auto& [id, file] : bitmaps) {
        const ByteSpan bitmap = withoutFileHeader(file);
        resources.push_back({os::ResourceKind::bitmap, id, {bitmap.begin(), bitmap.end()}});
    }
    return resources;
}

}  // namespace

std::vector<os::CarriedResource> larkmoorResources() {
    return carried(skinBitmaps(), larkmoorIconFile());
}

void writeLarkmoorResources(const Folder& folder) {
    // Every resource is Korean, and the texts are UTF-8.
    std::string rc = "#pragma code_page(65001)\nLANGUAGE 0x12, 0x1\n\n";
    rc += "1 24 \"Larkmoor.manifest\"\n191 ICON \"Larkmoor.ico\"\n103 23 \"placeholder.htm\"\n";
    const std::vector<SkinBitmap> bitmaps = skinBitmaps();
    const Bytes icon = larkmoorIconFile();
    for (const auto& [id, file] : bitmaps) {
        const std::string name = format("skin/%d.bmp", id);
        folder.write(name, file);
        rc += format("%d BITMAP \"%s\"\n", id, name.c_str());
    }
    rc += "\nSTRINGTABLE\nBEGIN\n    101 \"Tidewick 정보(&A)...\"\nEND\n\n";
    rc += dialogs();
    rc += versionBlock;
    folder.write("Larkmoor.manifest", manifest);
    folder.write("placeholder.htm", placeholderPage);
    folder.write("Larkmoor.ico", icon);
    folder.write("Larkmoor.res", os::resourceTable(carried(bitmaps, icon)));
    folder.write("Larkmoor.rc", rc);
}

}  // namespace vantorel::sample
