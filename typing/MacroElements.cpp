/*
 * Defines the macro elements that stand for keys and a date-time mask, and registers them with the
 * element classes, the small and large images, and the palette. KeyClasses is the single table
 * that links each key element class to its macro item kind. MacroKindOfClass searches this table,
 * and InitializeMacroElements adds each class in it to a new class group, then adds the date-time
 * class. A static flag makes every call after the first do nothing.
 */
#include "typing/MacroElements.h"

#include <utility>

#include "elements/ClassesGroups.h"
#include "elements/Palette.h"
#include "elements/SchemeImages.h"
#include "foundation/Localization.h"
#include "foundation/StringIds.h"
#include "library/DateTimeMaskPaletteItem.h"
#include "typing/MacroElementsResources.h"

namespace quillora {

// Index of the class group that InitializeMacroElements creates; it stays -1 until that runs.
int MacroClassesGroup = -1;

// ---- elements ----

void TCustomMacroElement::Create()
{
    TCustomSmallImageElement::Create();
    // Key elements clear voCanDisable after the base's Create; the date-time element below sets it
    // instead.
    SetVisualOptions(VisualOptions() & ~voCanDisable);
}

int TCustomMacroElement::MacroImage(int offset)
{
    // `offset` selects a picture within the macro strip; it is the same index that the palette
    // entries below pass.
    return SchemeSmallImages().StripImage(MacroSmallImagesResourceName, offset);
}

void TElement_DateTime::Create()
{
    TCustomDateTimeMaskElement::Create();
    // Set after the base's Create, so it overrides whatever visual options the base chose.
    SetVisualOptions(static_cast<TVisualOptions>(VisualOptions() | voCanDisable));
    // Through SetFlags, so that the element is checked at once: a mask that stays empty
    // (a new element before its default, a loaded one without a value) is an error.
    SetFlags(static_cast<TElementFlags>(Flags() | efValueRequired));
}

bool TElement_DateTime::GetFrameKind(TSheetThemeElement& kind)
{
    // Always a substitution frame, and always reports that a kind was given.
    kind = steSubstitution;
    return true;
}

void TElement_DateTime::GetHint(String& text) { text = LoadString(sidDateTime); }

namespace {

struct TKeyClass {
    const TElementClass* Class;
    TMacroItemKind Kind;
};

const std::vector<TKeyClass>& KeyClasses()
{
    // Built once, on first use; its order is the order in which the key classes join the macro
    // group.
    static const std::vector<TKeyClass> classes = {
        {&TElement_Caret::Class(), mkCaret},       {&TElement_Return::Class(), mkReturn},
        {&TElement_Tab::Class(), mkTab},           {&TElement_Back::Class(), mkBack},
        {&TElement_Home::Class(), mkHome},         {&TElement_End::Class(), mkEnd},
        {&TElement_Left::Class(), mkLeft},         {&TElement_Up::Class(), mkUp},
        {&TElement_Right::Class(), mkRight},       {&TElement_Down::Class(), mkDown},
        {&TElement_Del::Class(), mkDel},           {&TElement_Paste::Class(), mkPaste},
        {&TElement_WordLeft::Class(), mkWordLeft}, {&TElement_WordRight::Class(), mkWordRight},
    };
    return classes;
}

} // namespace

bool MacroKindOfClass(const TElementClass& elementClass, TMacroItemKind& kind)
{
    // Compares class addresses one by one; on false, `kind` is left untouched.
    for (const TKeyClass& k : KeyClasses())
        if (k.Class == &elementClass) {
            kind = k.Kind;
            return true;
        }
    return false;
}

// ---- palette ----

namespace {

void RegisterPaletteItems()
{
    RegisterPaletteGroup(pgMacroControl, 200);
    RegisterPaletteGroup(pgMacroEditing, 190);
    // The keys show their pictures only.
    auto key = [](const TElementClass& elementClass, int group, int captionId, int order, int image) {
        RegisterPaletteEntry({group, captionId, 0, order, pifNoCaption, {}, {MacroSmallImagesResourceName, image},
                              &elementClass});
    };
    // The caret element goes to the insert group as a large button with the first large image,
    // rather than through `key`.
    RegisterPaletteEntry({pgInsert, 6802, 0, 1000, pifLargeButton, {}, {MacroLargeImagesResourceName, 0},
                          &TElement_Caret::Class()});
    key(TElement_Left::Class(), pgMacroControl, 6808, 930, 1);
    key(TElement_Up::Class(), pgMacroControl, 6809, 940, 2);
    key(TElement_Right::Class(), pgMacroControl, 6810, 890, 3);
    key(TElement_Down::Class(), pgMacroControl, 6811, 910, 4);
    key(TElement_Back::Class(), pgMacroEditing, 6805, 940, 5);
    key(TElement_Tab::Class(), pgMacroEditing, 6804, 980, 6);
    key(TElement_Return::Class(), pgMacroEditing, 6803, 990, 7);
    key(TElement_Home::Class(), pgMacroControl, 6806, 950, 8);
    key(TElement_End::Class(), pgMacroControl, 6807, 920, 9);
    key(TElement_Del::Class(), pgMacroEditing, 6812, 950, 10);
    key(TElement_Paste::Class(), pgMacroEditing, 6813, 960, 11);
    key(TElement_WordLeft::Class(), pgMacroControl, 6814, 880, 12);
    key(TElement_WordRight::Class(), pgMacroControl, 6815, 870, 13);
    // Uses its own palette item type and, unlike the keys, a second string id.
    RegisterPaletteEntry<TDateTimeMaskPaletteItem>({pgMacroEditing, 6816, 6817, 900, pifNoCaption, {},
                                                    {MacroSmallImagesResourceName, MacroDateTimeImageOffset},
                                                    &TElement_DateTime::Class()});
}

} // namespace

// ---- module initialization ----

void InitializeMacroElements()
{
    static bool initialized = false;
    // Guards against adding the images, the group and the classes twice.
    if (initialized) return;
    initialized = true;

    const TResourceModule& resources = MacroElementsResources();
    SchemeSmallImages().AddImages(MacroSmallImagesResourceName, resources);
    SchemeLargeImages().AddImages(MacroLargeImagesResourceName, resources);

    // The group is created before any class is added, and its index is kept for later lookups.
    MacroClassesGroup = ClassesGroups().AddGroup();
    TElementClassList& group = ClassesGroups().GetGroups(MacroClassesGroup);
    for (const TKeyClass& k : KeyClasses()) {
        AddClass(group, k.Class);
        RegisterElementClass(*k.Class);
    }
    AddClass(group, &TElement_DateTime::Class());
    RegisterElementClass(TElement_DateTime::Class());
    // Palette entries come last, after the images and classes they refer to are in place.
    RegisterPaletteItems();
}

} // namespace quillora
