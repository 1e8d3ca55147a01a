/*
 * Keeps a tree of named knots, each with an ordered list of parameters that hold text, an owned
 * byte stream, a borrowed stream or nothing, and offers typed reading and writing of them. Reading
 * marks knots and parameters visited, so FindUnread can later report what nobody asked for.
 * Options flow down the tree through inheritedOptions_ and steer how parameters are added and how
 * the tree is written. Loading clears the tree and hands the text to TKnotReader; saving writes
 * XML-like text through a code writer and then encodes it. Every walk over a subtree (freeing,
 * copying, option spreading, writing) is a loop, so deep trees do not exhaust the stack.
 */
#include "foundation/Knot.h"

#include <algorithm>
#include <typeinfo>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/Files.h"
#include "foundation/KnotMemory.h"
#include "foundation/KnotReader.h"
#include "foundation/NumberParse.h"

namespace quillora {

namespace {

// Visits `root` and its descendants in pre-order without recursion. `visit` returns
// whether the walk enters the children of the node it was given.
template <class Node, class Visit>
void WalkSubtree(Node* root, Visit visit)
{
    Node* n = root;
    for (;;) {
        // A visit that returns false skips the node's children but the walk still goes on to its
        // siblings.
        if (visit(n) && n->FirstChild()) {
            n = static_cast<Node*>(n->FirstChild());
            continue;
        }
        while (n != root && !n->NextSibling()) n = static_cast<Node*>(n->Parent());
        // Climbing stops at the root, so the root's own siblings are never visited.
        if (n == root) return;
        n = static_cast<Node*>(n->NextSibling());
    }
}

void CopyParams(TKnot& target, const TKnot& source);

} // namespace

// ---- TKnotParam ----

void* TKnotParam::operator new(std::size_t size) { return AllocateKnotMemory(size); }

// Pairs with operator new: the memory goes back to the knot allocator.
void TKnotParam::operator delete(void* memory) noexcept { FreeKnotMemory(memory); }

// Only a pkStream stream is owned and deleted; the name's reference is given back.
TKnotParam::~TKnotParam()
{
    FreeStream();
    TKnotName::Release(name_);
}

// One block holds the parameter and `units` characters of text right after it. On success the
// parameter owns the caller's name reference; if allocation fails, that reference is released here
// before the exception goes on.
TKnotParam* TKnotParam::NewWithOwnText(TKnot* owner, const TKnotName* name, std::size_t units)
{
    void* memory;
    try {
        memory = AllocateKnotMemory(sizeof(TKnotParam) + units * sizeof(Char));
    } catch (...) {
        TKnotName::Release(name);
        throw;
    }
    return ::new (memory) TKnotParam(owner, name);
}

// A single shared empty string, so a caller can get a stable reference even when a parameter keeps
// no text.
const String& TKnotParam::EmptyText()
{
    static const String empty;
    return empty;
}

// Turns the borrowed text (pointer and length) into a string of its own; a const method can change
// these members only because they are mutable.
void TKnotParam::TakeReadText() const
{
    text_ = std::make_unique<String>(readText_, readLength_);
    readText_ = nullptr;
    readLength_ = 0;
}

void TKnotParam::FreeStream()
{
    // A pkStreamRef pointer is only dropped, since the stream belongs to someone else.
    if (kind_ == pkStream) delete stream_;
    stream_ = nullptr;
}

void TKnotParam::SetKind(TKnotParamKind kind)
{
    // The same kind keeps its storage; any other kind first releases everything the old kind held.
    if (kind == kind_) return;
    FreeStream();
    text_.reset();
    readText_ = nullptr;
    readLength_ = 0;
    kind_ = kind;
}

void TKnotParam::SetText(String text)
{
    SetKind(pkText);
    // SetKind keeps old storage when the kind is already text, so borrowed read text is dropped
    // here; empty text is kept as no string at all.
    readText_ = nullptr;
    readLength_ = 0;
    if (text.empty()) {
        text_.reset();
    } else if (text_) {
        *text_ = std::move(text);
    } else {
        text_ = std::make_unique<String>(std::move(text));
    }
}

void TKnotParam::SetStream(const TMemoryStream& stream)
{
    // SetKind(pkNone) releases the old storage; the kind becomes pkStream only after the copy is
    // made, so a failing allocation leaves a pkNone parameter.
    SetKind(pkNone);
    stream_ = new TMemoryStream(stream.Bytes());
    kind_ = pkStream;
}

void TKnotParam::SetStreamRef(TMemoryStream* stream)
{
    // The stream is not owned: it must outlive this parameter and any writing of it.
    SetKind(pkNone);
    stream_ = stream;
    kind_ = pkStreamRef;
}

String TKnotParam::TextForm() const
{
    switch (kind_) {
    case pkText:
        return String(TextView());
    case pkStream:
    case pkStreamRef: {
        // Streams print as uppercase hex, high digit first: byte 0x3A gives "3A". A null stream or
        // a pkNone parameter gives empty text.
        static constexpr char16_t digits[] = u"0123456789ABCDEF";
        String out;
        if (!stream_) return out;
        out.resize(stream_->Size() * 2);
        const uint8_t* bytes = stream_->Data();
        for (size_t i = 0; i < stream_->Size(); ++i) {
            out[2 * i] = digits[bytes[i] >> 4];
            out[2 * i + 1] = digits[bytes[i] & 0x0F];
        }
        return out;
    }
    case pkNone:
        break;
    }
    return {};
}

String TKnotParam::GetPath() const { return owner_->GetPath() + u"." + Name(); }

// ---- TKnot: tree ----

TKnot::TKnot(StringView name) : name_(TKnotName::Get(name)) {}

void TKnot::SetName(StringView name)
{
    // The new name is taken before the old one is released, so renaming to the same name never
    // drops its count to zero in between.
    const TKnotName* old = name_;
    name_ = TKnotName::Get(name);
    TKnotName::Release(old);
}

void* TKnot::operator new(std::size_t size) { return AllocateKnotMemory(size); }

void TKnot::operator delete(void* memory) noexcept { FreeKnotMemory(memory); }

TKnot::~TKnot()
{
    TKnotFreeBatch batch;
    ClearParams();
    // Unlinked from the parent first, so the parent's lists never point at a dying knot.
    if (Parent()) SetParent(nullptr, nullptr);
    // Free the subtree leaf by leaf, so that no destructor recurses.
    TNode* n = this;
    for (;;) {
        while (n->LastChild()) n = n->LastChild();
        if (n == this) break;
        TNode* up = n->Parent();
        UnlinkQuietly(n);
        delete n;
        n = up;
    }
    TKnotName::Release(name_);
}

void TKnot::ParentChanged()
{
    TNode* parent = Parent();
    if (!parent) return;
    // Parents are knots; the exact type test spares the general cast in the common case.
    auto* knot = typeid(*parent) == typeid(TKnot) ? static_cast<TKnot*>(parent) : dynamic_cast<TKnot*>(parent);
    // The new parent's inherited options spread over the whole moved subtree.
    if (knot) SetOptions(knot->inheritedOptions_);
}

TKnot* TKnot::AddKnot(StringView name)
{
    // Linked without the general hooks of SetParent: a knot hears nothing of its
    // children, and a new one takes over its parent's inherited options.
    auto* knot = new TKnot(name);
    // A new knot has no children, so its options are copied directly, with no walk.
    LinkLastChild(knot);
    knot->inheritedOptions_ = inheritedOptions_;
    return knot;
}

TKnot* TKnot::FindKnot(StringView name, TKnot* after)
{
    // With `after` (a child of this knot) the search goes on past it, which finds the next child
    // of the same name.
    TNode* n = after ? after->NextSibling() : FirstChild();
    for (; n; n = n->NextSibling()) {
        auto* knot = static_cast<TKnot*>(n);
        if (knot->Name() == name) {
            knot->visited_ = true;
            return knot;
        }
    }
    return nullptr;
}

// A knot created here counts as visited as well, just like one that was found.
TKnot* TKnot::GetKnot(StringView name)
{
    if (TKnot* knot = FindKnot(name)) return knot;
    TKnot* knot = AddKnot(name);
    knot->visited_ = true;
    return knot;
}

// Follows a dotted path step by step: "A.B" looks up "A", cuts "A." off the front, then looks up
// "B" and returns it. Without `create`, the first missing step gives nullptr.
TKnot* TKnot::GetKnotByPath(StringView path, bool create)
{
    TKnot* knot = this;
    for (;;) {
        size_t dot = path.find(u'.');
        StringView step = path.substr(0, dot);
        knot = create ? knot->GetKnot(step) : knot->FindKnot(step);
        if (!knot || dot == StringView::npos) return knot;
        path.remove_prefix(dot + 1);
    }
}

TKnot* TKnot::FirstKnot()
{
    auto* knot = static_cast<TKnot*>(FirstChild());
    if (knot) knot->visited_ = true;
    return knot;
}

TKnot* TKnot::LastKnot()
{
    auto* knot = static_cast<TKnot*>(LastChild());
    if (knot) knot->visited_ = true;
    return knot;
}

TKnot* TKnot::NextKnot()
{
    auto* knot = static_cast<TKnot*>(NextSibling());
    if (knot) knot->visited_ = true;
    return knot;
}

TKnot* TKnot::ParentKnot()
{
    // Uses dynamic_cast, so a parent that is not a knot gives nullptr.
    auto* knot = dynamic_cast<TKnot*>(Parent());
    if (knot) knot->visited_ = true;
    return knot;
}

namespace {
// Each copy keeps the source's kind: a stream's bytes are copied, while a stream reference shares
// the same pointer, owned by neither parameter.
void CopyParams(TKnot& target, const TKnot& source)
{
    for (const TKnotParam* from = source.FirstParam(); from; from = from->Next()) {
        TKnotParam* to = target.AddParam(from->Name());
        switch (from->Kind()) {
        case pkNone: break;
        case pkText: to->SetText(String(from->TextView())); break;
        case pkStream: to->SetStream(*from->Stream()); break;
        case pkStreamRef: to->SetStreamRef(from->Stream()); break;
        }
    }
}
} // namespace

void TKnot::Assign(const TKnot& source)
{
    // Assigning to itself does nothing.
    if (&source == this) return;
    for (const TNode* a = source.Parent(); a; a = a->Parent()) {
        if (a == this) {
            // The source lies inside this subtree, which is about to be replaced.
            TKnot copy;
            copy.Assign(source);
            Assign(copy);
            return;
        }
    }
    ClearParams();
    DeleteChildren();
    // Pairs of source and copy, walked in pre-order without recursion.
    auto copyOwn = [](TKnot& to, const TKnot& from) {
        // The knot's own name and options are replaced too, not only its contents.
        TKnotName::Release(to.name_);
        to.name_ = TKnotName::Copy(from.name_);
        to.includedOptions_ = from.includedOptions_;
        to.excludedOptions_ = from.excludedOptions_;
        const TKnotOptions saved = to.includedOptions_;
        to.includedOptions_ = 0; // copied parameters are appended, never merged
        const TKnotOptions savedExcluded = to.excludedOptions_;
        to.excludedOptions_ = koUniqueParams;
        CopyParams(to, from);
        to.includedOptions_ = saved;
        to.excludedOptions_ = savedExcluded;
    };
    copyOwn(*this, source);
    // Source and copy are walked side by side: each step of `s` down, across or up is matched by
    // `d`. AddKnot hands each new copy its parent's inherited options.
    const TNode* s = &source;
    TKnot* d = this;
    for (;;) {
        if (s->FirstChild()) {
            s = s->FirstChild();
            d = d->AddKnot({});
            copyOwn(*d, *static_cast<const TKnot*>(s));
            continue;
        }
        while (s != &source && !s->NextSibling()) {
            s = s->Parent();
            d = static_cast<TKnot*>(d->Parent());
        }
        if (s == &source) return;
        s = s->NextSibling();
        d = static_cast<TKnot*>(d->Parent())->AddKnot({});
        copyOwn(*d, *static_cast<const TKnot*>(s));
    }
}

void TKnot::Clear()
{
    // The name, the knot's own options, parameters, children and flags are reset;
    // inheritedOptions_ stays, since it comes from the parent.
    TKnotName::Release(name_);
    name_ = TKnotName::Empty();
    includedOptions_ = 0;
    excludedOptions_ = 0;
    ClearParams();
    DeleteChildren();
    visited_ = false;
    corrupt_ = false;
}

void TKnot::ClearParams()
{
    TKnotParam* p = firstParam_;
    // The list is detached before any parameter is deleted.
    firstParam_ = lastParam_ = nullptr;
    paramCount_ = 0;
    while (p) {
        TKnotParam* next = p->next_;
        delete p;
        p = next;
    }
}

void TKnot::AppendParam(TKnotParam* param)
{
    // Appending is constant time because lastParam_ is kept.
    if (lastParam_) lastParam_->next_ = param;
    else firstParam_ = param;
    lastParam_ = param;
    ++paramCount_;
}

TKnotParam* TKnot::ParamAt(int index) const
{
    // A negative index or one past the end gives nullptr; lookup walks the list.
    TKnotParam* p = index >= 0 ? firstParam_ : nullptr;
    for (; p && index > 0; --index) p = p->next_;
    return p;
}

// ---- options ----

void TKnot::SetOptions(TKnotOptions options)
{
    WalkSubtree(this, [options](TNode* n) {
        auto* knot = static_cast<TKnot*>(n);
        // A knot that already has these options is not entered, on the rule that its descendants
        // then have them too.
        if (knot->inheritedOptions_ == options) return false;
        knot->inheritedOptions_ = options;
        return true;
    });
}

bool TKnot::IsEmpty() const
{
    // Empty unless some knot reached has parameters, or has children under koList;
    // the children of a knot without koList are reached as well.
    bool empty = true;
    WalkSubtree(const_cast<TKnot*>(this), [&empty](TNode* n) {
        // Once something is found, every later visit returns false, so no more children are
        // entered.
        if (!empty) return false;
        auto* knot = static_cast<TKnot*>(n);
        if (knot->firstParam_ || ((knot->Options() & koList) && knot->FirstChild())) {
            empty = false;
            return false;
        }
        return true;
    });
    return empty;
}

// ---- parameters ----

TKnotParam* TKnot::FindParam(StringView name) const
{
    for (TKnotParam* p = firstParam_; p; p = p->next_)
        if (p->Name() == name) return p;
    return nullptr;
}

bool TKnot::ParamExists(StringView name)
{
    // Asking counts as reading: a found parameter is marked visited.
    TKnotParam* p = FindParam(name);
    if (!p) return false;
    p->visited_ = true;
    return true;
}

TKnotParam* TKnot::AddParam(StringView name)
{
    // Under koUniqueParams an existing parameter is returned with its value unchanged; otherwise
    // every call appends one more parameter, even with a duplicate name.
    if (Options() & koUniqueParams)
        if (TKnotParam* p = FindParam(name)) return p;
    auto* param = new TKnotParam(this, name);
    AppendParam(param);
    return param;
}

// ---- typed reading ----

String TKnot::ReadString(StringView name, StringView defaultValue)
{
    TKnotParam* p = FindParam(name);
    // A missing parameter gives the default and marks nothing.
    if (!p) return String(defaultValue);
    p->visited_ = true;
    return p->TextForm();
}

int32_t TKnot::ReadInteger(StringView name, int32_t defaultValue, int32_t min, int32_t max)
{
    TKnotParam* p = FindParam(name);
    if (!p) return defaultValue;
    p->visited_ = true;
    int32_t value = 0;
    if (!TryParseInt32(p->TextForm(), value)) return defaultValue;
    // min == max means no range. With a range of 1..10, a stored 12 gives the default, and so does
    // text that does not parse.
    if (min != max && (value < min || value > max)) return defaultValue;
    return value;
}

bool TKnot::ReadBool(StringView name, bool defaultValue)
{
    TKnotParam* p = FindParam(name);
    if (!p) return defaultValue;
    p->visited_ = true;
    String text = p->TextForm();
    // Only "1" and "0" count; any other text gives the default.
    if (text == u"1") return true;
    if (text == u"0") return false;
    return defaultValue;
}

TColor TKnot::ReadColor(StringView name, TColor defaultValue)
{
    TKnotParam* p = FindParam(name);
    if (!p) return defaultValue;
    p->visited_ = true;
    TColor color = 0;
    return StringToColor(p->TextForm(), color) ? color : defaultValue;
}

bool TKnot::ReadStream(StringView name, TMemoryStream& stream)
{
    TKnotParam* p = FindParam(name);
    // A missing parameter or a pkNone one leaves `stream` as it is and still counts as success.
    if (!p) return true;
    p->visited_ = true;
    switch (p->kind_) {
    case pkNone:
        return true;
    case pkStream:
    case pkStreamRef:
        // Reading into the very stream a parameter holds keeps its bytes and only rewinds it.
        if (p->stream_ != &stream) stream.Bytes() = p->stream_ ? p->stream_->Bytes() : std::vector<uint8_t>();
        stream.SetPosition(0);
        return true;
    case pkText:
        break;
    }
    const StringView text = p->TextView();
    // Text is read as hex pairs: "3A7F" gives bytes 0x3A and 0x7F. Odd-length text fails and
    // leaves the stream as it is, while a bad digit fails and clears it.
    if (text.size() % 2 != 0) return false;
    std::vector<uint8_t> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        int hi = HexDigitValue(text[2 * i]), lo = HexDigitValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            stream.Clear();
            return false;
        }
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    stream.Bytes() = std::move(bytes);
    stream.SetPosition(0);
    return true;
}

void TKnot::ReadFont(TFontData& font)
{
    font.Name = ReadString(u"Name", font.Name);
    font.Size = ReadInteger(u"Size", font.Size);
    font.Color = ReadColor(u"Color", font.Color);
    String letters;
    if (font.Style & fsBold) letters += u'B';
    if (font.Style & fsItalic) letters += u'I';
    if (font.Style & fsUnderline) letters += u'U';
    if (font.Style & fsStrikeOut) letters += u'S';
    // The font's current style, written as letters, is the default, so a missing Style keeps the
    // style the font already has.
    letters = ReadString(u"Style", letters);
    TFontStyles style = 0;
    // Letters count in any order: "UB" gives bold and underline.
    if (letters.find(u'B') != String::npos) style |= fsBold;
    if (letters.find(u'I') != String::npos) style |= fsItalic;
    if (letters.find(u'U') != String::npos) style |= fsUnderline;
    if (letters.find(u'S') != String::npos) style |= fsStrikeOut;
    font.Style = style;
    TFontCharset charset = DefaultCharset;
    // A missing or unknown charset name gives DefaultCharset.
    if (!IdentToCharset(ReadString(u"Charset"), charset)) charset = DefaultCharset;
    font.Charset = charset;
}

namespace {
bool HasSizeableBorder(TFormBorderKind kind)
{
    // Only forms whose border kind is listed here have their size stored and restored.
    return kind == TFormBorderKind::None || kind == TFormBorderKind::Sizeable || kind == TFormBorderKind::SizeToolWindow;
}
} // namespace

void TKnot::ReadFormPlacement(TPlacementForm& form)
{
    const TFormBorderKind border = form.BorderKind();
    // A maximized form is only maximized; its stored bounds are then not read.
    if (border == TFormBorderKind::Sizeable && form.HasMaximizeButton() && ReadBool(u"Maximized", false)) {
        form.Maximize();
        return;
    }
    // With no stored Left, the form keeps its default placement.
    if (!FindParam(u"Left")) return;
    form.SetExplicitPlacement();
    TFormBounds b = form.Bounds();
    if (HasSizeableBorder(border)) {
        // The size is kept in 96-dpi units: pixels of the monitor the form comes back on.
        const TDpiScale now(form.Dpi());
        TFormBounds kept {ReadInteger(u"Left", b.Left), ReadInteger(u"Top", b.Top),
                          ReadInteger(u"Width", now.Unscale(b.Width)), ReadInteger(u"Height", now.Unscale(b.Height))};
        // The stored size is turned into pixels for the monitor the kept bounds fall on, which may
        // differ from the form's current one.
        const TDpiScale there(form.DpiAt(kept));
        b.Width = there.Scale(kept.Width);
        b.Height = there.Scale(kept.Height);
    }
    // The form must lie on the desktop; a position outside 0..(desktop - size) keeps
    // the current one (also when the size leaves no room at all).
    auto readCoordinate = [this](StringView name, int current, int limit) {
        int32_t value = ReadInteger(name, current);
        // With a desktop width of 1920 and a width of 800, the limit is 1120: a stored Left of 100
        // is used, while 1500 keeps the current position.
        return value < 0 || value > limit ? current : value;
    };
    b.Left = readCoordinate(u"Left", b.Left, form.DesktopWidth() - b.Width);
    b.Top = readCoordinate(u"Top", b.Top, form.DesktopHeight() - b.Height);
    form.SetBounds(b);
}

// ---- typed writing ----

void TKnot::WriteString(StringView name, StringView value)
{
    // Under koUniqueParams an existing parameter is overwritten in place.
    if (Options() & koUniqueParams)
        if (TKnotParam* p = FindParam(name)) {
            p->SetText(String(value));
            return;
        }
    // A new parameter keeps its text in its own memory, as the ones read from a text do:
    // one allocation (a cut from a chunk while a tree is built) instead of two.
    if (value.size() > UINT32_MAX) {
        // Values longer than UINT32_MAX take the general path through a separate string.
        AddParam(name)->SetText(String(value));
        return;
    }
    TKnotParam* param = TKnotParam::NewWithOwnText(this, TKnotName::Get(name), value.size());
    AppendParam(param);
    // EndOwnText is given the end of the copied characters.
    param->EndOwnText(std::copy(value.begin(), value.end(), param->OwnTextRoom()));
}
// These go through AddParam, so they append duplicates unless koUniqueParams is set.
void TKnot::WriteInteger(StringView name, int32_t value) { AddParam(name)->SetText(IntToString(value)); }
void TKnot::WriteBool(StringView name, bool value) { AddParam(name)->SetText(value ? u"1" : u"0"); }

void TKnot::WriteColor(StringView name, TColor color)
{
    const TKnotOptions o = Options();
    // The knot's options choose how the color text is written.
    AddParam(name)->SetText(ColorToString(color, (o & koColorHash) != 0, (o & koColorNoNames) != 0));
}

// WriteStream copies the bytes now; WriteStreamRef keeps only the pointer, so the stream must live
// until the tree is saved.
void TKnot::WriteStream(StringView name, const TMemoryStream& stream) { AddParam(name)->SetStream(stream); }
void TKnot::WriteStreamRef(StringView name, TMemoryStream* stream) { AddParam(name)->SetStreamRef(stream); }

void TKnot::WriteFont(const TFontData& font)
{
    WriteString(u"Name", font.Name);
    WriteInteger(u"Size", font.Size);
    WriteColor(u"Color", font.Color);
    // No Style is written for a plain font; ReadFont then falls back on the style the font already
    // has.
    if (font.Style) {
        String letters;
        if (font.Style & fsBold) letters += u'B';
        if (font.Style & fsItalic) letters += u'I';
        if (font.Style & fsUnderline) letters += u'U';
        if (font.Style & fsStrikeOut) letters += u'S';
        WriteString(u"Style", letters);
    }
    String ident;
    // A charset with no name is not written, and reading it back gives DefaultCharset.
    if (CharsetToIdent(font.Charset, ident)) WriteString(u"Charset", ident);
}

void TKnot::WriteFormPlacement(const TPlacementForm& form)
{
    const TFormBorderKind border = form.BorderKind();
    if (border == TFormBorderKind::Sizeable && form.HasMaximizeButton()) {
        // Matches ReadFormPlacement: when the form is maximized, only that fact is stored.
        WriteBool(u"Maximized", form.Maximized());
        if (form.Maximized()) return;
    }
    const TFormBounds b = form.Bounds();
    WriteInteger(u"Left", b.Left);
    WriteInteger(u"Top", b.Top);
    if (HasSizeableBorder(border)) {
        const TDpiScale scale(form.Dpi());
        // Sizes are stored in 96-dpi units, converted with the dpi of the form's current monitor.
        WriteInteger(u"Width", scale.Unscale(b.Width));
        WriteInteger(u"Height", scale.Unscale(b.Height));
    }
}

// ---- loading and saving ----

void TKnot::LoadFromFile(const String& fileName)
{
    const std::string bytes = ReadWholeFile(fileName); // raises before the tree is touched
    LoadFromBytes(bytes);
}

void TKnot::LoadFromStream(TMemoryStream& stream)
{
    const size_t from = stream.Position();
    // Only the bytes from the current position to the end are parsed; afterwards the position is
    // at the end, even when the text turned out corrupt.
    std::string_view bytes(reinterpret_cast<const char*>(stream.Data()) + from, stream.Size() - from);
    LoadFromBytes(bytes);
    stream.SetPosition(stream.Size());
}

void TKnot::LoadFromBytes(std::string_view bytes)
{
    // UTF-8 (the document files) is read as it stands; the rest is decoded first.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        // Clear runs before parsing, so nothing of the old tree is left; corrupt_ reports whether
        // the parse failed.
        Clear();
        TKnotChunkScope reading;
        corrupt_ = !TKnotReader::ParseUtf8(*this, bytes.substr(3));
        return;
    }
    LoadFromText(DecodeText(bytes));
}

void TKnot::LoadFromText(StringView text)
{
    Clear();
    TKnotChunkScope reading;
    corrupt_ = !TKnotReader::Parse(*this, text);
}

void TKnot::SaveToFile(const String& fileName, TTextEncoding encoding)
{
    TMemoryStream stream;
    SaveToStream(stream, encoding);
    WriteWholeFile(fileName, std::string_view(reinterpret_cast<const char*>(stream.Data()), stream.Size()));
}

namespace {
// EncodeText, with a fast path for UTF-8: ASCII runs are narrowed in place and only the
// other runs go through the general encoder (a surrogate pair never spans an ASCII unit).
// The end of the run of ASCII units that starts at `p`.
const Char* AsciiRunEnd(const Char* p, const Char* end)
{
#if defined(__SSE2__)
    // Masking each 16-bit unit with 0xFF80 leaves zero only below 0x80; a mask of 0xFFFF means all
    // 8 units in the block are ASCII.
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), zero)) != 0xFFFF) break;
        p += 8;
    }
#endif
    while (p < end && *p < 0x80) ++p;
    return p;
}

// ASCII units [begin, end) as bytes at `out`.
void NarrowAscii(const Char* begin, const Char* end, char* out)
{
#if defined(__SSE2__)
    while (end - begin >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        // Saturating packing is exact here because every unit is below 0x80; the low 8 bytes are
        // stored.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
        begin += 8;
        out += 8;
    }
#endif
    while (begin < end) *out++ = static_cast<char>(*begin++);
}

std::string EncodeKnotText(StringView text, TTextEncoding encoding)
{
    if (encoding != TTextEncoding::Utf8) return EncodeText(text, encoding);
    std::string bytes;
    // Reserves the BOM plus one byte per unit and an eighth extra: 800 units reserve 903 bytes.
    bytes.reserve(3 + text.size() + text.size() / 8);
    bytes.append("\xEF\xBB\xBF");
    const Char* p = text.data();
    const Char* const end = p + text.size();
    while (p < end) {
        const Char* run = p;
        p = AsciiRunEnd(p, end);
        if (p > run) {
            const size_t at = bytes.size();
            bytes.resize(at + static_cast<size_t>(p - run));
            NarrowAscii(run, p, bytes.data() + at);
        }
        run = p;
        while (p < end && *p >= 0x80) ++p;
        // A non-ASCII run is converted as a whole, so both halves of a surrogate pair always land
        // in the same call.
        if (p > run) bytes += StringToUtf8(StringView(run, static_cast<size_t>(p - run)));
    }
    return bytes;
}
} // namespace

void TKnot::SaveToStream(TMemoryStream& stream, TTextEncoding encoding)
{
    const std::string bytes = SaveToBytes(encoding);
    // The whole encoded text is built first and then written to the stream in a single call.
    stream.Write(bytes.data(), bytes.size());
}

std::string TKnot::SaveToBytes(TTextEncoding encoding) { return EncodeKnotText(SaveToText(), encoding); }

String TKnot::SaveToText()
{
    TXmlCodeWriter writer;
    WriteTo(writer);
    return writer.TakeText();
}

namespace {
void WriteParams(const TKnot& knot, TCustomXmlCodeWriter& writer)
{
    const TKnotOptions o = knot.Options();
    for (const TKnotParam* p = knot.FirstParam(); p; p = p->Next()) {
        // A pkNone parameter is written as a bare name with no value.
        if (p->Kind() == pkNone) {
            writer.WriteAttrName(p->Name());
            continue;
        }
        bool needsQuotes = false;
        String escaped;
        StringView value;
        // Streams are written as their hex text form; plain text is used as it stands, and any
        // other text is escaped first.
        if (p->Kind() != pkText) {
            escaped = p->TextForm();
            value = escaped;
        } else if (TCustomXmlCodeWriter::IsPlainValue(p->TextView(), (o & koDoubledQuotes) != 0, needsQuotes)) {
            value = p->TextView();
        } else {
            escaped = TCustomXmlCodeWriter::EscapeValue(p->TextView(), (o & koDoubledQuotes) != 0, needsQuotes);
            value = escaped;
        }
        // A value goes unquoted only when koUnquotedValues is set and the value does not need
        // quotes.
        if (!needsQuotes && (o & koUnquotedValues)) writer.WriteAttr(p->Name(), value);
        else writer.WriteAttrQuoted(p->Name(), value);
    }
}
} // namespace

void TKnot::WriteTo(TCustomXmlCodeWriter& writer)
{
    // Written without recursion: `frames` holds, for each knot being written, the
    // writer settings to restore when it is done.
    struct Frame {
        TKnot* Knot;
        bool AutoIndent;
        bool LineBreaks;
    };
    std::vector<Frame> frames;

    // Writes the start of `knot`; true when its children follow.
    auto open = [&](TKnot* knot) {
        // Each open pushes a frame, and its close pops it and restores the writer's indent and
        // line-break settings.
        frames.push_back({knot, writer.AutoIndent(), writer.LineBreaks()});
        const TKnotOptions o = knot->Options();
        writer.SetAutoIndent(!(o & koNoIndent));
        writer.SetLineBreaks(!(o & koNoLineBreaks));
        const bool hasParams = knot->firstParam_ != nullptr;
        // A knot with no children is written as one empty tag, with or without parameters.
        if (!knot->FirstChild()) {
            if (hasParams) {
                writer.WriteTagOpen(knot->Name());
                WriteParams(*knot, writer);
                writer.WriteTagCloseEmpty();
            } else {
                writer.WriteEmptyTag(knot->Name());
            }
            return false;
        }
        if (hasParams) {
            writer.WriteTagOpen(knot->Name());
            WriteParams(*knot, writer);
            writer.WriteTagClose();
        } else {
            writer.WriteStartTag(knot->Name());
        }
        writer.NewLine();
        writer.IncLevel();
        return true;
    };
    // The first child of `parent` (after `after` when given) that is written.
    auto nextWritten = [](TKnot* parent, TNode* after) -> TKnot* {
        // Under koSkipEmpty, children that IsEmpty reports as empty are not written.
        const bool skipEmpty = (parent->Options() & koSkipEmpty) != 0;
        for (TNode* n = after ? after->NextSibling() : parent->FirstChild(); n; n = n->NextSibling()) {
            auto* child = static_cast<TKnot*>(n);
            if (!skipEmpty || !child->IsEmpty()) return child;
        }
        return nullptr;
    };
    // Ends the element of the top frame (its children, if any, are written).
    auto close = [&](bool hadChildren) {
        Frame f = frames.back();
        frames.pop_back();
        if (hadChildren) {
            writer.DecLevel();
            writer.WriteEndTag(f.Knot->Name());
        }
        if (f.Knot->Parent()) {
            auto* next = f.Knot->NextSibling();
            // A line break follows each knot unless its next sibling is koInline; that sibling is
            // the raw next one, even if it will be skipped.
            if (!next || !(static_cast<TKnot*>(next)->Options() & koInline)) writer.NewLine();
        }
        writer.SetAutoIndent(f.AutoIndent);
        writer.SetLineBreaks(f.LineBreaks);
        return f.Knot;
    };

    TKnot* knot = this;
    for (;;) {
        // Descend into `knot`.
        if (open(knot)) {
            if (TKnot* child = nextWritten(knot, nullptr)) {
                knot = child;
                continue;
            }
            // A knot whose children are all skipped still gets a start tag and an end tag, with
            // nothing between them.
            close(true);
        } else {
            close(false);
        }
        // Climb while the finished knot has no further written sibling.
        TKnot* done = knot;
        for (;;) {
            // The root is closed inside the loop before it returns, so every frame has been popped
            // by the end.
            if (done == this) return;
            auto* parent = static_cast<TKnot*>(done->Parent());
            if (TKnot* next = nextWritten(parent, done)) {
                knot = next;
                break;
            }
            done = close(true);
        }
    }
}

// ---- diagnostics ----

String TKnot::GetPath() const
{
    std::vector<const TKnot*> chain;
    // Climbs only while the parents are knots, so the path starts at the topmost knot.
    for (const TNode* n = this; n; n = n->Parent()) {
        auto* knot = dynamic_cast<const TKnot*>(n);
        if (!knot) break;
        chain.push_back(knot);
    }
    String path = chain.back()->Name();
    for (size_t i = chain.size() - 1; i-- > 0;) {
        const TKnot* knot = chain[i];
        path += u'.';
        path += knot->Name();
        // Children of a koList knot carry a 1-based index: the second child "File" of a list knot
        // "Files" under "Cfg" gives "Cfg.Files.File[2]".
        if (chain[i + 1]->Options() & koList) {
            path += u'[';
            path += IntToString(knot->IndexInParent() + 1);
            path += u']';
        }
    }
    return path;
}

bool TKnot::FindUnread(std::vector<TKnot*>* knots, std::vector<TKnotParam*>* params)
{
    bool found = false;
    WalkSubtree(this, [&](TNode* n) {
        auto* knot = static_cast<TKnot*>(n);
        // An unvisited knot is reported on its own and not entered, so its parameters are not
        // listed; the starting knot itself never counts as unread.
        if (knot != this && !knot->visited_) {
            found = true;
            // Null vectors still get the answer as the return value.
            if (knots) knots->push_back(knot);
            return false;
        }
        for (TKnotParam* p = knot->firstParam_; p; p = p->next_) {
            if (p->visited_) continue;
            found = true;
            if (params) params->push_back(p);
        }
        return true;
    });
    return found;
}

void TKnot::MarkVisited(bool value)
{
    // Marks the starting knot too, together with every parameter in the subtree.
    WalkSubtree(this, [value](TNode* n) {
        auto* knot = static_cast<TKnot*>(n);
        knot->visited_ = value;
        for (TKnotParam* p = knot->firstParam_; p; p = p->next_) p->visited_ = value;
        return true;
    });
}

} // namespace quillora
