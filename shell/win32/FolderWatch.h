#pragma once
// Watching a folder for changes of its files: a thread waits for the system's change
// notification and posts a message to a window of the watching thread for each one.
#include "foundation/win32/WinInclude.h"

#include "foundation/Strings.h"

namespace quillora {

class TFolderWatch {
public:
    // `message` (without parameters) goes to `target` when a file in the folder is
    // written, created, removed or renamed.
    TFolderWatch(HWND target, UINT message) : target_(target), message_(message) {}
    ~TFolderWatch() { Stop(); }
    TFolderWatch(const TFolderWatch&) = delete;
    TFolderWatch& operator=(const TFolderWatch&) = delete;

    // Watches `folder` (not its subfolders) instead of the one watched so far; an empty
    // name, or a folder that cannot be watched, watches nothing.
    void Watch(const String& folder);
    void Stop();

private:
    static DWORD WINAPI Run(void* parameter);

    HWND target_;
    UINT message_;
    HANDLE thread_ = nullptr;
    HANDLE stop_ = nullptr;
    HANDLE change_ = nullptr;
};

} // namespace quillora
