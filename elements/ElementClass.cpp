/*
 * Keeps a process-wide registry of element classes, looked up by the type name, together with the
 * palette items added for each class and a single Disable palette item. All of this shared state
 * lives in one lazily created registry object. Lookup by type name goes through the same linear
 * search that callers can run on their own class lists.
 */
#include "elements/ElementClass.h"

#include <algorithm>
#include <map>

namespace quillora {

const TElementClass* FindClassByTypeName(const TElementClassList& classes, StringView name)
{
    // Null entries are skipped and the first match wins, so a duplicate type name later in the
    // list is never returned.
    for (const TElementClass* c : classes)
        if (c && c->TypeName() == name) return c;
    return nullptr;
}

namespace {

// The process-wide registry of element classes (start-up fills it, exit empties it).
struct TElementClassRegistry {
    std::vector<const TElementClass*> Classes;
    std::map<const TElementClass*, TPaletteItemList> PaletteItems;
    TPaletteItem* DisableItem = nullptr;
};

TElementClassRegistry& Registry()
{
    // A function-local static is created on first use, so registration from other units' start-up
    // code does not depend on their initialization order.
    static TElementClassRegistry registry;
    return registry;
}

} // namespace

void RegisterElementClass(const TElementClass& elementClass)
{
    auto& classes = Registry().Classes;
    // Registering the same class object twice keeps one entry. Two distinct objects with the same
    // type name both stay, and lookup returns the earlier one.
    if (std::find(classes.begin(), classes.end(), &elementClass) == classes.end()) classes.push_back(&elementClass);
}

void UnregisterElementClass(const TElementClass& elementClass)
{
    auto& classes = Registry().Classes;
    // Unregistering leaves the class's palette items in place. A class that was never registered
    // is a no-op.
    classes.erase(std::remove(classes.begin(), classes.end(), &elementClass), classes.end());
}

const TElementClass* FindElementClass(StringView typeName)
{
    return FindClassByTypeName(Registry().Classes, typeName);
}

void AddElementClassPaletteItem(const TElementClass& elementClass, TPaletteItem* item)
{
    // operator[] creates an empty list on the first item for a class.
    Registry().PaletteItems[&elementClass].push_back(item);
}

void RemoveElementClassPaletteItems(const TElementClass& elementClass)
{
    Registry().PaletteItems.erase(&elementClass);
}

void GetElementClassPaletteItems(const TElementClass& elementClass, TPaletteItemList& list)
{
    auto& items = Registry().PaletteItems;
    auto it = items.find(&elementClass);
    // Appends to `list` without clearing it. A class with no items leaves it unchanged.
    if (it != items.end()) list.insert(list.end(), it->second.begin(), it->second.end());
}

void SetDisablePaletteItem(TPaletteItem* item) { Registry().DisableItem = item; }

TPaletteItem* GetDisablePaletteItem() { return Registry().DisableItem; }

} // namespace quillora
