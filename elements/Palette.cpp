/*
 * Builds the one process-wide palette and its items. The first call to Palette() creates the
 * standard groups, each with a fixed order, and then registers the built-in items. Items find
 * their group by caption id through FindGroup and take their picture from a named image strip.
 * Running an item goes over a list of elements and counts those that handled it. A scheme item
 * runs either the item itself or one of its sub-commands inside a sheet update.
 */
#include "elements/Palette.h"

#include <memory>
#include <utility>

#include "elements/CustomSheet.h"
#include "elements/PaletteRules.h"
#include "elements/SchemeImages.h"
#include "elements/Sounds.h"
#include "elements/VisualElement.h"
#include "foundation/Localization.h"

namespace quillora {

TPaletteGroup::TPaletteGroup(TNode* palette, int captionId, int order)
{
    CaptionId = captionId;
    Order = order;
    if (palette) SetParent(palette);
}

TPaletteItem::TPaletteItem(TPaletteGroup* group, int captionId, int hintId, int order, int image, uint16_t flags,
                           StringView key)
    : HintId(hintId), Flags(flags), Key(key)
{
    CaptionId = captionId;
    Order = order;
    // Only one image is set; the other keeps -1.
    if (flags & pifLargeButton) LargeImage = image;
    else SmallImage = image;
    // Radio items all join radio group 1; other items get 0.
    RadioGroup = (flags & pifRadio) ? 1 : 0;
    if (group) SetParent(group);
}

namespace {

int EntryImage(const TPaletteEntry& entry)
{
    // An entry without a strip gets image 0, the list's default element image.
    if (entry.Image.Strip.empty()) return 0;
    const TSchemeImages& list = (entry.Flags & pifLargeButton) ? SchemeLargeImages() : SchemeSmallImages();
    return list.StripImage(entry.Image.Strip, entry.Image.Index);
}

} // namespace

TPaletteItem::TPaletteItem(const TPaletteEntry& entry)
    : TPaletteItem(Palette().FindGroup(entry.Group), entry.CaptionId, entry.HintId, entry.Order, EntryImage(entry),
                   entry.Flags, entry.Key)
{
}

// Null for an item that stands alone or whose parent is not a group.
TPaletteGroup* TPaletteItem::Group() const { return dynamic_cast<TPaletteGroup*>(Parent()); }

int TPaletteItem::ExecuteOnList(const std::vector<TVisualElement*>& elements, bool checked, const String& value)
{
    int handled = 0;
    for (TVisualElement* element : elements) {
        if (!element) continue;
        TPaletteItemState state;
        element->GetPaletteItemState(this, state);
        // Each element decides through the item state whether the item is enabled for it. With
        // three elements, one disabling the item and one whose Execute returns false, the result
        // is 1.
        if (state.Enabled && Execute(*element, checked, value)) ++handled;
    }
    return handled;
}

TPaletteItemTune TPaletteItemTune::Of(TPaletteItem& item)
{
    TPaletteItemTune tune;
    tune.Item = &item;
    tune.Group = item.Group();
    // A caption id of 0 gives an empty caption without a string-table lookup.
    tune.Caption = item.CaptionId ? LoadString(item.CaptionId) : String();
    tune.SmallImage = item.SmallImage;
    tune.LargeImage = item.LargeImage;
    tune.Flags = item.Flags;
    tune.RadioGroup = item.RadioGroup;
    tune.Key = item.Key;
    return tune;
}

// ---- items that act on elements ----

TSchemePaletteItem::TSchemePaletteItem(TPaletteGroup* group, int captionId, int hintId, int order, uint16_t flags,
                                       StringView key, int image)
    : TPaletteItem(group, captionId, hintId, order, image, flags, key)
{
}

TSchemePaletteItem::TSchemePaletteItem(const TPaletteEntry& entry) : TPaletteItem(entry) {}

String TSchemePaletteItem::GetSound() const { return String(ItemSoundName); }

bool TSchemePaletteItem::Execute(TVisualElement& element, bool checked, const String& value)
{
    // An empty value runs the item itself; only a sub-command runs inside a sheet update.
    if (value.empty()) return ExecutePaletteItemOn(element, this, checked);
    TCustomSheet* sheet = element.Sheet();
    if (sheet) sheet->BeginUpdate();
    // The guard's destructor calls EndUpdate on every way out, an exception included, so
    // BeginUpdate stays balanced.
    struct EndUpdate {
        TCustomSheet* sheet;
        ~EndUpdate()
        {
            if (sheet) sheet->EndUpdate();
        }
    } end{sheet};
    return element.ExecutePaletteSubItem(&element, this, value);
}

TElementPaletteItem::TElementPaletteItem(TPaletteGroup* group, const TElementClass& elementClass, int captionId,
                                         int hintId, int order, uint16_t flags, int image)
    : TSchemePaletteItem(group, captionId, hintId, order, flags, {}, image), class_(&elementClass)
{
}

TElementPaletteItem::TElementPaletteItem(const TPaletteEntry& entry) : TSchemePaletteItem(entry), class_(entry.Class) {}

String TElementPaletteItem::GetSound() const { return String(ElementSoundName); }

String TDisablePaletteItem::GetSound() const { return String(DisableSoundName); }

// ---- the palette ----

TPaletteGroup* TPalette::FindGroup(int captionId) const
{
    // Returns the first group with that caption; RegisterPaletteGroup looks here first, so it
    // creates no second group with the same caption.
    for (TNode* n = FirstChild(); n; n = n->NextSibling())
        if (auto* group = dynamic_cast<TPaletteGroup*>(n); group && group->CaptionId == captionId) return group;
    return nullptr;
}

TPalette& Palette()
{
    // A function-local static, so the palette and its groups are made once and are never freed.
    static TPalette* palette = [] {
        auto* p = new TPalette;
        const std::pair<int, int> groups[] = {
            {pgActions, 1000}, {pgOptions, 800}, {pgInsert, 700}, {pgState, 150}, {pgAdditional, 100}};
        for (const auto& [captionId, order] : groups) new TPaletteGroup(p, captionId, order);
        return p;
    }();
    // The items find their groups through the palette: made once it is there.
    static bool itemsMade = false;
    if (!itemsMade) {
        // The flag is set before registering because each item's entry constructor calls Palette()
        // again; set afterwards, that nested call would register the items a second time.
        itemsMade = true;
        // "Other" in two groups, and Disabled (the second large image of the base strip).
        for (const int group : {pgInsert, pgAdditional}) RegisterPaletteEntry({group, 2325, 2326, 10});
        SetDisablePaletteItem(RegisterPaletteEntry<TDisablePaletteItem>(
            {pgState, 2335, 2336, 10, pifLargeButton | pifToggle, u"D", {LargeImagesResourceName, 1}}));
    }
    return *palette;
}

TPaletteGroup* RegisterPaletteGroup(int captionId, int order)
{
    TPalette& palette = Palette();
    // An existing group is returned as it is; the `order` passed in is then ignored.
    if (TPaletteGroup* group = palette.FindGroup(captionId)) return group;
    return new TPaletteGroup(&palette, captionId, order);
}

} // namespace quillora
