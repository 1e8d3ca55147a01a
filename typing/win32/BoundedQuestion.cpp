#include "typing/win32/BoundedQuestion.h"

#include <atomic>
#include <system_error>
#include <thread>

#include "foundation/win32/WinInclude.h"

namespace quillora {

struct TBoundedQuestion::TState {
    std::function<void()> question;
    // Set once the question has ended.
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> ended{false};

    ~TState()
    {
        if (done) CloseHandle(done);
    }
};

bool TBoundedQuestion::Busy() const { return last_ && !last_->ended.load(); }

bool TBoundedQuestion::Ask(std::function<void()> question, unsigned withinMs)
{
    if (Busy()) return false;
    auto state = std::make_shared<TState>();
    if (!state->done) return false;
    state->question = std::move(question);
    try {
        // The thread keeps the state alive for as long as it runs.
        std::thread([state] {
            try {
                state->question();
            } catch (...) {
                // No answer: the caller finds none.
            }
            state->question = nullptr;
            state->ended.store(true);
            SetEvent(state->done);
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    last_ = state;
    const ULONGLONG deadline = GetTickCount64() + withinMs;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) break;
        const DWORD result =
            MsgWaitForMultipleObjectsEx(1, &state->done, static_cast<DWORD>(deadline - now), QS_SENDMESSAGE, 0);
        if (result == WAIT_OBJECT_0) break;
        if (result != WAIT_OBJECT_0 + 1) break; // the time is up (or the wait failed)
        // Messages sent to this thread's windows: answered, nothing else taken.
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return state->ended.load();
}

} // namespace quillora
