// Questions to another application that must not hold the program: a question on a
// thread of its own, waited for only a while (TBoundedQuestion), and the caret that the
// application in front exposes, asked of a window whose thread has stopped answering.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/win32/WinInclude.h"
#include "typing/win32/BoundedQuestion.h"
#include "typing/win32/KeyInputWin.h"
#include "win32/TestWindows.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Waits (pumping) until `question` no longer runs; false after `ms`.
bool WaitIdle(const TBoundedQuestion& question, DWORD ms)
{
    return PumpUntil([&] { return !question.Busy(); }, ms);
}

TEST(BoundedQuestionWin, AnAnswerInTimeIsWaitedForAndALateOneIsLeftBehind)
{
    TBoundedQuestion question;
    int answer = 0;
    EXPECT_TRUE(question.Ask([&answer] { answer = 42; }, 5000));
    EXPECT_EQ(answer, 42);
    EXPECT_FALSE(question.Busy());

    // A question that does not end in time: given up, and no other one starts meanwhile.
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(question.Ask([release, ended] {
        WaitForSingleObject(release, 20000);
        ended->store(true);
    }, 100));
    EXPECT_LT(GetTickCount64() - start, 2000u);
    EXPECT_TRUE(question.Busy());
    bool asked = false;
    EXPECT_FALSE(question.Ask([&asked] { asked = true; }, 1000));
    EXPECT_FALSE(asked);
    // Once it has ended, questions are asked again.
    SetEvent(release);
    ASSERT_TRUE(WaitIdle(question, 5000));
    EXPECT_TRUE(ended->load());
    EXPECT_TRUE(question.Ask([&asked] { asked = true; }, 5000));
    EXPECT_TRUE(asked);
    CloseHandle(release);
}

TEST(BoundedQuestionWin, MessagesSentToTheAskersWindowsAreAnsweredWhileItWaits)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"asker", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!window) GTEST_SKIP() << "no window can be created (no display)";
    TBoundedQuestion question;
    LRESULT length = -1;
    EXPECT_TRUE(question.Ask([window, &length] { length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0); }, 5000));
    EXPECT_EQ(length, 5);
    DestroyWindow(window);
}

TEST(BoundedQuestionWin, TheCaretOfAWindowThatStoppedAnsweringIsNotWaitedFor)
{
    // A window in front, with the focus and without a system caret, whose thread then
    // stops taking messages: the accessibility questions would wait for it.
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> inFront {false};
    std::thread owner([&] {
        HWND hung = CreateWindowExW(0, L"STATIC", L"stopped", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                                    nullptr, nullptr, nullptr, nullptr);
        if (hung) {
            SetForegroundWindow(hung);
            SetFocus(hung);
            PumpUntil([&] { return GetForegroundWindow() == hung && GetFocus() == hung; }, 2000);
            inFront = GetForegroundWindow() == hung;
        }
        SetEvent(ready);
        WaitForSingleObject(release, 30000);
        PumpUntil(nullptr, 200); // answers what waited, then goes
        if (hung) DestroyWindow(hung);
    });
    WaitForSingleObject(ready, 10000);
    if (!inFront) {
        SetEvent(release);
        owner.join();
        CloseHandle(ready);
        CloseHandle(release);
        GTEST_SKIP() << "the window could not come to the front (no display)";
    }
    TWinFocusTarget target;
    TRect rect;
    ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(target.ExposedCaret(rect, 200));
    EXPECT_LT(GetTickCount64() - start, 1500u);
    // While that question still waits for the window, the next is not asked at all.
    start = GetTickCount64();
    EXPECT_FALSE(target.ExposedCaret(rect, 200));
    EXPECT_LT(GetTickCount64() - start, 100u);
    SetEvent(release);
    owner.join();
    CloseHandle(ready);
    CloseHandle(release);
}

} // namespace
