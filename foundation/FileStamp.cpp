// The native implementation; the Windows build has win32/FileStampWin.cpp instead.
#ifndef _WIN32

#include "foundation/FileStamp.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quillora {

// Fills the stamp from stat; a failing stat or a path that is not a regular file returns the
// default stamp, with Exists false and zeros, which compares equal to any other missing stamp.
TFileStamp GetFileStamp(const String& fileName)
{
    TFileStamp stamp;
    struct stat st {};
    if (::stat(StringToUtf8(fileName).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
    stamp.Exists = true;
    stamp.Size = static_cast<int64_t>(st.st_size);
    // Nanoseconds since the epoch: a tv_sec of 2 with a tv_nsec of 5 gives 2000000005.
    stamp.WriteTime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

TDenyingRead ReadFileDenyingWrites(const String& fileName, std::string& bytes, String& error)
{
    bytes.clear();
    std::FILE* f = std::fopen(StringToUtf8(fileName).c_str(), "rb");
    if (!f) {
        const int code = errno;
        // A missing file or a missing folder on the way leaves `error` untouched; only Ok, Missing
        // and Failed come from this version.
        if (code == ENOENT || code == ENOTDIR) return TDenyingRead::Missing;
        error = Utf8ToString(std::strerror(code));
        return TDenyingRead::Failed;
    }
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // A read error drops the bytes read so far, so a caller never gets part of a file; EIO's text
    // stands in because ferror gives no code.
    if (failed) {
        error = Utf8ToString(std::strerror(EIO));
        bytes.clear();
        return TDenyingRead::Failed;
    }
    return TDenyingRead::Ok;
}

} // namespace quillora

#endif
