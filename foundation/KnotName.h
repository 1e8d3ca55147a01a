#pragma once
// The names of knots and parameters. The names a program writes and reads are few and come
// back in every tree, so each is kept once for the whole process and shared by every knot
// and parameter that bears it: a bearer holds a pointer, not a string. A name that does not
// go into the shared table (a long one, or any once the table is full, as in a text of
// made-up names) belongs to its bearer alone and goes with it.

#include "foundation/Strings.h"

namespace quillora {

class TKnotName {
public:
    // The shared name with that text, or a new one of the bearer's own.
    static const TKnotName* Get(StringView text);
    // The empty name (shared).
    static const TKnotName* Empty() { return &emptyName_; }
    // The name as `Get` would give it for another bearer: the same one when shared.
    static const TKnotName* Copy(const TKnotName* name) { return name->shared_ ? name : Get(name->text_); }
    // Frees a name of the bearer's own; a shared one stays.
    static void Release(const TKnotName* name) noexcept
    {
        if (!name->shared_) delete name;
    }

    const String& Text() const { return text_; }
    bool Shared() const { return shared_; }

    constexpr TKnotName(String text, bool shared) : text_(std::move(text)), shared_(shared) {}
    TKnotName(const TKnotName&) = delete;
    TKnotName& operator=(const TKnotName&) = delete;

private:
    static const TKnotName emptyName_;
    String text_;
    bool shared_;
};

inline const TKnotName TKnotName::emptyName_ {String(), true};

} // namespace quillora
