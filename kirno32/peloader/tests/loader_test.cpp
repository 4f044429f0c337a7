// The PE loader on the shipped DLL: where it maps it, what it protects, exports, resources and imports.
#include <gtest/gtest.h>

#include <windows.h>
#include <win32_test_control.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "kirno32.h"
#include "pe_image.h"
#include "shipped_runner.h"
#include "system_exports.h"

namespace {

// Resets the Win32Test state and loads the DLL fresh for each test, so no test sees another test's
// module or resources.
class PeLoader : public testing::Test {
protected:
    void SetUp() override
    {
        Win32Test_Reset();
        // The constructor throws if StandInExport leaves any import unbound, which fails setup.
        loadedImage = std::make_unique<pe::Image>(KIRNO_DLL_PATH, StandInExport);
    }
    void TearDown() override { Win32Test_Reset(); }
    uintptr_t Base() const { return reinterpret_cast<uintptr_t>(loadedImage->Base()); }
    std::unique_ptr<pe::Image> loadedImage;
};

TEST_F(PeLoader, ExportsByNameAndOrdinalAgree)
{
    // Each export's name is paired with the ordinal it must also be reachable by.
    const std::pair<const char*, uint16_t> exports[] = {
        {"EnumFile", 2},
        {"Ctl3dGetVer", 201},
        {"Ctl3dSubclassDlg", 202},
        {"Ctl3dSubclassCtl", 203},
        {"Ctl3dCtlColor", 204},
        {"Ctl3dEnabled", 205},
        {"Ctl3dColorChange", 206},
        {"BtnWndProc3d", 207},
        {"EditWndProc3d", 208},
        {"ListWndProc3d", 209},
        {"ComboWndProc3d", 210},
        {"StaticWndProc3d", 211},
        {"Ctl3dRegister", 212},
        {"Ctl3dUnregister", 213},
        {"Ctl3dAutoSubclass", 216},
        {"Ctl3dDlgProc", 217},
        {"Ctl3dCtlColorEx", 218},
        {"Ctl3dSetStyle", 219},
        {"Ctl3dDlgFramePaint", 220},
        {"Ctl3dSubclassDlgEx", 221},
        {"Ctl3dWinIniChange", 222},
    };
    std::set<void*> addresses;
    for (const auto& [name, ordinal] : exports) {
        void* byName = loadedImage->Export(name);
        ASSERT_NE(byName, nullptr) << name;
        EXPECT_EQ(loadedImage->Export(ordinal), byName) << name << " @" << ordinal;
        // The first section is taken to be the code section, and every export must point inside
        // it.
        const pe::Section& text = loadedImage->FileHeaders().sections.front();
        EXPECT_GE(reinterpret_cast<uintptr_t>(byName), Base() + text.virtualAddress) << name;
        EXPECT_LT(reinterpret_cast<uintptr_t>(byName), Base() + text.virtualAddress + text.virtualSize) << name;
        addresses.insert(byName);
    }
    // The set keeps only distinct addresses, so a size equal to the number of exports shows that
    // no two exports coincide.
    EXPECT_EQ(addresses.size(), std::size(exports)) << "two exports share an address";
    // These ordinals fall in the gaps of the table above, and 0xFFFF lies above all of them.
    for (uint16_t unassigned : {0, 1, 3, 200, 214, 215, 223, 0xFFFF})
        EXPECT_EQ(loadedImage->Export(unassigned), nullptr) << unassigned;
    // Name lookup must be exact: the empty name, a different letter case and decorated forms all
    // find nothing.
    for (const char* unknown : {"", "DllMain", "ctl3dregister", "Ctl3dRegister@4", "_Ctl3dRegister@4"})
        EXPECT_EQ(loadedImage->Export(std::string(unknown)), nullptr) << unknown;
}

// Every address the relocations fixed up must point into the image where it was mapped.
TEST_F(PeLoader, RelocatedAwayFromThePreferredBase)
{
    const pe::Headers& h = loadedImage->FileHeaders();
    // At the preferred base the delta is zero and Relocate returns early, so nothing here would be
    // checked.
    EXPECT_NE(Base(), h.imageBase) << "the relocations went untested";
    const pe::DataDirectory dir = h.Directory(pe::relocationDirectory);
    const uint8_t* base = loadedImage->Base();
    int fixed = 0;
    // Walks the same block layout as Image::Relocate, but reads the mapped memory after the fixups
    // have been applied.
    for (uint32_t block = dir.rva; block < dir.rva + dir.size;) {
        uint32_t page, size;
        memcpy(&page, base + block, 4);
        memcpy(&size, base + block + 4, 4);
        ASSERT_GE(size, 8u);
        for (uint32_t entry = block + 8; entry < block + size; entry += 2) {
            uint16_t value;
            memcpy(&value, base + entry, 2);
            if (value >> 12 == 0) continue;
            uint32_t address;
            memcpy(&address, base + page + (value & 0xFFF), 4);
            // Each patched address must lie in the range from Base() up to Base() + sizeOfImage.
            EXPECT_GE(address, Base()) << "at RVA " << std::hex << page + (value & 0xFFF);
            EXPECT_LT(address, Base() + h.sizeOfImage) << "at RVA " << std::hex << page + (value & 0xFFF);
            ++fixed;
        }
        block += size;
    }
    // More than ten fixups shows that the walk actually found entries instead of passing on an
    // empty table.
    EXPECT_GT(fixed, 10);
}

// The protection of a mapped address as /proc/self/maps shows it: "r-x", "rw-", ...
std::string ProtectionAt(uintptr_t address)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, permissions;
        fields >> range >> permissions;
        // Each maps line begins "from-to perms" with the addresses in hexadecimal. The first three
        // permission letters are read, write and execute.
        uintptr_t from = std::stoul(range.substr(0, range.find('-')), nullptr, 16);
        uintptr_t to = std::stoul(range.substr(range.find('-') + 1), nullptr, 16);
        if (address >= from && address < to) return permissions.substr(0, 3);
    }
    // Returned when no mapped range holds the address.
    return "unmapped";
}

TEST_F(PeLoader, SectionsAreProtectedAsTheyAsk)
{
    const std::pair<const char*, const char*> expected[] = {
        {".text", "r-x"}, {".rdata", "r--"}, {".edata", "r--"}, {".idata", "rw-"}, {".rsrc", "rw-"}, {".bss", "rw-"},
    };
    // An emulator keeps the right to execute to itself and shows no "x" in the maps it emulates;
    // reading and writing it reports as the kernel would.
    const std::size_t shown = UnderEmulator() ? 2 : 3;
    EXPECT_EQ(ProtectionAt(Base()).substr(0, shown), std::string("r--").substr(0, shown)) << "headers";
    for (const auto& [name, protection] : expected) {
        bool found = false;
        // Every name in the expected list must match at least one section, and every match must
        // carry the expected permissions.
        for (const pe::Section& s : loadedImage->FileHeaders().sections) {
            if (s.name != name) continue;
            found = true;
            EXPECT_EQ(ProtectionAt(Base() + s.virtualAddress).substr(0, shown),
                      std::string(protection).substr(0, shown))
                << name;
        }
        EXPECT_TRUE(found) << name;
    }
}

TEST_F(PeLoader, ResourcesAreServedFromTheMappedImage)
{
    const pe::Resource* bitmap = nullptr;
    bool version = false;
    const std::vector<pe::Resource> resources = loadedImage->Resources();
    for (const pe::Resource& r : resources) {
        // Resource type 2 is a bitmap and type 16 is version information.
        if (r.typeId == 2 && r.nameId == KIRNO_CHECK_BITMAP_ID) bitmap = &r;
        version = version || (r.typeId == 16 && r.nameId == 1);
    }
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(version);
    // A packed DIB: 40-byte header, 16 colours, 39 rows of 36 bytes.
    EXPECT_EQ(bitmap->size, 40u + 16 * 4 + 39 * 36);
    uint32_t headerSize;
    // A DIB's header begins with its own size.
    memcpy(&headerSize, bitmap->data, 4);
    EXPECT_EQ(headerSize, 40u);

    // Registers the mapped image as a module whose handle is its base address. A second
    // registration at the same base must be refused.
    HINSTANCE module = Win32Test_CreateModuleAt("kirno32.dll", loadedImage->Base());
    ASSERT_EQ(module, reinterpret_cast<HINSTANCE>(loadedImage->Base()));
    EXPECT_EQ(Win32Test_CreateModuleAt("again.dll", loadedImage->Base()), nullptr) << "a handle taken twice";
    // Adds the bitmap by pointer. FindResourceA below then takes the name before the type, the
    // reverse of this call.
    ASSERT_TRUE(Win32Test_AddMappedResource(module, MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(KIRNO_CHECK_BITMAP_ID),
                                            bitmap->data, bitmap->size));
    EXPECT_EQ(GetModuleHandleA("kirno32"), module);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(KIRNO_CHECK_BITMAP_ID), MAKEINTRESOURCEA(2));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(module, found), bitmap->size);
    // Getting back the very pointer that was registered shows the data was served from the
    // mapping.
    EXPECT_EQ(LockResource(LoadResource(module, found)), bitmap->data) << "copied instead of mapped";
}

// This test has no fixture, and its own resolver refuses exactly three imports.
TEST(PeLoaderImports, EveryUnboundImportIsNamed)
{
    const std::set<std::string> refused = {"USER32.dll!SendMessageA", "USER32.dll!GetSysColor", "GDI32.dll!BitBlt"};
    std::set<std::string> libraries;
    // Records every library asked about; refused names get null and all others go to
    // StandInExport.
    auto resolve = [&](const std::string& library, const std::string& name, uint16_t ordinal) -> void* {
        libraries.insert(library);
        if (refused.count(library + "!" + name)) return nullptr;
        return StandInExport(library, name, ordinal);
    };
    try {
        pe::Image image(KIRNO_DLL_PATH, resolve);
        FAIL() << "loaded with unbound imports";
    } catch (const pe::LoadError& e) {
        const std::string message = e.what();
        // The count of 3 matches the refused set, which shows every missing import was collected
        // before the throw.
        EXPECT_NE(message.find(KIRNO_DLL_PATH ": 3 imports cannot be bound: "), std::string::npos) << message;
        for (const std::string& name : refused) EXPECT_NE(message.find(name), std::string::npos) << message;
    }
    // Binding goes on through every descriptor after a failure, so all three libraries are still
    // asked.
    EXPECT_EQ(libraries, (std::set<std::string>{"GDI32.dll", "KERNEL32.dll", "USER32.dll"}));
}

TEST(PeLoaderImports, StandInTableAnswersByLibraryAndName)
{
    struct Case {
        const char* library;
        const char* name;
        void* expected;
    };
    // The library match ignores letter case, while the name must belong to that exact library.
    const Case cases[] = {
        {"USER32.dll", "SendMessageA", reinterpret_cast<void*>(&SendMessageA)},
        {"user32.DLL", "SendMessageA", reinterpret_cast<void*>(&SendMessageA)},
        {"KERNEL32.dll", "GlobalAddAtomA", reinterpret_cast<void*>(&GlobalAddAtomA)},
        {"GDI32.dll", "BitBlt", reinterpret_cast<void*>(&BitBlt)},
        {"USER32.dll", "GlobalAddAtomA", nullptr},  // KERNEL32's on the platform
        {"GDI32.dll", "SendMessageA", nullptr},
        {"USER32.dll", "GetWindowLongPtrA", nullptr},  // not in the 32-bit USER32
        {"ADVAPI32.dll", "RegOpenKeyA", nullptr},
        {"USER32.dll", "NoSuchCall", nullptr},
    };
    // The ordinal is 0, so only the name decides each lookup.
    for (const Case& c : cases)
        EXPECT_EQ(StandInExport(c.library, c.name, 0), c.expected) << c.library << "!" << c.name;
}

// Copies of the DLL with one table broken: the loader refuses each, naming the file and the fault.
class PeLoaderBrokenImage : public testing::Test {
protected:
    void SetUp() override
    {
        fileBytes = pe::ReadWholeFile(KIRNO_DLL_PATH);
        headers = pe::ReadHeaders(fileBytes, "kirno32.dll");
    }
    // The file offset of an RVA inside a section's data.
    size_t Offset(uint32_t rva) const
    {
        // Uses rawSize, so an RVA in a section's zero-filled tail past its raw data has no file
        // offset.
        for (const pe::Section& s : headers.sections)
            if (rva >= s.virtualAddress && rva < s.virtualAddress + s.rawSize)
                return rva - s.virtualAddress + s.rawOffset;
        ADD_FAILURE() << "RVA " << rva << " is in no section";
        return 0;
    }
    uint32_t Get32(size_t at) const
    {
        uint32_t v;
        memcpy(&v, &fileBytes[at], 4);
        return v;
    }
    void Put32(std::vector<uint8_t>& file, size_t at, uint32_t v) const { memcpy(&file[at], &v, 4); }
    // Offset of a data directory's entry in the optional header.
    size_t DirectoryEntry(unsigned index) const
    {
        // The dword at 0x3C is the file offset of the PE signature. Adding 24 skips the signature
        // and the COFF header, and 96 reaches the PE32 data directories. For example, with the
        // signature at 0x80, index 5 gives 0x80 + 24 + 96 + 40 = 0x120.
        const size_t pe = Get32(0x3C);
        return pe + 24 + 96 + index * 8;
    }
    std::string LoadFails(const std::vector<uint8_t>& file)
    {
        const std::string path = testing::TempDir() + "kirno32_broken.dll";
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        }
        // The text stays "loaded" when nothing throws, so the fault check that follows fails.
        std::string message = "loaded";
        try {
            pe::Image image(path, StandInExport);
        } catch (const std::exception& e) {
            message = e.what();
        }
        std::remove(path.c_str());
        // rfind from position 0 returns 0 only when the message starts with the path followed by
        // ": ".
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        return message;
    }
    std::vector<uint8_t> fileBytes;
    pe::Headers headers;
};

TEST_F(PeLoaderBrokenImage, RefusedWithTheFault)
{
    // These are RVAs; Offset turns them into positions in the file bytes.
    const uint32_t relocations = headers.Directory(pe::relocationDirectory).rva;
    const uint32_t imports = headers.Directory(pe::importDirectory).rva;
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> breakIt;
        const char* fault;
    };
    const Case cases[] = {
        {"relocation block of size 0", [&](auto& f) { Put32(f, Offset(relocations) + 4, 0); }, "has a broken size"},
        {"relocation block past its directory", [&](auto& f) { Put32(f, Offset(relocations) + 4, 0x100000); },
         "has a broken size"},
        {"relocation of an unknown type",
         [&](auto& f) {
             // Byte 9 is the high byte of the first little-endian entry, which starts at byte 8.
             // Setting its top nibble to 0xA while keeping the low nibble gives type 10, so 0x3A
             // becomes 0xAA.
             f[Offset(relocations) + 9] = static_cast<uint8_t>((f[Offset(relocations) + 9] & 0x0F) | 0xA0);
         },
         "relocation type 10"},
        {"relocation target past the image", [&](auto& f) { Put32(f, Offset(relocations), 0x7FFFF000); },
         "leave the image"},
        {"relocations removed", [&](auto& f) { Put32(f, DirectoryEntry(pe::relocationDirectory) + 4, 0); },
         "without base relocations"},
        {"library name past the image", [&](auto& f) { Put32(f, Offset(imports) + 12, 0x7FFFFFF0); },
         "leave the image"},
        {"import name past the image", [&](auto& f) { Put32(f, Offset(Get32(Offset(imports))), 0x7FFFFFF0); },
         "leave the image"},
        {"thread-local data", [&](auto& f) { Put32(f, DirectoryEntry(pe::tlsDirectory) + 4, 24); },
         "thread-local storage is not supported"},
    };
    for (const Case& c : cases) {
        // Each case breaks a fresh copy, so each message reflects only its own fault.
        std::vector<uint8_t> file = fileBytes;
        c.breakIt(file);
        const std::string message = LoadFails(file);
        EXPECT_NE(message.find(c.fault), std::string::npos) << c.name << ": " << message;
    }
}

}  // namespace
