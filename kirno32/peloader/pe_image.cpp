// Maps an image: reserves its size, copies headers and sections, relocates it, binds and protects it.
#include "pe_image.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace pe {

namespace {

// The type of a relocation is the top four bits of each 16-bit entry. Absolute entries are padding
// and change nothing, and high-low entries add the load delta to a 32-bit address.
constexpr uint16_t relocationAbsolute = 0;
constexpr uint16_t relocationHighLow = 3;

// Formats a value in hexadecimal for error messages, so 4096 gives "0x1000". Sixteen bytes hold
// the longest text, "0xFFFFFFFF", together with its terminator.
std::string Hex(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%X", value);
    return text;
}

}  // namespace

Image::Image(const std::string& path, const ImportResolver& resolve) : imageName(path)
{
    const std::vector<uint8_t> file = ReadWholeFile(path);
    headers = ReadHeaders(file, path);
    // The image is refused before any memory is reserved, so this failure has nothing to unmap.
    if (headers.Directory(tlsDirectory).size) throw LoadError(path + ": thread-local storage is not supported");
    // Anonymous pages start zeroed, so any bytes the sections do not fill stay zero. The kernel
    // picks the address, which is why the base usually differs from imageBase and Relocate has
    // work to do.
    void* memory = mmap(nullptr, headers.sizeOfImage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw LoadError(path + ": cannot reserve " + Hex(headers.sizeOfImage) + " bytes");
    base = static_cast<uint8_t*>(memory);
    // Sections must be copied before relocations patch them, and imports are bound while the pages
    // are still writable. Protect comes last because it can take away write access. The destructor
    // does not run when the constructor throws, so the catch below unmaps the memory itself.
    try {
        MapSections(file);
        Relocate();
        BindImports(resolve);
        Protect();
    } catch (...) {
        munmap(base, headers.sizeOfImage);
        throw;
    }
}

Image::~Image()
{
    munmap(base, headers.sizeOfImage);
}

uint8_t* Image::At(uint32_t rva, uint32_t size) const
{
    // The rva is tested first so that the subtraction cannot wrap. For example, with sizeOfImage
    // 0x5000, rva 0x4FFE and size 4, 0x5000 - 0x4FFE = 2 is less than 4, so it throws.
    if (rva > headers.sizeOfImage || headers.sizeOfImage - rva < size)
        throw LoadError(imageName + ": " + Hex(size) + " bytes at RVA " + Hex(rva) + " leave the image");
    return base + rva;
}

uint32_t Image::U32(uint32_t rva) const
{
    uint32_t value;
    // Copying the bytes instead of dereferencing a pointer lets rva be unaligned.
    memcpy(&value, At(rva, 4), 4);
    return value;
}

uint16_t Image::U16(uint32_t rva) const
{
    uint16_t value;
    memcpy(&value, At(rva, 2), 2);
    return value;
}

std::string Image::Text(uint32_t rva) const
{
    // At ensures at least one byte is in the image. The search for the terminator is then bounded
    // by the bytes left before the end, so an unterminated name fails instead of reading past the
    // mapping.
    const uint8_t* start = At(rva, 1);
    const void* end = memchr(start, 0, headers.sizeOfImage - rva);
    if (!end) throw LoadError(imageName + ": text at RVA " + Hex(rva) + " runs past the image");
    return std::string(reinterpret_cast<const char*>(start), static_cast<const uint8_t*>(end) - start);
}

void Image::MapSections(const std::vector<uint8_t>& file)
{
    memcpy(base, file.data(), headers.sizeOfHeaders);
    for (const Section& s : headers.sections) {
        // The file's copy is padded to the file alignment; only the section's own size is mapped.
        uint32_t bytes = s.virtualSize ? std::min(s.rawSize, s.virtualSize) : s.rawSize;
        // Uninitialized sections copy nothing and keep their zero pages. At still checks that
        // virtualAddress lies in the image.
        if (s.characteristics & sectionUninitialized) bytes = 0;
        // For example, rawSize 0x400 and virtualSize 0x2A0 copy 0x2A0 bytes, and virtualSize 0
        // copies all 0x400.
        memcpy(At(s.virtualAddress, bytes), file.data() + s.rawOffset, bytes);
    }
}

void Image::Relocate()
{
    // The unsigned subtraction wraps when base is below imageBase. For example, base 0x10000000
    // and imageBase 0x10010000 give 0xFFFF0000, and adding that to an address wraps to the same
    // result as subtracting 0x10000.
    const uint32_t delta = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(base)) - headers.imageBase;
    const DataDirectory dir = headers.Directory(relocationDirectory);
    if (delta == 0) return;
    if (dir.size == 0) throw LoadError(imageName + ": cannot move from its preferred base without base relocations");
    // Checks once that the whole directory lies in the image before any block in it is read.
    At(dir.rva, dir.size);
    for (uint32_t block = dir.rva; block + 8 <= dir.rva + dir.size;) {
        const uint32_t page = U32(block);
        const uint32_t blockSize = U32(block + 4);
        // A size below 8 would not move past the block header, and 0 would loop forever. A size
        // larger than what is left of the directory would walk into the bytes that follow it.
        if (blockSize < 8 || blockSize > dir.rva + dir.size - block)
            throw LoadError(imageName + ": relocation block at RVA " + Hex(block) + " has a broken size " +
                            Hex(blockSize));
        for (uint32_t entry = block + 8; entry + 2 <= block + blockSize; entry += 2) {
            const uint16_t value = U16(entry);
            const uint16_t type = value >> 12;
            if (type == relocationAbsolute) continue;
            if (type != relocationHighLow)
                throw LoadError(imageName + ": relocation type " + std::to_string(type) + " at RVA " + Hex(entry) +
                                " is not supported");
            // The target is the block's page RVA plus the low 12 bits of the entry, and At makes
            // sure all four bytes fit in the image.
            uint8_t* target = At(page + (value & 0xFFF), 4);
            uint32_t address;
            memcpy(&address, target, 4);
            address += delta;
            memcpy(target, &address, 4);
        }
        block += blockSize;
    }
}

void Image::BindImports(const ImportResolver& resolve)
{
    const DataDirectory dir = headers.Directory(importDirectory);
    if (dir.size == 0) return;
    std::vector<std::string> missing;
    // Each descriptor is 20 bytes: the lookup table RVA is at 0, the name RVA at 12 and the
    // address table RVA at 16. The list ends at a descriptor whose name and address table are both
    // zero.
    for (uint32_t descriptor = dir.rva;; descriptor += 20) {
        const uint32_t lookup = U32(descriptor);
        const uint32_t nameRva = U32(descriptor + 12);
        const uint32_t slots = U32(descriptor + 16);
        if (nameRva == 0 && slots == 0) break;
        const std::string library = Text(nameRva);
        // Without a separate lookup table the address table itself names the imports.
        const uint32_t names = lookup ? lookup : slots;
        // The same i indexes both the name table and the slot table, so each resolved address
        // lands in the slot that matches its name entry.
        for (uint32_t i = 0;; i += 4) {
            const uint32_t entry = U32(names + i);
            if (entry == 0) break;
            std::string name;
            uint16_t ordinal = 0;
            // A set high bit means the import is by ordinal, taken from the low 16 bits. Otherwise
            // the entry is the RVA of a hint followed by the name.
            if (entry & 0x80000000u)
                ordinal = static_cast<uint16_t>(entry);
            else
                name = Text(entry + 2);  // after the 16-bit hint
            void* address = resolve(library, name, ordinal);
            // Failures are collected instead of thrown at once, so one error names every missing
            // import, for example "USER32.dll!GetSysColor", or "#12" for an import by ordinal.
            if (!address) {
                missing.push_back(library + "!" + (name.empty() ? "#" + std::to_string(ordinal) : name));
                continue;
            }
            // Slots are 32 bits wide, so only the low 32 bits of the address are stored.
            const uint32_t value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
            memcpy(At(slots + i, 4), &value, 4);
        }
    }
    if (!missing.empty()) {
        std::string list;
        for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
        throw LoadError(imageName + ": " + std::to_string(missing.size()) + " imports cannot be bound: " + list);
    }
}

void Image::Protect()
{
    const long page = sysconf(_SC_PAGESIZE);
    // Sections that share pages cannot be protected apart; such an image stays writable.
    if (headers.sectionAlignment < static_cast<uint32_t>(page)) return;
    // Rounds up to whole pages, so with 4096-byte pages 0x2A0 becomes 0x1000 and 0x1000 stays
    // 0x1000.
    auto pages = [&](uint32_t bytes) { return (bytes + page - 1) / page * page; };
    mprotect(base, pages(headers.sizeOfHeaders), PROT_READ);
    for (const Section& s : headers.sections) {
        int protection = PROT_NONE;
        if (s.characteristics & sectionRead) protection |= PROT_READ;
        if (s.characteristics & sectionWrite) protection |= PROT_WRITE;
        // Here execute also grants read, so a code section is readable even when its read flag is
        // clear.
        if (s.characteristics & sectionExecute) protection |= PROT_EXEC | PROT_READ;
        // Taking the maximum with 1 gives a section with virtualSize 0 one whole page instead of a
        // zero-length call.
        const uint32_t size = pages(std::max(s.virtualSize, 1u));
        if (mprotect(base + s.virtualAddress, size, protection) != 0)
            throw LoadError(imageName + ": cannot protect section " + s.name);
    }
}

int Image::CallEntryPoint(uint32_t reason) const
{
    // An image with no entry point reports success without calling anything.
    if (headers.entryPoint == 0) return 1;
    using EntryPoint = int(__attribute__((stdcall))*)(void* module, uint32_t reason, void* reserved);
    // At checks that the entry point lies in the image, and stdcall matches the calling convention
    // the image's code expects.
    auto entry = reinterpret_cast<EntryPoint>(At(headers.entryPoint, 1));
    return entry(base, reason, nullptr);
}

}  // namespace pe
