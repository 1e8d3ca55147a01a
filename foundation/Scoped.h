#pragma once
// Scoped guards: what a scope opens, the guard closes, however the scope is left.
// - TAtScopeEnd runs a closing call (an update's end, a lock's release) when the scope
//   ends. A closing call may raise (an update's end notifies listeners): its error passes
//   on when the scope ends normally, and is dropped while another error already leaves
//   the scope, which is the one the caller hears of.
// - TScopedValue sets a variable for the scope and gives it back its former value;
//   TScopedFlag is the common case of a boolean set to true.
// - TScopedCount raises a counter for the scope.
// The guards of the model's own batches build on these: TUndoGroup and TSchemeUpdate
// (elements/Scheme.h), TSheetUpdate (elements/CustomSheet.h), TTextorUpdate (text/Textor.h).

#include <exception>
#include <type_traits>
#include <utility>

namespace quillora {

// Runs the closing call `end` of a guard's destructor; `exceptions` is
// std::uncaught_exceptions() when the guard was made.
template <class F> void EndOfScope(int exceptions, F&& end)
{
    if (std::uncaught_exceptions() > exceptions) {
        try {
            end();
        } catch (...) {
        }
    } else {
        end();
    }
}

template <class F> class TAtScopeEnd {
public:
    explicit TAtScopeEnd(F end) : end_(std::move(end)), exceptions_(std::uncaught_exceptions()) {}
    ~TAtScopeEnd() noexcept(false)
    {
        if (armed_) EndOfScope(exceptions_, end_);
    }
    // The closing call will not run (it ran already, or someone else takes it over).
    void Dismiss() { armed_ = false; }
    TAtScopeEnd(const TAtScopeEnd&) = delete;
    TAtScopeEnd& operator=(const TAtScopeEnd&) = delete;

private:
    F end_;
    int exceptions_;
    bool armed_ = true;
};

template <class T> class TScopedValue {
public:
    TScopedValue(T& variable, T value) : variable_(variable), old_(std::move(variable))
    {
        variable_ = std::move(value);
    }
    ~TScopedValue() { variable_ = std::move(old_); }
    TScopedValue(const TScopedValue&) = delete;
    TScopedValue& operator=(const TScopedValue&) = delete;

private:
    T& variable_;
    T old_;
};

class TScopedFlag : public TScopedValue<bool> {
public:
    explicit TScopedFlag(bool& flag, bool value = true) : TScopedValue<bool>(flag, value) {}
};

// Sets the bits of `mask` in a set for the scope and gives them back their former state.
template <class T> class TScopedBits {
public:
    TScopedBits(T& bits, std::type_identity_t<T> mask) : bits_(bits), mask_(mask), old_(bits & mask) { bits_ |= mask; }
    ~TScopedBits() { bits_ = static_cast<T>((bits_ & ~mask_) | old_); }
    TScopedBits(const TScopedBits&) = delete;
    TScopedBits& operator=(const TScopedBits&) = delete;

private:
    T& bits_;
    T mask_;
    T old_;
};

class TScopedCount {
public:
    explicit TScopedCount(int& counter) : counter_(counter) { ++counter_; }
    ~TScopedCount() { --counter_; }
    TScopedCount(const TScopedCount&) = delete;
    TScopedCount& operator=(const TScopedCount&) = delete;

private:
    int& counter_;
};

} // namespace quillora
