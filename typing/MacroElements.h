#pragma once
// The key elements of a snippet: small inline elements that stand for a key (Enter, Tab,
// Backspace, Home, End, the arrows, Delete, Paste, word left and right) or for the place
// where the caret is left after typing. Each shows one image of the module's strip in
// the 16-pixel element images and is stored by its class alone.

#include <vector>

#include "elements/CustomElements.h"
#include "foundation/Strings.h"
#include "library/DateTimeMaskElement.h"
#include "typing/SendKeys.h"

namespace quillora {

// The element-class group that holds the module's classes (-1 before initialization).
extern int MacroClassesGroup;

// The picture strips of the module (raw-data resources of the program).
inline constexpr const char16_t* MacroSmallImagesResourceName = u"unElementsSmallImages";
inline constexpr const char16_t* MacroLargeImagesResourceName = u"unElementsLargeImages";

// A key element: no state of its own, cannot be disabled.
class TCustomMacroElement : public TCustomSmallImageElement {
public:
    QUILLORA_ELEMENT_CLASS(TCustomMacroElement, TCustomSmallImageElement)

protected:
    void Create() override;
    // Image `offset` of the module's strip in the 16-pixel element images; the default
    // element image while the strip is missing.
    static int MacroImage(int offset);
};

#define QUILLORA_MACRO_KEY_CLASS(Name, Offset)                                \
    class Name : public TCustomMacroElement {                          \
    public:                                                                  \
        QUILLORA_ELEMENT_CLASS(Name, TCustomMacroElement)                    \
        int GetImageIndex() override { return MacroImage(Offset); }          \
    };

// 4 pixels wide, as high as the 16-pixel images.
class TElement_Caret : public TCustomMacroElement {
public:
    QUILLORA_ELEMENT_CLASS(TElement_Caret, TCustomMacroElement)
    int GetImageIndex() override { return MacroImage(0); }
    // A narrow bar: the left 4 pixels of the image.
    TPoint DesignSize() const override { return {4, 16}; }
};

QUILLORA_MACRO_KEY_CLASS(TElement_Left, 1)
QUILLORA_MACRO_KEY_CLASS(TElement_Up, 2)
QUILLORA_MACRO_KEY_CLASS(TElement_Right, 3)
QUILLORA_MACRO_KEY_CLASS(TElement_Down, 4)
QUILLORA_MACRO_KEY_CLASS(TElement_Back, 5)
QUILLORA_MACRO_KEY_CLASS(TElement_Tab, 6)
QUILLORA_MACRO_KEY_CLASS(TElement_Return, 7)
QUILLORA_MACRO_KEY_CLASS(TElement_Home, 8)
QUILLORA_MACRO_KEY_CLASS(TElement_End, 9)
QUILLORA_MACRO_KEY_CLASS(TElement_Del, 10)
QUILLORA_MACRO_KEY_CLASS(TElement_Paste, 11)
QUILLORA_MACRO_KEY_CLASS(TElement_WordLeft, 12)
QUILLORA_MACRO_KEY_CLASS(TElement_WordRight, 13)

#undef QUILLORA_MACRO_KEY_CLASS

// The image offset of the date-and-time element in the module's strip.
inline constexpr int MacroDateTimeImageOffset = 14;

// The current date and time in a chosen format. Its mask is required (an empty mask is
// an error of the element, though it still types as "c"); it can be disabled.
class TElement_DateTime : public TCustomDateTimeMaskElement {
public:
    QUILLORA_ELEMENT_CLASS(TElement_DateTime, TCustomDateTimeMaskElement)

    // "Date and Time".
    void GetHint(String& text) override;
    // Drawn in the theme's frame for substituted values, "Substitution".
    bool GetFrameKind(TSheetThemeElement& kind) override;

protected:
    void Create() override;
};

// The typing step of an element of exactly `elementClass` (a key class or the caret;
// subclasses do not count); false for every other class.
bool MacroKindOfClass(const TElementClass& elementClass, TMacroItemKind& kind);

// ---- palette ----

// The caption strings of the module's palette groups "Control" and "Editing".
inline constexpr int pgMacroControl = 6800;
inline constexpr int pgMacroEditing = 6801;

// Module initialization (once; later calls do nothing): appends the picture strips to
// the element images, creates MacroClassesGroup with the fifteen classes and registers
// them, and adds their palette items (the caret to "Insert", the keys to "Control" and
// "Editing").
void InitializeMacroElements();

} // namespace quillora
