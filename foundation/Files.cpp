// The native implementation; the Windows build has win32/FilesWin.cpp instead.
#include "foundation/Files.h"

#ifndef _WIN32

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>

#include "foundation/Exceptions.h"
#include "foundation/Localization.h"

namespace quillora {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The exception carries both the strerror text and the errno value itself.
[[noreturn]] void RaiseErrno(int code)
{
    throw PlatformError(Utf8ToString(std::strerror(code)), code);
}
} // namespace

// Directories and paths that stat cannot reach give false.
bool FileExists(const String& fileName)
{
    struct stat st {};
    return ::stat(StringToUtf8(fileName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadWholeFile(const String& fileName)
{
    FilePtr f(std::fopen(StringToUtf8(fileName).c_str(), "rb"));
    if (!f) {
        int code = errno;
        // A missing file or a missing folder in the path gets the not-found exception; every other
        // open failure is raised from its errno.
        if (code == ENOENT || code == ENOTDIR) RaiseFileNotFound(fileName);
        RaiseErrno(code);
    }
    // Room for the whole file at once, as the Windows build does: a large file read in
    // pieces into a growing string would keep up to twice its size.
    std::string bytes;
    struct stat info {};
    if (::fstat(::fileno(f.get()), &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, f.get());
        bytes.append(buffer, n);
        // A short read ends the loop both at end of file and on an error; the ferror check below
        // tells the two apart.
        if (n < sizeof buffer) break;
    }
    // errno can be zero after a stdio failure, so EIO is raised in that case.
    if (std::ferror(f.get())) RaiseErrno(errno ? errno : EIO);
    return bytes;
}

void WriteWholeFile(const String& fileName, std::string_view bytes)
{
    FilePtr f(std::fopen(StringToUtf8(fileName).c_str(), "wb"));
    if (!f) RaiseErrno(errno);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) RaiseErrno(errno ? errno : EIO);
    // Released first so the deleter cannot close the file a second time; fclose flushes the
    // buffer, so its failure means the data may not have reached the file.
    std::FILE* raw = f.release();
    if (std::fclose(raw) != 0) RaiseErrno(errno ? errno : EIO);
}

bool GetFileLastWriteTime(const String& fileName, int64_t& unixSeconds)
{
    struct stat st {};
    if (::stat(StringToUtf8(fileName).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Whole seconds only; the nanosecond part of the time is dropped.
    unixSeconds = static_cast<int64_t>(st.st_mtime);
    return true;
}

bool SetFileLastWriteTime(const String& fileName, int64_t unixSeconds)
{
    // times[0] is the access time, left as it is by UTIME_OMIT; times[1] is the modification time,
    // set with a zero nanosecond part.
    struct timespec times[2] {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(unixSeconds);
    return ::utimensat(AT_FDCWD, StringToUtf8(fileName).c_str(), times, 0) == 0;
}

bool CopyFileReplacing(const String& source, const String& dest)
{
    struct stat st {};
    std::string from = StringToUtf8(source);
    // The source must be a regular file; a read or write failure in the copy turns into false
    // rather than an exception.
    if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    try {
        WriteWholeFile(dest, ReadWholeFile(source));
    } catch (const Exception&) {
        return false;
    }
    // The copy gets the source's modification time with its nanoseconds; its access time is not
    // changed.
    struct timespec times[2] {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = st.st_mtim;
    ::utimensat(AT_FDCWD, StringToUtf8(dest).c_str(), times, 0);
    return true;
}

} // namespace quillora

#endif
