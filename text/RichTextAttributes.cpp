/*
 * Holds a text run's font (face, size, style, character set, pitch) and its text and background
 * colours, and registers them as a class with the plain text attributes class as its base. Each
 * setter checks that the instance is writable and wraps the change in Changing and Changed.
 * Setters that affect the font also call FontChanged, which drops the cached font and resets the
 * metrics to their unknown markers. Font and the metric getters realise the font on demand through
 * the device-context manager service, and realise it again when that manager's generation has
 * moved on. Measuring and drawing use that realised font.
 */
#include "text/RichTextAttributes.h"

#include <functional>

#include "foundation/Service.h"
#include "render/DeviceContextManager.h"
#include "render/SheetCanvas.h"

namespace quillora {

namespace {
// Factory kept in the class record, so the class can make a fresh default instance without naming
// the type.
TAttributes* NewRichTextAttributes() { return new TRichTextAttributes(); }
} // namespace

const TAttributesClass& TRichTextAttributes::Class()
{
    // Function-local static, so the class record is built once, on the first call.
    static const TAttributesClass cls{"TRichTextAttributes", &TTextAttributes::Class(), &NewRichTextAttributes};
    return cls;
}

TRichTextAttributes::TRichTextAttributes() { SetDefaults(); }

TRichTextAttributes::~TRichTextAttributes() = default;

// Shared by the constructor and Create so both start from the same values; fontName_ has no
// in-class initialiser, so this is where it first gets one.
void TRichTextAttributes::SetDefaults()
{
    backColor_ = clNone;
    fontName_ = u"Tahoma";
    charset_ = DefaultCharset;
    color_ = clWindowText;
    pitch_ = fpDefault;
    size_ = 8;
    style_ = 0;
}

void TRichTextAttributes::Create()
{
    TTextAttributes::Create();
    // Defaults go on after the base Create, and FontChanged then drops any font realised for the
    // earlier values.
    SetDefaults();
    FontChanged();
}

// Colours do not feed the realised font, so neither colour setter calls FontChanged.
void TRichTextAttributes::SetBackColor(TColor value)
{
    CheckWritable();
    Changing();
    backColor_ = value;
    Changed();
}

void TRichTextAttributes::SetColor(TColor value)
{
    CheckWritable();
    Changing();
    color_ = value;
    Changed();
}

void TRichTextAttributes::SetFontName(const String& value)
{
    CheckWritable();
    Changing();
    // An unchanged face leaves the realised font and its metrics in place.
    if (value == fontName_) return;
    fontName_ = value;
    FontChanged();
    Changed();
}

void TRichTextAttributes::SetSize(int value)
{
    CheckWritable();
    Changing();
    if (value == size_) return;
    size_ = value;
    FontChanged();
    Changed();
}

void TRichTextAttributes::SetStyle(TFontStyles value)
{
    CheckWritable();
    Changing();
    if (value == style_) return;
    style_ = value;
    FontChanged();
    Changed();
}

void TRichTextAttributes::SetCharset(TFontCharset value)
{
    CheckWritable();
    Changing();
    if (value == charset_) return;
    charset_ = value;
    FontChanged();
    Changed();
}

void TRichTextAttributes::SetPitch(TFontPitch value)
{
    CheckWritable();
    Changing();
    if (value == pitch_) return;
    pitch_ = value;
    FontChanged();
    Changed();
}

// These markers are what the getters test: a null font, a tab width of 0, and an ascent and
// descent of -1.
void TRichTextAttributes::FontChanged()
{
    font_.reset();
    tabWidth_ = 0;
    ascent_ = -1;
    descent_ = -1;
}

bool TRichTextAttributes::Stale() const
{
    // With no manager registered, FindService yields null and a realised font is never considered
    // stale.
    const TDeviceContextManager* fonts = FindService<TDeviceContextManager>();
    return fonts && fonts->Generation() != fontGeneration_;
}

void TRichTextAttributes::Realise() const
{
    // Service, unlike FindService in Stale, is used here, so realising needs a registered manager.
    TDeviceContextManager& fonts = Service<TDeviceContextManager>();
    std::unique_ptr<TFont> font = fonts.CreateFont(fontName_, size_, 0, 0, pitch_, charset_, style_);
    // The generation is recorded with the font, so Stale can later tell that the manager moved on,
    // for example from 3 to 4.
    fontGeneration_ = fonts.Generation();
    ascent_ = font->Ascent();
    descent_ = font->Descent();
    tabWidth_ = font->TabWidth();
    font_ = std::move(font);
}

const TFont& TRichTextAttributes::Font() const
{
    if (!font_ || Stale()) Realise();
    return *font_;
}

void TRichTextAttributes::Assign(const TAttributes& source)
{
    TTextAttributes::Assign(source);
    if (const auto* s = dynamic_cast<const TRichTextAttributes*>(&source)) {
        backColor_ = s->backColor_;
        fontName_ = s->fontName_;
        charset_ = s->charset_;
        color_ = s->color_;
        pitch_ = s->pitch_;
        size_ = s->size_;
        style_ = s->style_;
        // The copied generation stays with the copied metrics, so GetAscent answers from the copy
        // without realising until the manager's generation changes.
        font_.reset();
        ascent_ = s->ascent_;
        descent_ = s->descent_;
        tabWidth_ = s->tabWidth_;
        fontGeneration_ = s->fontGeneration_;
    }
}

bool TRichTextAttributes::IsEqual(const TAttributes& other) const
{
    if (!TTextAttributes::IsEqual(other)) return false;
    const auto& o = static_cast<const TRichTextAttributes&>(other);
    // Only the declared fields are compared; the realised font and cached metrics are not, so a
    // realised and an unrealised copy compare equal.
    return backColor_ == o.backColor_ && fontName_ == o.fontName_ && charset_ == o.charset_ && color_ == o.color_ &&
           pitch_ == o.pitch_ && size_ == o.size_ && style_ == o.style_;
}

size_t TRichTextAttributes::HashValue() const
{
    // Hashes exactly the fields IsEqual compares, so equal instances hash alike.
    size_t seed = TTextAttributes::HashValue();
    HashCombine(seed, backColor_);
    HashCombine(seed, std::hash<String>()(fontName_));
    HashCombine(seed, charset_);
    HashCombine(seed, color_);
    HashCombine(seed, pitch_);
    // Size goes through unsigned first, so a size of -1 hashes as 4294967295 on a 32-bit unsigned
    // rather than as a sign-extended value.
    HashCombine(seed, static_cast<size_t>(static_cast<unsigned>(size_)));
    HashCombine(seed, style_);
    return seed;
}

int TRichTextAttributes::GetAscent() const
{
    if (ascent_ == -1 || Stale()) Realise();
    return ascent_;
}

int TRichTextAttributes::GetDescent() const
{
    if (descent_ == -1 || Stale()) Realise();
    return descent_;
}

int TRichTextAttributes::GetTabWidth() const
{
    // Zero is both the unknown marker and a possible real tab width, so it only triggers realising
    // while no font is held.
    if ((tabWidth_ == 0 && !font_) || Stale()) Realise();
    return tabWidth_;
}

int TRichTextAttributes::GetTextWidth(const Char* chars, int count) const
{
    // Non-positive counts return 0 without realising the font.
    if (count <= 0) return 0;
    return Font().TextWidth(chars, count);
}

void TRichTextAttributes::DrawBackground(TSheetCanvas& canvas, TTextPaintState state, TTextDrawFlags flags,
                                         const TRect& rect, const TRect& rowRect) const
{
    // clNone paints nothing here, leaving whatever the row already shows.
    if (backColor_ != clNone) canvas.DrawRect(rect, clNone, backColor_);
}

void TRichTextAttributes::DrawBlank(TSheetCanvas& canvas, TTextPaintState state, TTextDrawFlags flags, int width, int x,
                                    const TRect& rowRect) const
{
    // The blank spans the whole row height, from rowRect.Top to rowRect.Bottom.
    const TRect rect{x, rowRect.Top, x + width, rowRect.Bottom};
    DrawBackground(canvas, state, flags, rect, rowRect);
    // The selection fill goes over the background; its last argument is true unless tdfInactive is
    // set.
    if (flags & tdfSelected) canvas.FillSelection(rect, (flags & tdfInactive) == 0);
}

int TRichTextAttributes::DrawText(TSheetCanvas& canvas, TTextPaintState state, TTextDrawFlags flags, int count,
                                  const Char* chars, int baseline, int x, const TRect& rowRect) const
{
    if (count <= 0) return 0;
    const TFont& font = Font();
    const int width = font.TextWidth(chars, count);
    const TRect rect{x, rowRect.Top, x + width, rowRect.Bottom};
    DrawBackground(canvas, state, flags, rect, rowRect);
    // The font draws from its top, so the top is found from the baseline: with baseline 20 and
    // ascent 13 the text starts at y 7.
    canvas.DrawFontText(font, x, baseline - font.Ascent(), color_, chars, count);
    if (flags & tdfSelected) canvas.FillSelection(rect, (flags & tdfInactive) == 0);
    // The measured width is returned so the caller can advance x to the next run.
    return width;
}

} // namespace quillora
