// CFile: binary reads and writes through one std::fstream.
#include "CFile.h"

// An unrecognised mode opens nothing and only returns whether the stream is already open.
bool CFile::Open(FileOpenFlag mode, std::string path)
{
    std::ios::openmode openMode;
    // clang-format off
    switch (mode) {
    case FILE_READ:   openMode = std::ios::in | std::ios::binary; break;
    // Truncation empties an existing file on opening. Append mode places every write at the
    // current end of the file.
    case FILE_WRITE:  openMode = std::ios::out | std::ios::trunc | std::ios::binary; break;
    case FILE_APPEND: openMode = std::ios::out | std::ios::app | std::ios::binary; break;
    default:          return stream.is_open();
    }
    // clang-format on
    stream.open(path, openMode);
    return stream.is_open();
}

void CFile::Close()
{
    stream.close();
}

void CFile::Write(const void* data, int size)
{
    // A zero or negative size writes nothing, so a negative int never reaches the stream as a byte
    // count.
    if (size > 0) {
        stream.write(static_cast<const char*>(data), size);
    }
}

void CFile::Read(void* data, int size)
{
    if (size > 0) {
        // A short read copies only the bytes that remain and sets the end-of-file and fail bits.
        // While those bits stay set, later reads leave the buffer untouched.
        stream.read(static_cast<char*>(data), size);
    }
}
