/*
 * Implements an element whose value is a block of bytes, a picture or any other file, together
 * with a type string that is the file extension. The bytes sit in a shared, never-modified memory
 * stream. Every change goes through RestoreData, which swaps the stream, forgets sizes stored by a
 * load, drops the cached preview and resizes. Undoable changes are operations that capture the old
 * type and the old bytes in compressed form. A picture preview is decoded lazily, at most once per
 * value; anything else is shown as a hex dump. External editing writes the bytes to a temporary
 * file owned by the element's ID, and an undoable operation records the file name. Apply reads the
 * file back; Cancel deletes it.
 */
#include "library/DataElement.h"

#include <algorithm>
#include <map>

#include "elements/ClassesGroups.h"
#include "elements/SchemeImages.h"
#include "elements/CustomSheet.h"
#include "elements/EditCommands.h"
#include "elements/Filer.h"
#include "elements/Messages.h"
#include "elements/Operations.h"
#include "elements/Scheme.h"
#include "elements/ValueChecks.h"
#include "foundation/Exceptions.h"
#include "foundation/Files.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/SafeReplace.h"
#include "foundation/Service.h"
#include "foundation/StringIds.h"
#include "foundation/Utils.h"
#include "library/DataElementSettings.h"
#include "library/ExternalEditing.h"
#include "render/Bitmap32.h"

namespace quillora {

namespace {

// The size of a new icon or cursor, and the size that stands in for an unknown one.
constexpr int SystemIconSize = 32;
// The placeholder of an element without a picture.
constexpr int PlaceholderWidth = 60;
constexpr int PlaceholderHeight = 40;
// Fully opaque gray, used to fill placeholder frames.
constexpr uint32_t PlaceholderColor = MakeArgb(0xFF, 160, 160, 164);

std::shared_ptr<const TMemoryStream> EmptyData()
{
    // One shared empty stream stands for "no value" in every element, so HasValue only has to test
    // the size.
    static const auto empty = std::make_shared<const TMemoryStream>();
    return empty;
}

TExternalEditorSettings& EditorGroup(TDataElementSettings& settings, int dataType)
{
    // EMF and WMF share the metafile editor settings. Any type not listed, PNG and JPEG among
    // them, uses the bitmap settings.
    switch (dataType) {
    case dtIco: return settings.ExternalEditorIcons();
    case dtCur: return settings.ExternalEditorCursors();
    case dtEmf:
    case dtWmf: return settings.ExternalEditorMetafiles();
    case dtOther: return settings.ExternalEditorOther();
    default: return settings.ExternalEditorBitmaps();
    }
}

// These are compared with DefaultAction().Value() in EditDefault and ChooseEditor.
constexpr int DefaultActionSystem = 0;
constexpr int DefaultActionCustomEditor = 1;
constexpr int DefaultActionNone = 2;

TFrame PlaceholderFrame()
{
    TFrame frame(PlaceholderWidth, PlaceholderHeight);
    // ConvertFormat encodes this frame when there is no decodable picture, so converting an empty
    // element yields a 60 by 40 gray picture.
    std::fill(frame.Pixels().begin(), frame.Pixels().end(), PlaceholderColor);
    return frame;
}

// Decodes `data` (format by content); false when it is no picture.
bool DecodePicture(const TMemoryStream& data, TFrame& frame)
{
    if (data.Size() == 0) return false;
    // Decoding works on a copy, so the shared const stream is never handed to the loader.
    TMemoryStream copy(data.Bytes());
    TUniversalImage picture;
    try {
        picture.LoadFromStream(copy);
    } catch (const Exception&) {
        return false;
    }
    TFrame* first = picture.FirstFrame();
    // Only the first frame of a multi-frame image is used; a missing or empty first frame counts
    // as no picture.
    if (!first || first->Empty()) return false;
    frame = std::move(*first);
    return true;
}

void FrameToBitmap(const TFrame& frame, TBitmap32& bitmap)
{
    bitmap.SetSize(frame.Width(), frame.Height());
    // Pixels are copied one row at a time, Width() pixels from each row into the matching scan
    // line.
    for (int y = 0; y < frame.Height(); ++y) std::copy_n(frame.Row(y), frame.Width(), bitmap.ScanLine(y));
}

void BitmapToFrame(const TBitmap32& bitmap, TFrame& frame)
{
    frame.SetSize(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) std::copy_n(bitmap.ScanLine(y), bitmap.Width(), frame.Row(y));
}

TMemoryStream Compressed(const TMemoryStream& data)
{
    TMemoryStream compressed;
    CompressStream(data, compressed);
    return compressed;
}

TMemoryStream Inflated(const TMemoryStream& compressed)
{
    TMemoryStream data;
    DecompressStream(compressed, data);
    return data;
}

String LowerCaseText(StringView text)
{
    String result;
    // Case is folded one code point at a time, and CodePointLength steps over whole code points,
    // so "PNG" becomes "png" without splitting surrogate pairs.
    for (size_t i = 0; i < text.size();) {
        size_t length = CodePointLength(text, i);
        AppendCodePoint(result, FoldCase(CodePointAt(text, i)));
        i += length;
    }
    return result;
}

// Keeps the scheme's undo group open for the lifetime of the guard.
class TGroup {
public:
    // A null scheme makes the guard do nothing.
    explicit TGroup(TScheme* scheme) : scheme_(scheme)
    {
        if (scheme_) scheme_->BeginGroup(false);
    }
    ~TGroup()
    {
        // Closing the group in the destructor ends it even when the guarded code throws.
        if (scheme_) scheme_->EndGroup();
    }
    TGroup(const TGroup&) = delete;
    TGroup& operator=(const TGroup&) = delete;

private:
    TScheme* scheme_;
};

} // namespace

// ---- undo units ----

// Captures the element's type and compressed data when first done; undo puts them back.
class TCustomDataChangeOperation : public TElementOperation {
public:
    explicit TCustomDataChangeOperation(TCustomDataElement* element) : TElementOperation(element, false) {}

    void ApplyTo(TElement* element) override
    {
        TElementOperation::ApplyTo(element);
        auto* data = static_cast<TCustomDataElement*>(element);
        // The old state is taken only on the first apply; a redo after an undo reuses what was
        // captured then.
        if (!captured_) {
            oldType_ = data->Type();
            // The old bytes are kept compressed to keep the undo history small; RevertOn inflates
            // them.
            oldData_ = Compressed(data->Data());
            captured_ = true;
        }
        // Runs after the capture, so the capture always sees the data from before the change.
        Change(*data);
    }
    void RevertOn(TElement* element) override
    {
        TElementOperation::RevertOn(element);
        auto* data = static_cast<TCustomDataElement*>(element);
        data->RestoreData(Inflated(oldData_), oldType_);
    }

protected:
    virtual void Change(TCustomDataElement& element) = 0;

private:
    bool captured_ = false;
    String oldType_;
    TMemoryStream oldData_;
};

class TDataNewDataOperation : public TCustomDataChangeOperation {
public:
    // `compressed` empty: the element becomes empty.
    TDataNewDataOperation(TCustomDataElement* element, TMemoryStream compressed, String type)
        : TCustomDataChangeOperation(element), compressed_(std::move(compressed)), type_(std::move(type))
    {
    }

protected:
    void Change(TCustomDataElement& element) override
    {
        // An empty compressed stream also clears the type, so Delete leaves neither value nor
        // type.
        element.RestoreData(Inflated(compressed_), compressed_.Size() ? type_ : String());
    }

private:
    TMemoryStream compressed_;
    String type_;
};

class TDataNewDataFormatOperation : public TCustomDataChangeOperation {
public:
    TDataNewDataFormatOperation(TCustomDataElement* element, int target)
        : TCustomDataChangeOperation(element), target_(target)
    {
    }

protected:
    // ConvertFormat throws for a target it cannot encode, and the element keeps its data.
    void Change(TCustomDataElement& element) override { element.ConvertFormat(target_); }

private:
    int target_;
};

class TDataExternalEditingModeOperation : public TElementOperation {
public:
    TDataExternalEditingModeOperation(TCustomDataElement* element, String name)
        : TElementOperation(element, false), newName_(std::move(name))
    {
    }

    void ApplyTo(TElement* element) override
    {
        TElementOperation::ApplyTo(element);
        auto* data = static_cast<TCustomDataElement*>(element);
        // Unlike the data operations, the previous name is read again on every apply.
        oldName_ = data->ExternalEditingFileName();
        data->SetExternalEditingFileName(newName_);
    }
    void RevertOn(TElement* element) override
    {
        TElementOperation::RevertOn(element);
        static_cast<TCustomDataElement*>(element)->SetExternalEditingFileName(oldName_);
    }

private:
    String newName_;
    String oldName_;
};

// ---- the element ----

TCustomDataElement::~TCustomDataElement()
{
    BeginDestroy();
    // The temporary files registered under this element's ID are released as it is destroyed.
    ExternalEditFiles().RemoveOwner(ID());
}

void TCustomDataElement::Create()
{
    TVisualElement::Create();
    data_ = EmptyData();
    flags_ |= efValue;
    SetVisualOptions(static_cast<TVisualOptions>(VisualOptions() | voPressable | voFocusable | voEditable));
    // Registers the ID as an owner so the element can create and claim temporary files. IDChanged
    // moves that ownership when the ID changes.
    ExternalEditFiles().AddOwner(ID());
}

void TCustomDataElement::IDChanged(int32_t oldID)
{
    TVisualElement::IDChanged(oldID);
    // The old owner entry is removed before the new one is added, so ownership follows the new ID.
    ExternalEditFiles().RemoveOwner(oldID);
    ExternalEditFiles().AddOwner(ID());
}

TDataElementSettings& TCustomDataElement::Settings()
{
    // A registered settings service wins; otherwise one process-wide default instance is used.
    if (TDataElementSettings* provided = FindService<TDataElementSettings>()) return *provided;
    static TDataElementSettings defaults;
    return defaults;
}

// An empty stream means no value: RestoreData and loading both map size 0 to the shared empty
// stream.
bool TCustomDataElement::HasValue() { return data_->Size() != 0; }

void TCustomDataElement::HasValueChanged()
{
    TVisualElement::HasValueChanged();
    ReportFocusedContent();
    ReportFocusedState();
}

void TCustomDataElement::DropPreview()
{
    preview_.reset();
    // Clearing the flag lets the next GetPreview decode again.
    previewTried_ = false;
}

void TCustomDataElement::Changed()
{
    // The preview is dropped before UpdateSize, so the new size is measured from the new data.
    DropPreview();
    TVisualElement::Changed();
    ReportFocusedContent();
    UpdateSize();
}

void TCustomDataElement::RestoreData(const TMemoryStream& data, const String& type)
{
    // The bytes go into a new stream rather than the old one, because the old stream may still be
    // shared through the transfer map.
    data_ = data.Size() ? std::make_shared<const TMemoryStream>(data.Bytes()) : EmptyData();
    type_ = type;
    // Sizes stored by an in-process load belong to the old bytes; zero makes GetImageSize measure
    // the new ones.
    storedWidth_ = storedHeight_ = 0;
    Changed();
    UpdateHasValue();
}

void TCustomDataElement::SetData(const TMemoryStream& data, const String& type) { RestoreData(data, type); }

void TCustomDataElement::SetDataUndoable(const TMemoryStream& data, const String& type)
{
    TMemoryStream compressed;
    {
        TBusyCursor busy;
        // The busy cursor shows only while compressing.
        CompressStream(data, compressed);
    }
    (new TDataNewDataOperation(this, std::move(compressed), type))->Perform();
}

void TCustomDataElement::SetCompressedData(const TMemoryStream& compressed, const String& type)
{
    TMemoryStream data;
    // Decompression is capped at MaxClipboardDataSize.
    DecompressStream(compressed, data, MaxClipboardDataSize);
    RestoreData(data, type);
}

void TCustomDataElement::SetCompressedDataUndoable(const TMemoryStream& compressed, const String& type)
{
    // Checked first, so that damaged data leaves neither a change nor an undo step.
    TMemoryStream check;
    // The inflated copy is discarded. The operation keeps the compressed bytes and inflates them
    // again each time it is applied.
    DecompressStream(compressed, check, MaxClipboardDataSize);
    (new TDataNewDataOperation(this, compressed, type))->Perform();
}

void TCustomDataElement::SetExternalEditingFileName(const String& name)
{
    // Setting the same name does nothing and sends no notifications.
    if (name == externalEditingFileName_) return;
    externalEditingFileName_ = name;
    // An empty name ends external-editing mode.
    SetExternalEditing(!name.empty());
    ReportFocusedState();
    ReportFocusedContent();
}

bool TCustomDataElement::OwnsExternalEditingFile(const String& fileName) const
{
    return ExternalEditFiles().Owns(fileName, ID());
}

// ---- preview and size ----

bool TCustomDataElement::GetPreview()
{
    // Decoding is tried at most once per value. A failed try stays failed until Changed calls
    // DropPreview.
    if (HasValue() && !previewTried_) {
        previewTried_ = true;
        TFrame frame;
        // Data of type dtOther is never decoded, so it always shows as a hex dump.
        if (DataType() != dtOther && DecodePicture(*data_, frame)) {
            naturalWidth_ = frame.Width();
            naturalHeight_ = frame.Height();
            previewScale_ = PreviewScaleFor(naturalWidth_);
            auto full = std::make_unique<TBitmap32>();
            FrameToBitmap(frame, *full);
            // The decoded frame is freed before a reduced bitmap is made, which lowers peak
            // memory.
            frame = TFrame();
            if (previewScale_ == 100) {
                full->SetDrawMode(dmBlend);
                preview_ = std::move(full);
            } else {
                const TPictureSize size = ScaledPreviewSize(naturalWidth_, naturalHeight_, previewScale_);
                auto reduced = std::make_unique<TBitmap32>(size.Width, size.Height);
                // The reduced bitmap starts as opaque white and the full image is blended onto it
                // scaled, so transparent parts show white.
                reduced->Clear(0xFFFFFFFFu);
                full->SetDrawMode(dmBlend);
                reduced->Draw(reduced->BoundsRect(), full->BoundsRect(), *full);
                preview_ = std::move(reduced);
            }
        }
    }
    return preview_ != nullptr;
}

const TBitmap32* TCustomDataElement::Preview() { return GetPreview() ? preview_.get() : nullptr; }

bool TCustomDataElement::GetImageSize(int& width, int& height)
{
    width = height = 0;
    bool real = false;
    // Sizes written by an in-process transfer are used only while the element is in the loaded
    // state, and only when both are positive.
    if (HasState(esLoaded) && storedWidth_ > 0 && storedHeight_ > 0) {
        width = storedWidth_;
        height = storedHeight_;
        real = true;
    } else if (GetPreview()) {
        width = naturalWidth_;
        height = naturalHeight_;
        real = true;
    } else if (HasValue()) {
        TPictureSize size;
        // Without a preview, the size is read from the data's header without decoding.
        if (ReadDataImageSize(DataType(), data_->Data(), data_->Size(), size)) {
            width = size.Width;
            height = size.Height;
            real = true;
        }
    }
    const bool icon = DataType() == dtIco || DataType() == dtCur;
    // Missing sizes fall back to 32 by 32 for icons and cursors and 100 by 100 otherwise.
    // Returning false tells the caller these are defaults.
    if (width <= 0) width = icon ? SystemIconSize : 100;
    if (height <= 0) height = icon ? SystemIconSize : 100;
    return real;
}

void TCustomDataElement::UpdateSize()
{
    // Without a sheet, or while hidden, the bounds stay as they are.
    if (!Sheet() || !IsVisible()) return;
    TSheetCanvas* canvas = Sheet()->GetCanvas();
    int width = PlaceholderWidth, height = PlaceholderHeight;
    if (GetPreview()) {
        width = preview_->Width();
        height = preview_->Height();
    } else if (HasValue()) {
        // A hex dump cannot be measured without a canvas, so the old bounds are kept.
        if (!canvas) return;
        // A hex dump line is as wide as 64 fixed-pitch characters.
        width = canvas->FixedTextWidth(String(64, u'0'));
        const int64_t lines = int64_t(HexDumpLineCount(data_->Size()));
        // The product is taken in 64 bits and capped at INT32_MAX / 2, so huge data cannot
        // overflow the height. For example, 300 million lines of 16 pixels would exceed the cap
        // and get the capped height.
        height = int(std::min<int64_t>(lines * canvas->GetFixedLineHeight(), INT32_MAX / 2));
    }
    TRect padding;
    GetPadding(padding);
    // Left and top are kept; the padding is added on both sides of the content size.
    SetBounds(Left(), Top(), width + padding.Left + padding.Right, height + padding.Top + padding.Bottom);
}

void TCustomDataElement::Paint(TSheetCanvas& canvas, int paintFlags)
{
    TRect padding;
    GetPadding(padding);
    if (GetPreview()) {
        canvas.DrawBitmap(padding.Left, padding.Top, *preview_);
        return;
    }
    if (!HasValue()) return;
    // A line height of at least 1 keeps the division below from dividing by zero.
    const int lineHeight = std::max(1, canvas.GetFixedLineHeight());
    const TRect clip = canvas.GetClipRect();
    const size_t count = HexDumpLineCount(data_->Size());
    // Lines above the clip are skipped. A clip top of 500, top padding of 4 and line height of 16
    // start at line (500 - 4) / 16 = 31.
    int64_t first = std::max<int64_t>(0, (int64_t(clip.Top) - padding.Top) / lineHeight);
    for (size_t line = size_t(first); line < count; ++line) {
        const int64_t y = padding.Top + int64_t(line) * lineHeight;
        // Drawing stops at the first line that starts below the clip.
        if (y >= clip.Bottom) break;
        canvas.DrawFixedText(padding.Left, int(y), clNone, HexDumpLine(data_->Data(), data_->Size(), line));
    }
}

// ---- element operations ----

void TCustomDataElement::CheckValue()
{
    TVisualElement::CheckValue();
    // A type outside the allowed mask is reported as an invalid value.
    if (!(allowedTypes_ & DataTypeBit(DataType())))
        AddElementMessage(GetMessages(), mkInvalidValue, sidInvalidDataType, ID());
    // An element still being edited in another program always reports an invalid value, so checks
    // flag the unfinished edit.
    if (InExternalEditing()) AddElementMessage(GetMessages(), mkInvalidValue, sidExternalEditingMode, ID());
}

void TCustomDataElement::ExternalEditingChanged()
{
    TVisualElement::ExternalEditingChanged();
    // A recheck makes the message from CheckValue appear or vanish as editing starts or ends.
    Recheck();
}

void TCustomDataElement::FocusChanged()
{
    TVisualElement::FocusChanged();
    Invalidate();
}

void TCustomDataElement::GetCaret(bool& visible, TRect& rect)
{
    // No caret is shown; the rectangle is the whole element.
    visible = false;
    rect = GetLocalRect();
}

bool TCustomDataElement::HasThickFocusRect() { return true; }

void TCustomDataElement::BoundsChanged(const TRect& oldRect, int oldDescent)
{
    TVisualElement::BoundsChanged(oldRect, oldDescent);
    // The caret is updated only for a focused element whose size actually changed.
    if (Sheet() && IsFocused() && (oldRect.Width() != Width() || oldRect.Height() != Height()))
        Sheet()->UpdateCaret();
}

void TCustomDataElement::VisibleChanged()
{
    TVisualElement::VisibleChanged();
    UpdateSize();
}

void TCustomDataElement::UpdateLayout(bool attached, bool styleChanged, bool widthChanged, bool heightChanged)
{
    TVisualElement::UpdateLayout(attached, styleChanged, widthChanged, heightChanged);
    if (attached || styleChanged) {
        UpdateSize();
        ReportFocusedContent();
    }
}

bool TCustomDataElement::CanDelete() { return HasValue() && !InExternalEditing() && !IsReadOnly(); }
bool TCustomDataElement::CanCopy() { return HasValue(); }
bool TCustomDataElement::CanPaste() { return TVisualElement::CanPaste() && !InExternalEditing(); }

// Deleting is an undoable change to empty data, which also clears the type.
void TCustomDataElement::Delete() { (new TDataNewDataOperation(this, TMemoryStream(), String()))->Perform(); }

void TCustomDataElement::Copy()
{
    TMemoryStream compressed;
    {
        TBusyCursor busy;
        // The full bytes are compressed for the clipboard, whatever the preview scale.
        CompressStream(*data_, compressed);
    }
    TFrame picture;
    bool hasPicture = false;
    if (GetPreview()) {
        // A preview at 100% is the full decoded picture and is reused. A reduced preview is not,
        // so the data is decoded again at full size.
        if (previewScale_ == 100) {
            BitmapToFrame(*preview_, picture);
            hasPicture = true;
        } else {
            hasPicture = DecodePicture(*data_, picture);
        }
    }
    // Compressed bytes and type are always put; a picture goes along only when one was decoded.
    Service<TDataClipboard>().Put(compressed, type_, hasPicture ? &picture : nullptr);
}

bool TCustomDataElement::Paste() { return PasteData(true); }

bool TCustomDataElement::CanPasteData() { return Service<TDataClipboard>().CanPaste(); }

bool TCustomDataElement::PasteData(bool undoable)
{
    TDataClipboard& clipboard = Service<TDataClipboard>();
    std::vector<uint8_t> typeBlock, dataBlock;
    bool hasData = false;
    // The program's own clipboard blocks take precedence over a plain picture.
    if (clipboard.GetPrivateBlocks(typeBlock, dataBlock, hasData)) {
        const String type = ParseClipboardType(typeBlock.data(), typeBlock.size());
        // A type block without data counts as a paste that changes nothing.
        if (!hasData) return true;
        // Inflated apart first: damaged or oversized data changes nothing.
        TMemoryStream data;
        {
            TBusyCursor busy;
            // Data that fails to inflate makes the paste fail and leaves the element unchanged.
            if (!InflateClipboardData(dataBlock.data(), dataBlock.size(), data)) return false;
        }
        // The undoable path gives the still-compressed block to the operation, which inflates it
        // again. The inflated copy is used directly only without undo.
        if (undoable) {
            (new TDataNewDataOperation(this, TMemoryStream(std::move(dataBlock)), type))->Perform();
        } else {
            RestoreData(data, type);
        }
        return true;
    }
    TMemoryStream picture;
    int dataType = dtOther;
    if (!clipboard.GetPicture(allowedTypes_, picture, dataType)) return false;
    // A bitmap from the clipboard is stored as PNG whenever the element allows PNG.
    if (dataType == dtBmp && (allowedTypes_ & DataTypeBit(dtPng))) {
        TMemoryStream png;
        // The stream is rewound before conversion, so the decoder reads from the start.
        picture.SetPosition(0);
        Service<TPlatformDecoder>().Convert(picture, pePng, png);
        picture = std::move(png);
        dataType = dtPng;
    }
    const String type(DataTypeExtension(dataType));
    if (undoable) SetDataUndoable(picture, type);
    else SetData(picture, type);
    return true;
}

bool TCustomDataElement::TakesFile(const String& fileName)
{
    // A file is taken only if its extension is a known data type and that type is allowed.
    return IsKnownDataFile(fileName) && (allowedTypes_ & DataTypeBit(DataTypeOf(GetExtension(fileName))));
}

bool TCustomDataElement::DropFiles(const std::vector<String>& fileNames)
{
    // Loading is refused while the data is edited in another program (Apply would drop
    // what was loaded) and in a read-only document.
    if (IsReadOnly() || InExternalEditing()) return false;
    // The first file with a known data extension is loaded and the rest are ignored; if none is
    // known, nothing happens and the result is false.
    for (const String& name : fileNames)
        if (IsKnownDataFile(name)) {
            LoadFromFile(name, true);
            return true;
        }
    return false;
}

void TCustomDataElement::GetHint(String& text)
{
    TVisualElement::GetHint(text);
    if (!HasValue()) return;
    // The data line is put below the base hint, on a line of its own.
    if (!text.empty()) text += u"\r\n";
    int width, height;
    if (GetImageSize(width, height)) {
        // The hint reads like "png 640x480", with " 50%" added when the preview is reduced to half
        // size.
        text += type_ + u" " + IntToString(width) + u"x" + IntToString(height);
        if (previewScale_ != 100 && preview_) text += u" " + IntToString(previewScale_) + u"%";
    } else {
        text += type_;
    }
}

void TCustomDataElement::KeyDown(TKeyEvent& event)
{
    // Return runs the default edit and is consumed only if that did something; the base class
    // never sees Return.
    if (event.Key == kcReturn) {
        if (EditDefault()) event.Consume();
        return;
    }
    TVisualElement::KeyDown(event);
}

void TCustomDataElement::KeyPress(TKeyEvent& event)
{
    // The carriage-return character is swallowed, so Return types no text.
    if (event.Ch == u'\r') {
        event.Consume();
        return;
    }
    TVisualElement::KeyPress(event);
}

void TCustomDataElement::DblClick()
{
    // The beep happens only if a beeper service is registered.
    if (!EditDefault())
        if (TBeeper* beeper = FindService<TBeeper>()) beeper->Beep();
}

// ---- persistence ----

namespace {

// The streams that in-process transfers refer to, by number.
std::map<int32_t, std::weak_ptr<const TMemoryStream>>& TransferStreams()
{
    // Weak pointers keep the map from holding streams alive; entries whose streams are gone are
    // removed at the next registration.
    static std::map<int32_t, std::weak_ptr<const TMemoryStream>> streams;
    return streams;
}

int32_t RegisterTransferStream(const std::shared_ptr<const TMemoryStream>& stream)
{
    static int32_t next = 0;
    auto& streams = TransferStreams();
    for (auto it = streams.begin(); it != streams.end();) it = it->second.expired() ? streams.erase(it) : ++it;
    // Numbers start at 1 and skip 0 and negatives after an overflow, because a handle of 0 means
    // "no value" when loading.
    if (++next <= 0) next = 1;
    streams[next] = stream;
    return next;
}

} // namespace

void TCustomDataElement::SaveToKnot(TSchemeFiler* filer, TKnot* knot)
{
    TVisualElement::SaveToKnot(filer, knot);
    if (HasValue()) knot->WriteString(u"Type", type_);
    const bool clipboard = filer && (filer->Mode() == smClipboard || filer->HasOption(soClipboard));
    // An in-process save writes only a handle and the natural size; the bytes stay shared in
    // memory. The natural size is 0 when no preview was decoded, which makes the receiver measure
    // for itself.
    if (filer && filer->HasOption(soInProcess)) {
        if (HasValue()) knot->WriteInteger(u"Value", RegisterTransferStream(data_));
        knot->WriteInteger(u"W", naturalWidth_);
        knot->WriteInteger(u"H", naturalHeight_);
    } else if (HasValue()) {
        TBusyCursor busy;
        if (filer && filer->HasOption(soStreamRefs)) {
            // The stream is written by reference, not copied; WriteStreamRef takes a non-const
            // pointer, so const is cast away.
            knot->WriteStreamRef(u"Value", const_cast<TMemoryStream*>(data_.get()));
        } else {
            knot->WriteStream(u"Value", *data_);
        }
    }
    // A copy on the clipboard is a new element: the temporary file stays with this one.
    if (InExternalEditing() && !clipboard) knot->WriteString(u"ExternalEditingFileName", externalEditingFileName_);
}

void TCustomDataElement::LoadFromKnot(TSchemeFiler* filer, TKnot* knot)
{
    TVisualElement::LoadFromKnot(filer, knot);
    TSchemeLoader* loader = AsLoader(filer);
    TElementMessages* loadMessages = loader ? loader->LoaderMessages() : nullptr;
    bool readError = false;
    if (filer && filer->HasOption(soInProcess)) {
        // A handle of 0 means the element had no value.
        const int32_t handle = knot->ReadInteger(u"Value", 0);
        auto& streams = TransferStreams();
        auto it = streams.find(handle);
        std::shared_ptr<const TMemoryStream> shared = it != streams.end() ? it->second.lock() : nullptr;
        data_ = shared ? shared : EmptyData();
        // A nonzero handle whose stream is unknown or already freed leaves the element empty and
        // raises a read warning.
        readError = handle != 0 && !shared;
        storedWidth_ = knot->ReadInteger(u"W", 0);
        storedHeight_ = knot->ReadInteger(u"H", 0);
    } else {
        TBusyCursor busy;
        auto stream = std::make_shared<TMemoryStream>();
        if (knot->ReadStream(u"Value", *stream)) {
            // A stream read with size 0 is replaced by the shared empty stream, so HasValue stays
            // a plain size test.
            data_ = stream->Size() ? std::shared_ptr<const TMemoryStream>(std::move(stream)) : EmptyData();
        } else {
            data_ = EmptyData();
            readError = true;
        }
    }
    if (readError && loadMessages) AddElementMessage(*loadMessages, mkWarning, sidDataReadError, ID());
    type_ = knot->ReadString(u"Type");
    // The preview is dropped and the element resized before the external-editing name is handled.
    Changed();

    String name = knot->ReadString(u"ExternalEditingFileName");
    const bool clipboard = filer && (filer->Mode() == smClipboard || filer->HasOption(soClipboard));
    if (!name.empty()) {
        // Copies never share the original's temporary file; a stored name is taken only
        // when it is one the program made in its own folder and nobody else holds it.
        const bool accepted = !clipboard && ExternalEditFiles().Claim(name, ID());
        // A refused name warns only outside clipboard loads and exact copies, and only when the
        // loader collects messages.
        if (!accepted && !clipboard && !(filer && filer->IsExactCopy()) && loadMessages)
            AddElementMessage(*loadMessages, mkWarning, sidUntrustedEditingFile, ID(), {name});
        // A refused name is cleared, so the element does not enter editing mode.
        if (!accepted) name.clear();
    }
    // Always called, so a missing or refused name leaves the element out of editing mode.
    SetExternalEditingFileName(name);
    UpdateHasValue();
}

// ---- files ----

void TCustomDataElement::LoadFromFile(const String& fileName, bool undoable)
{
    std::string bytes = ReadWholeFile(fileName); // "File not found: %1" for a missing file
    TMemoryStream data(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    bytes.clear();
    // The string's buffer is freed before the stream is compressed and stored.
    bytes.shrink_to_fit();
    // The type is the lower-cased extension: "Photo.PNG" gives "png".
    const String type = LowerCaseText(GetExtension(fileName));
    if (undoable) SetDataUndoable(data, type);
    else SetData(data, type);
}

void TCustomDataElement::SaveToFile(const String& fileName)
{
    // The bytes are written exactly as stored, with no conversion.
    WriteWholeFile(fileName, std::string_view(reinterpret_cast<const char*>(data_->Data()), data_->Size()));
}

String TDataFileDialogs::FilterText(const std::vector<TFilter>& filters)
{
    String text;
    for (const TFilter& filter : filters) {
        // Filters without masks are skipped.
        if (filter.Masks.empty()) continue;
        // A "|" would end the entry early: no name or mask holds one.
        String name = filter.Name, masks = filter.Masks;
        std::replace(name.begin(), name.end(), u'|', u' ');
        std::replace(masks.begin(), masks.end(), u'|', u';');
        if (!text.empty()) text += u'|';
        // For example, {"Pictures", "*.png;*.gif"} becomes "Pictures (*.png;*.gif)|*.png;*.gif";
        // entries are joined with "|".
        text += (name.empty() ? masks : name + u" (" + masks + u")") + u"|" + masks;
    }
    return text;
}

std::vector<TDataFileDialogs::TFilter> TCustomDataElement::OpenDialogFilters() const
{
    std::vector<TDataFileDialogs::TFilter> named;
    String allMasks;
    // Data type 0 is never offered.
    for (int dt = 1; dt < DataTypeCount; ++dt) {
        if (!(allowedTypes_ & DataTypeBit(dt))) continue;
        const String mask = u"*." + String(DataTypeExtension(dt));
        allMasks += (allMasks.empty() ? u"" : u";") + mask;
        // Types with the same DataTypeName share one filter, their masks joined with ";".
        auto it = std::find_if(named.begin(), named.end(), [dt](auto& f) { return f.Name == DataTypeName(dt); });
        if (it != named.end()) it->Masks += u";" + mask;
        else named.push_back({String(DataTypeName(dt)), mask});
    }
    std::vector<TDataFileDialogs::TFilter> filters;
    const bool picture = (dataOptions_ & doPicture) != 0;
    // Non-picture elements list "All Files" first, pictures list it last. "All Images" appears
    // only when there is more than one named filter.
    if (!picture) filters.push_back({u"All Files", u"*.*"});
    if (named.size() > 1) filters.push_back({u"All Images", allMasks});
    filters.insert(filters.end(), named.begin(), named.end());
    if (picture) filters.push_back({u"All Files", u"*.*"});
    return filters;
}

void TCustomDataElement::LoadFromFileDialog()
{
    TDataFileDialogs* dialogs = FindService<TDataFileDialogs>();
    if (!dialogs) return;
    String fileName;
    if (!dialogs->Open(OpenDialogFilters(), (dataOptions_ & doPicture) == 0, fileName)) return;
    TBusyCursor busy;
    LoadFromFile(fileName, true);
}

void TCustomDataElement::SaveToFileDialog()
{
    TDataFileDialogs* dialogs = FindService<TDataFileDialogs>();
    if (!dialogs) return;
    std::vector<TDataFileDialogs::TFilter> filters;
    const int dt = DataType();
    // The element's own type gives the only filter. For dtOther the type string is also the
    // filter's name; an empty type gives no filter.
    if (dt != dtOther) filters.push_back({String(DataTypeName(dt)), u"*." + type_});
    else if (!type_.empty()) filters.push_back({type_, u"*." + type_});
    String fileName;
    if (dialogs->Save(filters, type_, fileName)) SaveToFile(fileName);
}

// ---- format ----

void TCustomDataElement::SetFormat(int dataType)
{
    // For targets in this set, the warning is shown only when there is a value and the target
    // differs from the current type. The conversion runs after the message box either way.
    const bool lossy = (dataType >= 2 && dataType <= 10) || dataType == 12 || dataType == 13;
    if (HasValue() && lossy && dataType != DataType()) ShowMessageBox(LoadString(sidFormatLossWarning));
    (new TDataNewDataFormatOperation(this, dataType))->Perform();
}

void TCustomDataElement::ConvertFormat(int target)
{
    TBusyCursor busy;
    TFrame source;
    // Without a value, or with undecodable data, the placeholder frame is converted.
    if (!(HasValue() && DecodePicture(*data_, source))) source = PlaceholderFrame();
    const int current = DataType();
    // Icons, cursors and TGA pictures are flattened onto white by their alpha, rounding to
    // nearest. With a = 128 and c = 0, (0 + 255 * 127 + 127) / 255 = 127. With a = 255, c is kept;
    // with a = 0, the result is 255, white.
    if (HasValue() && (current == dtIco || current == dtCur || current == dtTga))
        for (uint32_t& pixel : source.Pixels()) {
            const uint32_t a = pixel >> 24;
            auto mix = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            pixel = 0xFF000000u | (mix((pixel >> 16) & 0xFF) << 16) | (mix((pixel >> 8) & 0xFF) << 8) |
                    mix(pixel & 0xFF);
        }
    TMemoryStream result;
    switch (target) {
    case dtIco:
    // Icons and cursors are always made at 32 pixels.
    case dtCur: result = MakeIconFile(source, SystemIconSize, target == dtCur); break;
    case dtBmp: Service<TPlatformDecoder>().Encode(source, peBmp, result); break;
    case dtJpeg:
    case dtJpg:
    case dtJpe:
    case dtJfif: Service<TPlatformDecoder>().Encode(source, peJpeg, result); break;
    case dtGif: Service<TPlatformDecoder>().Encode(source, peGif, result); break;
    case dtPng: Service<TPlatformDecoder>().Encode(source, pePng, result); break;
    case dtTif:
    case dtTiff: Service<TPlatformDecoder>().Encode(source, peTiff, result); break;
    // Any other target throws before RestoreData, so the element is unchanged.
    default: throw Exception(u"Cannot convert the data to this format");
    }
    RestoreData(result, String(DataTypeExtension(target)));
}

// ---- external editing ----

TExternalEditorSettings* TCustomDataElement::DecidingEditorSettings()
{
    // An element with a value is judged by its own type. An empty element that allows PNG uses the
    // bitmap settings, since editing first turns it into PNG. Any other empty element gets null,
    // and EditDefault falls back to the file dialog.
    if (HasValue()) return &EditorGroup(Settings(), DataType());
    if (allowedTypes_ & DataTypeBit(dtPng)) return &Settings().ExternalEditorBitmaps();
    return nullptr;
}

bool TCustomDataElement::EditDefault()
{
    if (IsReadOnly()) return false;
    TExternalEditorSettings* group = DecidingEditorSettings();
    if (!group) {
        LoadFromFileDialog();
        return true;
    }
    // With the default action set to "none", false is returned. The palette's Edit command then
    // asks for a program, and a double click beeps.
    if (group->DefaultAction().Value() == DefaultActionNone) return false;
    // A type that may not be opened says so rather than doing nothing.
    StartExternalEditing({}, false);
    return true;
}

TExternalEditor TCustomDataElement::ChooseEditor(const String& program, bool openWithDialog, int dataType,
                                                 String& path)
{
    path = program;
    // Precedence is the open-with dialog, then an explicit program, then the custom editor when
    // the settings choose it, else the program associated with the file type.
    if (openWithDialog) return eeOpenWithDialog;
    if (!program.empty()) return eeProgram;
    TExternalEditorSettings& group = EditorGroup(Settings(), dataType);
    if (group.DefaultAction().Value() != DefaultActionCustomEditor) return eeAssociated;
    path = group.CustomEditor().Value();
    return eeCustomEditor;
}

void TCustomDataElement::StartExternalEditing(const String& program, bool openWithDialog)
{
    // The guard makes the format change and the editing-mode operation one undo step.
    TGroup group(Scheme());
    // An empty element first becomes the PNG placeholder picture, so there is a file to open.
    if (!HasValue()) SetFormat(dtPng);
    if (InExternalEditing()) {
        // A file of this element's that is gone (an undone Apply or Cancel deleted it)
        // is written again before it is opened.
        ExternalEditFiles().WriteAgainIfGone(externalEditingFileName_, *data_, ID());
        Launch(externalEditingFileName_, program, openWithDialog);
        return;
    }
    const String extension = TemporaryFileExtension(type_);
    // Refused before any file is written: only the types of the one list are opened.
    CheckOpenableType(extension);
    // The file is created under this element's ID, which ties it to the element in
    // ExternalEditFiles.
    const String fileName = ExternalEditFiles().Create(extension, *data_, ID());
    try {
        Launch(fileName, program, openWithDialog);
    } catch (...) {
        RemoveFile(fileName);
        throw;
    }
    (new TDataExternalEditingModeOperation(this, fileName))->Perform();
}

void TCustomDataElement::Launch(const String& fileName, const String& program, bool openWithDialog)
{
    String path;
    const TExternalEditor editor = ChooseEditor(program, openWithDialog, DataTypeOf(GetExtension(fileName)), path);
    LaunchExternalEditor(fileName, editor, path);
}

void TCustomDataElement::ApplyExternalEditing()
{
    if (!InExternalEditing()) return;
    const String fileName = externalEditingFileName_;
    std::string bytes;
    String error;
    for (;;) {
        // Read while nobody may write it: a program that still writes it is waited for.
        const TReadBack result = ExternalEditFiles().Read(fileName, ID(), bytes, error);
        if (result == TReadBack::Ok) break;
        if (result == TReadBack::InUse) {
            // Retry reads again; Cancel returns with the element still in editing mode.
            if (ShowMessageBox(FormatString(sidEditingFileInUse, {fileName}), {}, mbRetryCancel | mbIconWarning) ==
                idRetry)
                continue;
            return;
        }
        if (result == TReadBack::Missing) throw Exception(FormatString(sidEditingFileMissing, {fileName}));
        throw Exception(error);
    }
    // The data change, the file removal and the end of editing mode form one undo step.
    TGroup group(Scheme());
    TMemoryStream data(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    bytes.clear();
    // The new type is taken from the temporary file's extension, lower-cased.
    SetDataUndoable(data, LowerCaseText(GetExtension(fileName)));
    // The file is removed only after its bytes have been taken.
    ExternalEditFiles().Remove(fileName, ID());
    (new TDataExternalEditingModeOperation(this, String()))->Perform();
}

void TCustomDataElement::CancelExternalEditing()
{
    if (!InExternalEditing()) return;
    const String fileName = externalEditingFileName_;
    // What the other program made is not dropped without the user's word.
    if (ExternalEditFiles().Changed(fileName, ID(), *data_) &&
        ShowMessageBox(FormatString(sidDiscardExternalChanges, {fileName}), {},
                       mbYesNo | mbIconQuestion | mbDefButton2) != idYes)
        return;
    TGroup group(Scheme());
    ExternalEditFiles().Remove(fileName, ID());
    (new TDataExternalEditingModeOperation(this, String()))->Perform();
}

void TCustomDataElement::GetEditSubItems(std::vector<String>& captions, std::vector<String>& values)
{
    String extension = type_;
    // An empty element that allows PNG lists the programs for PNG, since editing turns it into
    // PNG.
    if (extension.empty() && (allowedTypes_ & DataTypeBit(dtPng))) extension = u"png";
    if (!extension.empty() && IsOpenableDataType(extension)) {
        std::vector<String> paths, names;
        int defaultIndex = -1;
        if (TOpenWithPrograms* programs = FindService<TOpenWithPrograms>())
            programs->Build(extension, {u"edit", u"open", u"view"}, paths, names, defaultIndex);
        // Pairs are taken only while both lists have entries.
        for (size_t i = 0; i < paths.size() && i < names.size(); ++i) {
            captions.push_back(names[i]);
            values.push_back(paths[i]);
        }
        if (!paths.empty()) {
            // A "-" caption with an empty value separates the programs from "Open with".
            captions.push_back(u"-");
            values.push_back({});
        }
    }
    // "Open with" is always the last entry, with an empty value.
    captions.push_back(LoadString(sidOpenWith));
    values.push_back({});
}

// ---- palette ----

namespace {

// Palette strings without a name in the string table.
constexpr int sidDataEditGroup = 2780;
constexpr int sidDataEditCaption = 2781;
constexpr int sidDataEditHint = 2782;
constexpr int sidDataApplyCaption = 2784;
constexpr int sidDataApplyHint = 2785;
constexpr int sidDataCancelCaption = 2786;
constexpr int sidDataCancelHint = 2787;
constexpr int sidDataFormatGroup = 2788;
constexpr int sidDataLoadCaption = 2801;
constexpr int sidDataLoadHint = 2802;
constexpr int sidDataSaveCaption = 2803;
constexpr int sidDataSaveHint = 2804;

// Filled by InitializeDataElements and null before that; CommandOf finds a command by comparing
// these pointers.
TPaletteItem* dataPaletteItems[dpcCount] = {};

// The format command's type and the current type are the same format (JPEG has four).
bool SameFormat(int a, int b)
{
    // JPEG's four types are folded into dtJpeg and dtTiff into dtTif, so a "jpg" value checks the
    // JPEG item. This relies on dtJpeg through dtJfif being consecutive.
    auto family = [](int t) { return (t >= dtJpeg && t <= dtJfif) ? dtJpeg : (t == dtTiff ? dtTif : t); };
    return family(a) == family(b);
}

const TDataPaletteCommand* CommandOf(TPaletteItem* item)
{
    if (!item) return nullptr;
    // A linear search over the command table, matching by registered item pointer.
    for (const TDataPaletteCommand& command : DataPaletteCommands())
        if (dataPaletteItems[command.Kind] == item) return &command;
    return nullptr;
}

} // namespace

const std::vector<TDataPaletteCommand>& DataPaletteCommands()
{
    constexpr uint16_t format = pifLargeButton | pifRadio | pifDisabledReadOnly;
    constexpr uint16_t command = pifLargeButton | pifDisabledReadOnly | 0x0002;
    auto picture = [](int index) { return TPaletteImage{DataLargeImagesResourceName, index}; };
    // Only the format commands carry a data type. The rest carry 0, which GetPaletteItems and
    // GetPaletteItemState use to treat them as plain commands.
    static const std::vector<TDataPaletteCommand> commands = {
        {dpcEdit,
         {sidDataEditGroup, sidDataEditCaption, sidDataEditHint, 100, pifSplit | pifMenuOnly | command | 0x0010, {},
          picture(0)},
         0},
        {dpcApply, {sidDataEditGroup, sidDataApplyCaption, sidDataApplyHint, 60, command, {}, picture(1)}, 0},
        {dpcCancel, {sidDataEditGroup, sidDataCancelCaption, sidDataCancelHint, 30, command, {}, picture(2)}, 0},
        {dpcPng, {sidDataFormatGroup, 2792, 2795, 90, format, {}, picture(3)}, dtPng},
        {dpcJpeg, {sidDataFormatGroup, 2794, 2796, 85, format, {}, picture(3)}, dtJpeg},
        {dpcGif, {sidDataFormatGroup, 2793, 2797, 82, format, {}, picture(3)}, dtGif},
        {dpcBmp, {sidDataFormatGroup, 2789, 2798, 80, format, {}, picture(3)}, dtBmp},
        {dpcIco, {sidDataFormatGroup, 2790, 2799, 70, format, {}, picture(3)}, dtIco},
        {dpcCur, {sidDataFormatGroup, 2791, 2800, 60, format, {}, picture(3)}, dtCur},
        {dpcLoadFromFile, {pgActions, sidDataLoadCaption, sidDataLoadHint, 40, command | 0x0010, {}, picture(4)}, 0},
        {dpcSaveToFile, {pgActions, sidDataSaveCaption, sidDataSaveHint, 30, pifLargeButton | 0x0012, {}, picture(5)},
         0},
    };
    return commands;
}

void SetDataPaletteItem(TDataPaletteCommandKind kind, TPaletteItem* item)
{
    // Kinds out of range are ignored.
    if (kind < dpcCount) dataPaletteItems[kind] = item;
}

TPaletteItem* GetDataPaletteItem(TDataPaletteCommandKind kind) { return kind < dpcCount ? dataPaletteItems[kind] : nullptr; }

void TDataEditPaletteItem::UpdateSubItems(TCustomDataElement& element)
{
    std::vector<String> captions, values;
    element.GetEditSubItems(captions, values);
    SubItems.clear();
    for (size_t i = 0; i < captions.size() && i < values.size(); ++i) {
        // Separators are dropped, and an empty value becomes OpenWithDialogValue, so that entry
        // opens the dialog.
        if (captions[i] == u"-") continue;
        SubItems.push_back({captions[i], values[i].empty() ? String(OpenWithDialogValue) : values[i]});
    }
}

void TCustomDataElement::GetPaletteItems(TPaletteItemList& list)
{
    TVisualElement::GetPaletteItems(list);
    for (const TDataPaletteCommand& command : DataPaletteCommands()) {
        TPaletteItem* item = dataPaletteItems[command.Kind];
        if (!item) continue;
        // Only the formats the element allows are offered.
        if (command.DataType && !(allowedTypes_ & DataTypeBit(command.DataType))) continue;
        // The Edit item's sub-items are rebuilt whenever the list is built, because they depend on
        // this element's type.
        if (auto* edit = dynamic_cast<TDataEditPaletteItem*>(item)) edit->UpdateSubItems(*this);
        list.push_back(item);
    }
}

void TCustomDataElement::GetPaletteItemState(TPaletteItem* item, TPaletteItemState& state)
{
    const TDataPaletteCommand* command = CommandOf(item);
    if (!command) {
        TVisualElement::GetPaletteItemState(item, state);
        return;
    }
    const bool editing = InExternalEditing();
    switch (command->Kind) {
    case dpcEdit: state.Enabled = !IsReadOnly(); break;
    case dpcApply:
    case dpcCancel: state.Enabled = editing; break;
    case dpcLoadFromFile: state.Enabled = !editing && !IsReadOnly(); break;
    case dpcSaveToFile: state.Enabled = HasValue(); break;
    default:
        state.Enabled = !editing && !IsReadOnly();
        // A format item is checked when the current type is in the same family.
        state.Checked = HasValue() && SameFormat(command->DataType, DataType());
        break;
    }
}

bool TCustomDataElement::ExecutePaletteItem(TVisualElement* target, TPaletteItem* item, bool checked)
{
    const TDataPaletteCommand* command = CommandOf(item);
    if (!command) return TVisualElement::ExecutePaletteItem(target, item, checked);
    TPaletteItemState state;
    // The state is recomputed, so a disabled command does nothing even when executed directly.
    GetPaletteItemState(item, state);
    if (!state.Enabled) return false;
    switch (command->Kind) {
    case dpcEdit:
        // Without a default editor the user picks the program.
        if (!EditDefault()) StartExternalEditing({}, true);
        break;
    case dpcApply: ApplyExternalEditing(); break;
    case dpcCancel: CancelExternalEditing(); break;
    case dpcLoadFromFile: LoadFromFileDialog(); break;
    case dpcSaveToFile: SaveToFileDialog(); break;
    default:
        // Choosing the format the element already has does nothing; any other format is converted.
        if (!(HasValue() && SameFormat(command->DataType, DataType()))) SetFormat(command->DataType);
        break;
    }
    return true;
}

bool TCustomDataElement::ExecutePaletteSubItem(TVisualElement* target, TPaletteItem* item, const String& value)
{
    const TDataPaletteCommand* command = CommandOf(item);
    if (!command || command->Kind != dpcEdit) return TVisualElement::ExecutePaletteSubItem(target, item, value);
    if (IsReadOnly()) return false;
    if (value == TDataEditPaletteItem::OpenWithDialogValue) {
        StartExternalEditing({}, true);
        return true;
    }
    // Only a program the list offers for the element's type is run.
    std::vector<String> captions, values;
    // The list is rebuilt here from the element's current type, so the value is checked against
    // what is offered now.
    GetEditSubItems(captions, values);
    if (std::find(values.begin(), values.end(), value) == values.end()) return false;
    StartExternalEditing(value, false);
    return true;
}

// ---- the image element ----

void TElement_Image::Create()
{
    TCustomDataElement::Create();
    SetVisualOptions(static_cast<TVisualOptions>(VisualOptions() | voCanDisable));
    // doPicture puts "All Files" last in the open dialog.
    dataOptions_ = doPicture;
}

void TElement_Image::Paint(TSheetCanvas& canvas, int paintFlags)
{
    // An empty image shows a dotted frame; the base Paint then draws nothing more for it.
    if (!HasValue()) canvas.DrawThemeFrame(steFrameDot, GetLocalRect());
    TCustomDataElement::Paint(canvas, paintFlags);
}

void InitializeDataElements()
{
    static bool initialized = false;
    if (initialized) return;
    initialized = true;
    SchemeLargeImages().AddImages(DataLargeImagesResourceName);
    SchemeSmallImages().AddImages(DataSmallImagesResourceName);
    RegisterElementClass(TElement_Image::Class());
    // Images may be placed inside comment content.
    AddClass(ClassesGroups().GetGroups(cgCommentContent), &TElement_Image::Class());

    RegisterPaletteEntry({pgInsert, sidImage, sidImageHint, 100, pifLargeButton, {},
                          {DataLargeImagesResourceName, 7}, &TElement_Image::Class()});
    RegisterPaletteGroup(sidDataEditGroup, 1500);
    RegisterPaletteGroup(sidDataFormatGroup, 100);
    // The Edit command is registered as a TDataEditPaletteItem so it can carry sub-items. Each
    // registered item is stored by kind for CommandOf and GetPaletteItems.
    for (const TDataPaletteCommand& command : DataPaletteCommands())
        dataPaletteItems[command.Kind] = command.Kind == dpcEdit
                                             ? RegisterPaletteEntry<TDataEditPaletteItem>(command.Entry)
                                             : RegisterPaletteEntry(command.Entry);
}

} // namespace quillora
