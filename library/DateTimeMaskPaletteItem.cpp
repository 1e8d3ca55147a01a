/*
 * Offers each date mask preset as a sub-item, with the mask as both text and value, and sets a
 * chosen non-empty mask on the new date-time mask element.
 */
#include "library/DateTimeMaskPaletteItem.h"

#include "library/DateMask.h"
#include "library/DateTimeMaskElement.h"

namespace quillora {

TDateTimeMaskPaletteItem::TDateTimeMaskPaletteItem(const TPaletteEntry& entry) : TElementPaletteItem(entry)
{
    for (StringView mask : DateMaskPresets()) SubItems.push_back({String(mask), String(mask)});
}

void TDateTimeMaskPaletteItem::PrepareElement(TElement& element, const String& value)
{
    if (value.empty()) return;
    if (auto* mask = dynamic_cast<TCustomDateTimeMaskElement*>(&element)) mask->SetTextIfChanged(value);
}

} // namespace quillora
