// File stamps and reading with write sharing denied, through the UTF-16 file API.
#include "foundation/win32/WinInclude.h"

#include "foundation/FileStamp.h"
#include "foundation/win32/WinPaths.h"

namespace quillora {

TFileStamp GetFileStamp(const String& fileName)
{
    TFileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data {};
    if (!GetFileAttributesExW(WidePtr(fileName), GetFileExInfoStandard, &data)) return stamp;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return stamp;
    stamp.Exists = true;
    stamp.Size = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.WriteTime =
        static_cast<int64_t>((static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                             data.ftLastWriteTime.dwLowDateTime);
    return stamp;
}

TDenyingRead ReadFileDenyingWrites(const String& fileName, std::string& bytes, String& error)
{
    bytes.clear();
    // Others may read along, but nobody may write while the file is read, and a file
    // that someone holds open for writing is not opened at all.
    HANDLE h = CreateFileW(WidePtr(fileName), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return TDenyingRead::Missing;
        if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) return TDenyingRead::InUse;
        error = SystemErrorText(code);
        return TDenyingRead::Failed;
    }
    char buffer[65536];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(h, buffer, sizeof buffer, &read, nullptr)) {
            const DWORD code = GetLastError();
            CloseHandle(h);
            bytes.clear();
            if (code == ERROR_LOCK_VIOLATION) return TDenyingRead::InUse;
            error = SystemErrorText(code);
            return TDenyingRead::Failed;
        }
        if (read == 0) break;
        bytes.append(buffer, read);
    }
    CloseHandle(h);
    return TDenyingRead::Ok;
}

} // namespace quillora
