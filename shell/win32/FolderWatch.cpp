/*
 * Runs one helper thread per watched folder. The thread waits on a change-notification handle and
 * a manual-reset stop event, and posts message_ to target_ for each change. Watch and Stop belong
 * to the owning thread. Stop joins the thread before it closes the handles the thread waits on,
 * and the destructor calls Stop, because the thread holds this pointer.
 */
#include "shell/win32/FolderWatch.h"

#include "foundation/win32/WinPaths.h"

namespace quillora {

void TFolderWatch::Watch(const String& folder)
{
    // Ends any earlier thread first, so at most one thread and one set of handles exist.
    Stop();
    if (folder.empty()) return;
    change_ = FindFirstChangeNotificationW(WidePtr(folder), FALSE,
                                           FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                               FILE_NOTIFY_CHANGE_SIZE);
    if (change_ == INVALID_HANDLE_VALUE) {
        change_ = nullptr;
        return;
    }
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stop_) thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    if (!thread_) Stop();
}

void TFolderWatch::Stop()
{
    if (thread_) {
        SetEvent(stop_);
        // Joined before the handles are closed, since the thread still waits on them.
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    if (stop_) CloseHandle(stop_);
    stop_ = nullptr;
    if (change_) FindCloseChangeNotification(change_);
    change_ = nullptr;
}

DWORD WINAPI TFolderWatch::Run(void* parameter)
{
    auto* watch = static_cast<TFolderWatch*>(parameter);
    HANDLE handles[2] = {watch->stop_, watch->change_};
    for (;;) {
        const DWORD result = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        // Index 0 is the stop event. That event, a failed wait or an abandoned wait each ends the
        // loop.
        if (result != WAIT_OBJECT_0 + 1) break;
        // Posted rather than sent, so this thread never blocks on the window's thread.
        PostMessageW(watch->target_, watch->message_, 0, 0);
        if (!FindNextChangeNotification(watch->change_)) break;
    }
    return 0;
}

} // namespace quillora
