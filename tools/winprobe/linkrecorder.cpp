// linkrecorder: stands in for the program registered for web links in the end-to-end
// runs. It appends its command line, as UTF-8 and one line a start, to the file that the
// environment variable LINKRECORDER_FILE names, and ends.
#include <windows.h>

#include <string>

int wmain()
{
    wchar_t file[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LINKRECORDER_FILE", file, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 2;
    const wchar_t* line = GetCommandLineW();
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string text(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, line, -1, text.data(), size, nullptr, nullptr);
    text += "\n";
    HANDLE out = CreateFileW(file, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(out);
    return ok ? 0 : 1;
}
