/*
 * Gives the key sender's platform interfaces inert implementations for builds without Windows:
 * nothing is injected, no character has a key, and no focus window, caret or cursor position is
 * ever found. Only Sleep and TickCount do real work.
 */
#pragma once
// The keystroke sender's platform outside Windows: nothing to type into, so nothing is
// injected; the pauses and the clock are real.

#include "typing/KeyInputServices.h"

namespace quillora {

class TNativeInputInjector : public TInputInjector {
public:
    // Reports zero inputs sent for any batch.
    unsigned SendInput(const TInputsArray&) override { return 0; }
    void Sleep(unsigned milliseconds) override;
    uint64_t TickCount() override;
    void ProcessPendingMessages() override {}
    unsigned HeldModifiers() override { return 0; }
    // Never yields a position, so the drop-down's RebuildItems keeps no resting pointer and every
    // pointer move counts.
    bool CursorPos(TPoint&) override { return false; }
    void SetCursorPos(TPoint) override {}
    bool MouseButtonsSwapped() override { return false; }
};

class TNativeKeyboardLayout : public TKeyboardLayout {
public:
    // -1 is the answer for no key, so no character maps to a keystroke here.
    int16_t VkKeyScan(char16_t) override { return -1; }
    uint16_t ScanCode(TKeyCode) override { return 0; }
    bool IsDeadKey(TKeyCode) override { return false; }
    char16_t TypedUnit(TKeyCode, bool, bool) override { return 0; }
};

class TNativeFocusTarget : public TFocusTarget {
public:
    TWindowHandle FocusWindow() override { return 0; }
    // Each character reports that there is no window, matching FocusWindow's 0.
    TCharDelivery SendChar(TWindowHandle, char16_t) override { return cdNoWindow; }
    bool ForegroundCaret(TWindowHandle&, TRect&) override { return false; }
    bool ExposedCaret(TRect&, unsigned) override { return false; }
    bool Answers(TWindowHandle, unsigned) override { return false; }
    // True, so no window is treated as one that drops input from this program.
    bool AcceptsInput(TWindowHandle) override { return true; }
    bool ClientToScreen(TWindowHandle, TPoint&) override { return false; }
    bool TakenKeyState(TWindowHandle, TKeyCode, uint8_t&) override { return false; }
    void EndKeyWatch() override {}
    bool CapsLockOn() override { return false; }
};

} // namespace quillora
