/*
 * Converts format versions between their "major.minor" text and major * 1000 + minor, and
 * implements the filers and the base save and load routines of elements. A loader brackets its
 * work: the constructor reads the version and begins the scheme's update, and Finish (or the
 * destructor) ends it and reports what was left unread. Saving writes "ID", then the parts, then
 * the children, each child as a knot named by its type name. Loading reads the same items back and
 * marks each consumed child knot visited, so that a later pass over the children skips it.
 */
#include "elements/Filer.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "elements/Element.h"
#include "elements/Messages.h"
#include "elements/Scheme.h"
#include "elements/ValueChecks.h"
#include "elements/VisualElement.h"
#include "foundation/Knot.h"
#include "foundation/NumberParse.h"

namespace quillora {

// ---- format version ----

String FormatVersionText(int32_t version)
{
    // Integer division truncates, so 1250 gives major 1 and minor 250.
    int32_t major = version / 1000;
    int32_t minor = version % 1000;
    if (minor < 0) minor = -minor;
    // Padding to three digits then trimming zeros: 1005 gives "005" -> "1.005", and 1200 gives
    // "200" -> "20" -> "2" -> "1.2".
    String minorText = IntToString(minor);
    while (minorText.size() < 3) minorText.insert(minorText.begin(), u'0');
    while (minorText.size() >= 2 && minorText.back() == u'0') minorText.pop_back();
    return IntToString(major) + u"." + minorText;
}

namespace {
int32_t IntOrDefault(StringView text, int32_t defaultValue)
{
    int32_t value = 0;
    // Text that does not parse yields the default instead of failing the load.
    return TryParseInt32(text, value) ? value : defaultValue;
}

int32_t Capped(long long value)
{
    // Values computed in long long are clamped into the int32 range instead of wrapping.
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}
} // namespace

int32_t ParseFormatVersion(StringView text)
{
    size_t dot = text.find(u'.');
    // "3" gives 3000. Text that does not parse counts as 1, giving 1000.
    if (dot == StringView::npos) return Capped(static_cast<long long>(IntOrDefault(text, 1)) * 1000);
    // The minor part is padded on the right, so "1.25" reads as 1250 and "1.2" as 1200, matching
    // FormatVersionText.
    String minor(text.substr(dot + 1));
    while (minor.size() < 3) minor += u'0';
    long long major = IntOrDefault(text.substr(0, dot), 1);
    return Capped(major * 1000 + IntOrDefault(minor, 0));
}

// ---- filers ----

TSchemeFiler::TSchemeFiler(int mode, TKnot* knot, int options)
    : mode_(mode), options_(options), knot_(knot), ownsKnot_(knot == nullptr)
{
    // ownsKnot_ was already set from the null argument, so only a knot created here is deleted.
    if (!knot_) knot_ = new TKnot();
}

TSchemeFiler::~TSchemeFiler()
{
    if (ownsKnot_) delete knot_;
}

void TSchemeSaver::WriteFormatVersion() { Knot()->WriteString(u"FormatVersion", FormatVersionText(CurrentFormatVersion)); }

TSchemeLoader::TSchemeLoader(TScheme* scheme, TElementMessages* messages, TKnot* knot, int options, int mode)
    : TSchemeFiler(mode, knot, options), scheme_(scheme), messages_(messages)
{
    TKnot* root = Knot();
    // Without the parameter the version stays CurrentFormatVersion, so a file lacking it is never
    // reported as newer.
    if (root->FindParam(u"FormatVersion")) formatVersion_ = ParseFormatVersion(root->ReadString(u"FormatVersion"));
    if (scheme_) {
        // updating_ records that this BeginUpdate is still open, so Finish calls EndUpdate exactly
        // once.
        scheme_->BeginUpdate();
        updating_ = true;
    }
    if (messages_) {
        if (root->Corrupt()) AddLoadReport(*messages_, sidDataCorrupt);
        if (formatVersion_ > CurrentFormatVersion) AddLoadReport(*messages_, sidNewerFormat);
    }
}

TSchemeLoader::~TSchemeLoader()
{
    try {
        // Finish can throw while adding reports. A destructor must not let that escape.
        Finish();
    } catch (...) {
        // Reports that cannot be made while an error passes are lost.
    }
}

void TSchemeLoader::Finish()
{
    // The flag makes Finish idempotent, so an explicit call followed by the destructor ends the
    // update once.
    if (finished_) return;
    finished_ = true;
    if (updating_) {
        updating_ = false;
        scheme_->EndUpdate();
    }
    // Exact copies skip the unread report because their knots may legitimately carry items that
    // are not read back.
    if (messages_ && !IsExactCopy()) {
        std::vector<TKnot*> knots;
        std::vector<TKnotParam*> params;
        Knot()->FindUnread(&knots, &params);
        for (TKnot* k : knots) AddLoadReport(*messages_, sidNodeNotRead, {k->GetPath()});
        for (TKnotParam* p : params) AddLoadReport(*messages_, sidAttributeNotRead, {p->GetPath()});
    }
}

void TSchemeLoader::AddIDPair(int32_t storedID, int32_t newID)
{
    // The two vectors stay parallel: index i pairs storedIDs_[i] with newIDs_[i].
    storedIDs_.push_back(storedID);
    newIDs_.push_back(newID);
}

int32_t TSchemeLoader::FindNewID(int32_t storedID) const
{
    // Linear search. The first pair with a matching stored ID wins.
    for (size_t i = 0; i < storedIDs_.size(); ++i)
        if (storedIDs_[i] == storedID) return newIDs_[i];
    return 0;
}

// A dynamic_cast, so a TSchemeSaver yields null.
TSchemeLoader* AsLoader(TSchemeFiler* filer) { return dynamic_cast<TSchemeLoader*>(filer); }

// ---- base behaviour of the persistence slots ----

bool ElementShouldSavePart(const TSchemeFiler& filer, const TElement& part)
{
    // Transient parts survive only in exact copies, which must restore the full state.
    if (!filer.IsExactCopy() && part.HasFlag(efTransient)) return false;
    if (filer.HasOption(soSkipComments) && part.HasFlag(efComment)) return false;
    return true;
}

bool ElementSavesInline(const TElement& element, const TSchemeFiler& filer)
{
    return element.HasFlag(efPart) && element.HasFlag(efSavedInline) && !filer.IsExactCopy();
}

bool ElementShouldSaveChild(const TSchemeFiler& filer, const TElement& child)
{
    if (filer.HasOption(soSkipDisabled))
        if (auto* visual = child.AsVisual(); visual && visual->HasVisualState(vsDisabled))
            return false;
    if (filer.HasOption(soSkipComments) && child.HasFlag(efComment)) return false;
    if (filer.HasOption(soSkipUnsupported) && child.HasFlag(efUnsupported)) return false;
    return true;
}

void SaveElementItems(TElement& element, TSchemeFiler& filer, TKnot& knot)
{
    // Other filers write the ID only for elements flagged efIdentified.
    if (filer.IsExactCopy() || element.HasFlag(efIdentified)) knot.WriteInteger(u"ID", element.ID());
    for (TElement* part = element.FirstElement(); part; part = part->NextElement()) {
        // Children are skipped here. SaveChildElements writes them separately.
        if (!part->HasFlag(efPart)) continue;
        if (!element.ShouldSavePart(&filer, part)) continue;
        if (filer.HasOption(soSkipDefaults) && part->IsDefault(&filer, &knot)) continue;
        if (part->SavesInline(&filer)) {
            part->SaveToKnot(&filer, &knot);
            continue;
        }
        String name;
        part->GetKnotName(&filer, name);
        TKnot* partKnot = knot.AddKnot(name);
        part->SaveToKnot(&filer, partKnot);
        // An empty part knot is dropped, except for a value part that is not empty, which keeps
        // its knot even with no items.
        if (partKnot->IsEmpty() && !(part->HasFlag(efValue) && !part->IsEmpty())) delete partKnot;
    }
}

void LoadElementItems(TElement& element, TSchemeFiler& filer, TKnot& knot)
{
    int32_t oldID = element.ID();
    int32_t newID = oldID;
    if (filer.IsExactCopy()) {
        // A missing ID reads as 0, which never takes a stored identifier back.
        const int32_t stored = knot.ReadInteger(u"ID", 0);
        // The counter is raised by the stored value whether or not the element takes that value
        // back.
        TElement::RaiseIDCounter(stored);
        // An exact copy takes its stored identifier back unless another element of the
        // scheme holds it (the same copy inserted twice): it then keeps its new one.
        TScheme* scheme = element.Scheme();
        TElement* holder = scheme && stored != 0 ? scheme->FindElement(stored) : nullptr;
        // Example: stored 42 held by another element keeps the element's current ID. Stored 42
        // held by no element, or by this element, gives 42.
        if (stored != 0 && (!holder || holder == &element)) newID = stored;
    } else if (element.HasFlag(efIdentified)) {
        int32_t stored = knot.ReadInteger(u"ID", 0);
        // A pair is recorded only when the ID differs and the filer is a loader, so FindNewID can
        // map stored references.
        if (stored != element.ID())
            if (TSchemeLoader* loader = AsLoader(&filer)) loader->AddIDPair(stored, element.ID());
    }
    if (filer.HasOption(soInProcess)) element.IncludeState(esLoaded);
    // SetID runs only on a real change, so IDChanged is not called needlessly.
    if (newID != oldID) element.SetID(newID); // calls IDChanged
    for (TElement* part = element.FirstElement(); part; part = part->NextElement()) {
        if (!part->HasFlag(efPart)) continue;
        // Mirrors the save side, so transient parts are neither written nor read outside exact
        // copies.
        if (!filer.IsExactCopy() && part->HasFlag(efTransient)) continue;
        if (part->SavesInline(&filer)) {
            part->LoadFromKnot(&filer, &knot);
            continue;
        }
        String name;
        part->GetKnotName(&filer, name);
        // A part whose knot is absent keeps its current state.
        if (TKnot* partKnot = knot.FindKnot(name)) part->LoadFromKnot(&filer, partKnot);
    }
}

void SaveVisualElementItems(TVisualElement& element, TSchemeFiler& filer, TKnot& knot)
{
    // Only the disabled state is written. On load an absent "Disabled" reads as false.
    if (element.HasVisualState(vsDisabled)) knot.WriteString(u"Disabled", u"1");
    if (element.HasVisualOption(voStorePosition) && !filer.HasOption(soNoPositions)) {
        knot.WriteInteger(u"Left", element.Left());
        knot.WriteInteger(u"Top", element.Top());
    }
}

void LoadVisualElementItems(TVisualElement& element, TSchemeFiler& filer, TKnot& knot)
{
    // Elements without voCanDisable never change their disabled state from the knot.
    if (element.HasVisualOption(voCanDisable)) element.SetDisabled(knot.ReadBool(u"Disabled", false));
    if (element.HasVisualOption(voStorePosition) && !filer.HasOption(soNoPositions)) {
        // The current position is the default, so a missing "Left" or "Top" leaves that coordinate
        // unchanged.
        int left = knot.ReadInteger(u"Left", element.Left());
        int top = knot.ReadInteger(u"Top", element.Top());
        // Width, height and descent are passed through, so only the position moves.
        element.SetBounds(left, top, element.Width(), element.Height(), element.Descent());
    }
}

void SaveElementTo(TElement& element, TKnot& knot, int mode, int options)
{
    // The knot is passed in, so the saver does not own or delete it.
    TSchemeSaver saver(mode, &knot, options);
    element.SaveToKnot(&saver, &knot);
}

TKnot* SaveChildElement(TElement& container, TElement& child, TSchemeFiler& filer, TKnot& knot)
{
    // A visual container decides through its own ShouldSaveChild slot. Other containers use the
    // base rule directly.
    if (auto* visual = container.AsVisual()) {
        if (!visual->ShouldSaveChild(&filer, &child)) return nullptr;
    } else if (!ElementShouldSaveChild(filer, child)) {
        return nullptr;
    }
    if (filer.HasOption(soSkipDefaults) && child.IsDefault(&filer, &knot)) return nullptr;
    // The knot name is the class name without "TElement_", which CreateChildElement matches
    // against the accepted classes on load.
    TKnot* childKnot = knot.AddKnot(child.GetClass().TypeName());
    child.SaveToKnot(&filer, childKnot);
    return childKnot;
}

TElement* CreateChildElement(TElement& container, TSchemeFiler& filer, TKnot& knot, TElement* before,
                             const TElementClassList& acceptedClasses)
{
    String name;
    // A visual container may derive the class name from the knot's content. Otherwise the knot's
    // own name is used.
    if (auto* visual = container.AsVisual()) visual->GetKnotClassName(&filer, &knot, name);
    else name = knot.Name();
    const TElementClass* elementClass = FindClassByTypeName(acceptedClasses, name);
    // The container's class supplies a fallback class for unaccepted names. It is consulted only
    // when no accepted class matches.
    if (!elementClass) elementClass = container.GetClass().GetUnacceptedClass(&filer);
    if (!elementClass) return nullptr; // nothing can keep it: it stays unread and is reported
    // Holding the element in unique_ptr destroys it if SetParent or LoadFromKnot throws.
    std::unique_ptr<TElement> element(elementClass->Create(container.Scheme()));
    element->SetParent(&container, before);
    element->LoadFromKnot(&filer, &knot);
    // Marking the knot visited keeps LoadChildElements from creating the same child again.
    knot.SetVisited(true);
    return element.release();
}

void SaveChildElements(TElement& container, TSchemeFiler& filer, TKnot& knot)
{
    // Parts are excluded because SaveElementItems has already saved them.
    for (TElement* child = container.FirstElement(); child; child = child->NextElement())
        if (!child->HasFlag(efPart)) container.SaveChildToKnot(child, &filer, &knot);
}

void LoadChildElements(TElement& container, TSchemeFiler& filer, TKnot& knot)
{
    TElementClassList accepted;
    // The accepted classes are computed once for the whole pass rather than per knot.
    container.GetAcceptedClassesFiltered(accepted);
    for (TNode* n = knot.FirstChild(); n; n = n->NextSibling()) {
        auto* childKnot = static_cast<TKnot*>(n);
        if (childKnot->IsVisited()) continue;
        // A null `before` appends each child, so children keep the order of their knots.
        container.CreateChildFromKnot(&filer, childKnot, nullptr, accepted);
    }
}

} // namespace quillora
