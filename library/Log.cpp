/*
 * Builds the log, a text element (TLogRoot) that shows each message the document's message list
 * accepts, with a sign and link runs. It also holds the helpers for the log's images, text
 * attributes and link data. Messages pass the settings filter in MessageAdding, are turned into a
 * clipboard-style knot in MessageAdded and are loaded at the end of the text. A link run's
 * hyperlink is a kind letter followed by data. LinkClicked parses it, calls OnShowElements,
 * OnOpenFile or OnShowParagraphs, and then recolours the link as visited when the handler left the
 * text alone.
 */
#include "library/Log.h"

#include "elements/ClassesGroups.h"
#include "elements/CustomSheet.h"
#include "elements/EditCommands.h"
#include "elements/Filer.h"
#include "elements/Scheme.h"
#include "foundation/FontData.h"
#include "foundation/Knot.h"
#include "foundation/NumberParse.h"
#include "foundation/Service.h"
#include "foundation/SettingsPlatform.h"
#include "elements/SchemeImages.h"
#include "library/LogSettings.h"
#include "render/SheetCanvas.h"
#include "text/Paragraph.h"
#include "text/Portion.h"
#include "text/RichTextAttributes.h"
#include "text/SchemeTextor.h"
#include "text/TextorInteractive.h"

namespace quillora {

namespace {

// These are the knot and parameter names of the content that MessageAdded builds for the loader.
constexpr StringView CharsName = u"Chars";
constexpr StringView BrName = u"Br";
constexpr StringView ValueName = u"Value";

// The sign colours, drawn when the sign's picture is missing: hint, warning, error.
constexpr TColor SignColors[3] = {0x00C08000, 0x0000A0E0, 0x000000D0};

// Holds one reference to the registered log text attributes until program end. Made after
// the attribute registry (its first use registers), so it is released before the
// registry goes.
class TLogAttributesHolder {
public:
    TLogAttributesHolder()
    {
        // The scratch attributes take the platform's message font name and size when they are
        // given. A missing service, an empty name or a non-positive size keeps the defaults.
        TRichTextAttributes scratch;
        if (const TSettingsPlatform* platform = FindService<TSettingsPlatform>()) {
            const TFontData font = platform->MessageFont();
            if (!font.Name.empty()) scratch.SetFontName(font.Name);
            if (font.Size > 0) scratch.SetSize(font.Size);
        }
        // The registered instance is the shared one, and AddRef keeps it until the holder's
        // destructor releases it.
        held_ = TRichTextAttributes::GetRegistered(scratch);
        held_->AddRef();
    }
    ~TLogAttributesHolder() { held_->Release(); }
    TRichTextAttributes* Get() const { return held_; }

private:
    TRichTextAttributes* held_;
};

// Link attributes of the log: the default ones in blue, underlined, marked as a link.
TTextAttributes* LinkAttributes(TTextAttributes* defaults, const String& link)
{
    // Copies the defaults, then colours, underlines and marks the run as a link. The result is the
    // registered instance equal to these attributes, with the letter plus the data as its
    // hyperlink, for example "E12,40".
    TRichTextAttributes attributes;
    if (defaults) attributes.Assign(*defaults);
    attributes.SetColor(clBlue);
    attributes.SetStyle(static_cast<TFontStyles>(attributes.Style() | fsUnderline));
    attributes.SetIsLink(true);
    attributes.SetHyperlink(link);
    return static_cast<TTextAttributes*>(TAttributes::GetRegistered(attributes));
}

// The link letter of a message part kind; 0 for plain text.
Char LinkLetter(uint8_t kind)
{
    // The letter becomes the first character of a link's hyperlink, and LinkClicked dispatches on
    // it.
    switch (kind) {
    case mpElements: return u'E';
    case mpFileName: return u'F';
    case mpSettings: return u'S';
    case mpParagraphs: return u'P';
    default: return 0;
    }
}

const Char* LinkParamName(uint8_t kind)
{
    // These knot parameters carry each link's data. nullptr means a plain part in MessageAdded,
    // and that GetAttributesForKnot finds no link.
    switch (kind) {
    case mpElements: return u"Elements";
    case mpFileName: return u"FileName";
    case mpSettings: return u"Settings";
    case mpParagraphs: return u"Paragraphs";
    default: return nullptr;
    }
}

} // namespace

TSchemeImages& LogImages()
{
    // The list is made and loaded once, on the first call, and the load result is not acted on.
    // When GetImage gives no picture, TElement_Sign::Paint draws a rectangle instead.
    static TSchemeImages images(TElement_Sign::Size);
    static const bool loaded = images.AddImages(LogImagesResourceName) >= 0;
    (void)loaded;
    return images;
}

TRichTextAttributes* LogTextAttributes()
{
    // The holder is built on the first call.
    static TLogAttributesHolder holder;
    return holder.Get();
}

int LogSignImage(int kind)
{
    // Gives the image index for each message kind: 0 for hints, 1 for warnings, value-required and
    // invalid-value messages, 2 for errors, and -1 (no sign drawn) for any other kind.
    switch (kind) {
    case mkHint: return 0;
    case mkWarning:
    case mkValueRequired:
    case mkInvalidValue: return 1;
    case mkError: return 2;
    default: return -1;
    }
}

bool ParseParagraphRange(StringView text, int& first, int& last)
{
    const size_t dash = text.find(u'-');
    // A dash that is neither first nor last is required: "3-7" gives 3 and 7, while "-7" and "3-"
    // fail.
    if (dash == StringView::npos || dash == 0 || dash + 1 >= text.size()) return false;
    int64_t values[2] = {0, 0};
    const StringView parts[2] = {text.substr(0, dash), text.substr(dash + 1)};
    for (int i = 0; i < 2; ++i)
        for (Char c : parts[i]) {
            // Only digits are allowed, so a second dash ("3-4-5") or a sign fails. Each part is
            // checked against INT32_MAX as it grows, so the int64_t cannot overflow.
            if (c < u'0' || c > u'9') return false;
            values[i] = values[i] * 10 + (c - u'0');
            if (values[i] > INT32_MAX) return false;
        }
    first = int(values[0]);
    last = int(values[1]);
    // "7-3" fails here, even though first and last have already been set.
    return first <= last;
}

bool ParseElementIds(StringView text, std::vector<int32_t>& ids)
{
    ids.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(u',', start);
        const StringView item = text.substr(start, comma == StringView::npos ? StringView::npos : comma - start);
        int32_t id = 0;
        // Items are separated by commas with no spaces around them. "12,40" gives {12, 40}, while
        // "12, 40", "12," and an empty text fail and leave ids empty.
        if (item.empty() || item.front() == u' ' || item.back() == u' ' || !TryParseInt32(item, id)) {
            ids.clear();
            return false;
        }
        ids.push_back(id);
        if (comma == StringView::npos) return true;
        start = comma + 1;
    }
}

int ReportElementMessages(const TScheme& scheme, TElementMessages& messages)
{
    int added = 0;
    for (TElement* element : scheme.Elements()) {
        TElementMessages* own = element ? element->Messages() : nullptr;
        // Only an element that carries a fault kind contributes, but then each of its messages is
        // copied, whatever its kind.
        if (!own || !own->HasKind(FaultMessageKinds)) continue;
        for (int i = 0; i < own->Count(); ++i) {
            const TElementMessage& source = own->GetItems(i);
            auto copy = std::make_unique<TElementMessage>(source.Kind);
            copy->Parts = source.Parts;
            // The count includes only the copies that Add accepted.
            if (messages.Add(std::move(copy))) ++added;
        }
    }
    return added;
}

// ---- TElement_Sign ----

void TElement_Sign::Create()
{
    TVisualElement::Create();
    // voNotCopiedWithText is added to the options, and the bounds become a Size-by-Size square at
    // the current position.
    SetVisualOptions(static_cast<TVisualOptions>(VisualOptions() | voNotCopiedWithText));
    SetBounds(Left(), Top(), Size, Size, 0);
}

void TElement_Sign::SetKind(int kind)
{
    if (kind == kind_) return;
    kind_ = kind;
    Invalidate();
}

void TElement_Sign::Paint(TSheetCanvas& canvas, int paintFlags)
{
    (void)paintFlags;
    const int image = LogSignImage(kind_);
    // A kind without an image, such as information, draws nothing.
    if (image < 0) return;
    if (const TBitmap32* picture = LogImages().GetImage(image)) {
        canvas.DrawBitmap(0, 0, *picture);
        return;
    }
    // Without a picture, a rectangle in SignColors[image] is drawn instead.
    canvas.DrawRectangle({0, 0, Size, Size}, image == 0 ? Size : 2, SignColors[image], SignColors[image]);
}

void TElement_Sign::LoadFromKnot(TSchemeFiler* filer, TKnot* knot)
{
    TVisualElement::LoadFromKnot(filer, knot);
    // A missing Kind reads as 0, which SaveToKnot never writes.
    SetKind(knot->ReadInteger(u"Kind", 0));
}

void TElement_Sign::SaveToKnot(TSchemeFiler* filer, TKnot* knot)
{
    TVisualElement::SaveToKnot(filer, knot);
    if (kind_ != 0) knot->WriteInteger(u"Kind", kind_);
}

// ---- TLogRoot ----

void TLogRoot::Create()
{
    TTextorElement::Create();
    SetOptions(LogRootOptions);
    SetTextOptions(LogRootTextOptions);
    // Hooks the document's message list to this log, and the destructor unhooks it again.
    documentMessages_.OnAdding = [this](TElementMessages&, TElementMessage& m, bool& accept) { MessageAdding(m, accept); };
    documentMessages_.OnAdd = [this](TElementMessages&, TElementMessage& m) { MessageAdded(m); };
    documentMessages_.OnClear = [this](TElementMessages&) { MessagesCleared(); };
}

TLogRoot::~TLogRoot()
{
    // The callbacks are reset before the final Clear, so nothing set on the log or its message
    // list runs on a log being destroyed.
    OnChange = nullptr;
    OnShowElements = nullptr;
    OnOpenFile = nullptr;
    OnShowParagraphs = nullptr;
    documentMessages_.OnAdding = nullptr;
    documentMessages_.OnAdd = nullptr;
    documentMessages_.OnClear = nullptr;
    documentMessages_.Clear();
}

void TLogRoot::GetAcceptedClasses(TElementClassList& list)
{
    // Signs are accepted alongside the text element's own classes, which the Sign knots from
    // MessageAdded need.
    list.push_back(&TElement_Sign::Class());
    TTextorElement::GetAcceptedClasses(list);
}

void TLogRoot::GetPadding(TRect& rect)
{
    TSheetCanvas* canvas = Sheet() ? Sheet()->GetCanvas() : nullptr;
    rect = canvas ? canvas->GetThemePadding(steSheet) : TRect {};
}

TTextAttributes* TLogRoot::GetDefaultTextAttributes() { return LogTextAttributes(); }

TTextAttributes* TLogRoot::GetAttributesForKnot(TKnot* node)
{
    // The first link parameter found, in this order, decides the run. It is marked visited, and
    // its text follows the kind's letter in the hyperlink: Elements="12,40" gives "E12,40".
    for (uint8_t kind : {mpFileName, mpElements, mpSettings, mpParagraphs}) {
        if (TKnotParam* param = node->FindParam(LinkParamName(kind))) {
            param->SetVisited(true);
            return LinkAttributes(GetDefaultTextAttributes(), String(1, LinkLetter(kind)) + param->Text());
        }
    }
    return TTextorElement::GetAttributesForKnot(node);
}

void TLogRoot::ContentChanged()
{
    TTextorElement::ContentChanged();
    // LinkClicked clears this flag before calling a handler and reads it afterwards to see whether
    // the handler changed the text.
    contentChangedFlag_ = true;
}

void TLogRoot::LogChanged()
{
    if (OnChange) OnChange();
}

void TLogRoot::MessageAdding(TElementMessage& message, bool& accept)
{
    // Without settings, each message keeps its accept value. Errors and any kind other than
    // information, hints and warnings are never filtered here.
    if (!settings_) return;
    switch (message.Kind) {
    case mkInformation: accept = settings_->WriteInformation().Value(); break;
    case mkHint: accept = settings_->WriteHints().Value(); break;
    case mkWarning: accept = settings_->WriteWarnings().Value(); break;
    default: break;
    }
}

void TLogRoot::MessageAdded(TElementMessage& message)
{
    TCustomSheet* sheet = Sheet();
    if (sheet) sheet->PlaySheetSound(u"diLogMessageSound");
    TKnot content(ClipboardContentName);
    // A line break comes first unless the log is empty, so each message starts its own paragraph.
    if (!Text().IsEmpty()) content.AddKnot(BrName);
    // A message that is not information starts with a Sign knot of its kind and a space.
    if (message.Kind != mkInformation) {
        content.AddKnot(u"Sign")->WriteInteger(u"Kind", message.Kind);
        content.AddKnot(CharsName)->WriteString(ValueName, u" ");
    }
    for (const TElementMessagePart& part : message.Parts) {
        TKnot* chars = content.AddKnot(CharsName);
        chars->WriteString(ValueName, part.Text);
        // A part with link data gets its parameter (FileName, for instance), which
        // GetAttributesForKnot turns into a link run when the content is loaded.
        if (const Char* name = LinkParamName(part.Kind)) chars->WriteString(name, part.Data);
    }

    if (sheet) sheet->BeginUpdate();
    // The log follows new messages when its caret stands at the end; otherwise the
    // selection stays where it is (locations before the end survive an append).
    const bool focused = Interactive() != nullptr;
    bool caretAtEnd = true;
    TTextorLocationRange held;
    bool heldAtStart = false;
    if (focused) {
        held = Interactive()->GetSelectionLocations(heldAtStart);
        const TTextorLocation end = Text().PositionToLocation(Text().GetEnd());
        // The caret side is the start when heldAtStart is set and the end otherwise. Only that
        // side is compared with the text's last location.
        caretAtEnd = heldAtStart ? (held.StartParagraph == end.ParagraphIndex && held.StartChar == end.CharIndex)
                                 : (held.EndParagraph == end.ParagraphIndex && held.EndChar == end.CharIndex);
    }
    try {
        TSchemeLoader loader(Scheme(), nullptr, &content, 0, smClipboard);
        TTextorRange loaded;
        // Loaded at the end of the text as clipboard content through a scheme loader. Finish
        // completes the load before the selection is set.
        LoadContent(loader, content, Text().GetEnd(), loaded);
        loader.Finish();
        if (focused) {
            if (caretAtEnd) {
                const TTextorLocation end = Text().PositionToLocation(Text().GetEnd());
                // With the caret at the end, the caret moves to the new end, so the log follows
                // the message.
                SetSelection({end.ParagraphIndex, end.CharIndex, end.ParagraphIndex, end.CharIndex});
            } else {
                SetSelection(held, heldAtStart);
            }
        }
    } catch (...) {
        // On failure the sheet update is still closed and OnChange still fires before the error
        // passes on.
        if (sheet) sheet->EndUpdate();
        LogChanged();
        throw;
    }
    if (sheet) sheet->EndUpdate();
    LogChanged();
}

void TLogRoot::MessagesCleared()
{
    contentChangedFlag_ = true;
    // The flag is set so that a link handler which clears the log is seen as having changed the
    // text.
    Text().Clear();
    LogChanged();
}

void TLogRoot::LinkClicked(TPortion* part)
{
    TTextorElement::LinkClicked(part);
    // The flag is cleared after the base call, so only changes made by the handler below count.
    contentChangedFlag_ = false;
    if (!part) return;
    auto* attributes = dynamic_cast<TRichTextAttributes*>(part->GetAttributes());
    if (!attributes || !attributes->IsLink() || attributes->Hyperlink().empty()) return;
    // Kept alive: the handler may clear the log, which frees the run.
    attributes->AddRef();
    const String link = attributes->Hyperlink();
    const String value = link.substr(1);
    // link[0] exists because empty hyperlinks were rejected above, and value is the data after the
    // letter.
    switch (link[0]) {
    case u'E': {
        std::vector<int32_t> ids;
        if (ParseElementIds(value, ids) && OnShowElements) OnShowElements(ids);
        break;
    }
    case u'F':
        if (OnOpenFile) OnOpenFile(value);
        break;
    case u'S':
        // A settings link only beeps.
        Service<TBeeper>().Beep();
        break;
    case u'P': {
        int first = 0, last = 0;
        if (ParseParagraphRange(value, first, last) && OnShowParagraphs) OnShowParagraphs(first, last);
        break;
    }
    default:
        break;
    }
    // The link is recoloured only when the handler left the text untouched and the link is not yet
    // in the visited colour.
    if (!contentChangedFlag_ && attributes->Color() != LogVisitedLinkColor) {
        // Find the run again by its place: the part is still in the text when nothing changed.
        TParagraph* paragraph = part->Paragraph();
        int start = 0;
        // The run's character offset is the sum of the lengths of the runs before it in its
        // paragraph.
        for (TPortion* p = paragraph->FirstPortion(); p && p != part; p = p->Next()) start += p->Length();
        const int index = paragraph->GetIndex();
        TRichTextAttributes visited;
        visited.Assign(*attributes);
        visited.SetColor(LogVisitedLinkColor);
        auto* registered = static_cast<TTextAttributes*>(TAttributes::GetRegistered(visited));
        bool heldAtStart = false;
        TTextorLocationRange held;
        if (Interactive()) held = Interactive()->GetSelectionLocations(heldAtStart);
        TTextorRange range, result;
        // The registered visited attributes are applied over exactly the run, inside a text
        // update. The selection taken before is then set again.
        if (Text().LocationsToRange({index, start, index, start + part->Length()}, range)) {
            TTextorUpdate update(Text());
            Text().ApplyAttributes(range, false, registered, result);
        }
        if (Interactive()) SetSelection(held, heldAtStart);
    }
    // Releases the reference taken by the AddRef above.
    attributes->Release();
}

void RegisterLogClasses()
{
    // Runs only once, and later calls return at once. LogImages is called so the sign pictures
    // load at registration.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterElementClass(TElement_Sign::Class());
    RegisterElementClass(TLogRoot::Class());
    LogImages();
}

} // namespace quillora
