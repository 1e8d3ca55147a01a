/*
 * Gives the comment, the logic frame and the signs their behavior, and registers them once. The
 * logic frame makes its parts in CreateContent: an expand button, a caption and a content
 * container. The button is given the content as what it controls. BuildTitle then lays out the
 * title line, and the content only while the frame is expanded. The frame draws its own border in
 * Paint and passes focus and left presses on to the content. Each sign takes its picture from the
 * shared strip by its offset. InitializeCommonElements fills the class groups, registers the
 * classes and adds the palette entries.
 */
#include "library/CommonElements.h"

#include <algorithm>

#include "elements/ClassesGroups.h"
#include "elements/CustomSheet.h"
#include "elements/Palette.h"
#include "elements/SchemeImages.h"
#include "foundation/Localization.h"
#include "foundation/StringIds.h"
#include "render/SheetCanvas.h"

namespace quillora {

// Stays -1 until InitializeCommonElements allocates the group at its first call.
int SignsClassesGroup = -1;

// ---- comment ----

void TElement_Comment::Create()
{
    TCustomCommentElement::Create();
    // Comments may be disabled, unlike the signs, whose Create clears the same option.
    SetVisualOptions(static_cast<TVisualOptions>(VisualOptions() | voCanDisable));
    options_ |= teoMaxWidth720 | teoEmptyMinWidth;
}

// ---- logic frame ----

void TLogicFrameCaptionField::Create()
{
    TCustomCommentElement::Create();
    options_ |= teoMaxWidth480 | teoEmptyMinWidth;
}

void TLogicFrameCaptionField::GetHint(String& text) { text = LoadString(sidLogicFrameCaptionHint); }

void TLogicFrameContentContainer::Create()
{
    // The base container is created first, so the option added below goes on top of its options.
    TTitledTextContainer::Create();
    options_ |= teoDelegate;
}

void TElement_LogicFrame::Create() { TTitledElementWithContent::Create(); }

TVisualElement* TElement_LogicFrame::CreateContent()
{
    // The parts in the order they are stored: the button, the caption, the content.
    TExpandButton* button = CreateExpandButton(true);
    button->SetLogicFrameStyle(true);
    caption_ = NewVisualPart<TLogicFrameCaptionField>(this, nullptr, this);
    auto* content = NewVisualPart<TLogicFrameContentContainer>(this, nullptr, this);
    // Linking the content to the button makes the content the part the expand button controls,
    // which IsExpanded decisions below depend on.
    button->AddControlled(content);
    return content;
}

void TElement_LogicFrame::BuildTitle(TTitleWriter& writer)
{
    // Layout order is a small gap, the button, then the centred caption. The content goes on its
    // own line below only while the frame is expanded.
    writer.AddSpace(2);
    if (TExpandButton* button = ExpandButton()) writer.AddElement(button);
    writer.AddCaption(caption_, taCentre);
    if (!IsExpanded()) return;
    writer.AddSpace(8);
    writer.EndLine();
    writer.AddContainer(GetContent());
}

void TElement_LogicFrame::GetPadding(TRect& rect)
{
    // A collapsed frame has no padding, so only the title line takes room.
    if (!IsExpanded()) {
        rect = {};
        return;
    }
    TTitledElementWithContent::GetPadding(rect);
}

void TElement_LogicFrame::Paint(TSheetCanvas& canvas, int paintFlags)
{
    if (IsExpanded() && caption_) {
        TRect frame = GetLocalRect();
        // The border starts at the caption's vertical middle, so its top line runs through the
        // caption. For example, a caption at top 4 with height 20 puts the frame top at 14.
        frame.Top = caption_->Top() + caption_->Height() / 2;
        canvas.DrawThemeFrame(steLogicFrame, frame);
    }
    TExpandButton* button = ExpandButton();
    if (!button || !caption_) return;
    // The bar spans from the button's left edge to the caption's right edge, and from the higher
    // of their tops to the lower of their bottoms. A button at 2 with height 16 and a caption at 4
    // with height 20 give 2 to 24.
    const TRect bar{button->Left(), std::min(button->Top(), caption_->Top()), caption_->Left() + caption_->Width(),
                    std::max(button->Top() + button->Height(), caption_->Top() + caption_->Height())};
    canvas.DrawThemeFrame(steComment, bar);
}

void TElement_LogicFrame::GetChildKnotName(TElement* child, TSchemeFiler* filer, String& name)
{
    // The caption is stored under the fixed name "Caption". Every other child, the content
    // included, keeps the name the base class gives it.
    if (child && child == caption_) {
        name = u"Caption";
        return;
    }
    TTitledElementWithContent::GetChildKnotName(child, filer, name);
}

void TElement_LogicFrame::SetFocus(bool horizontal, bool forward, std::optional<TPoint> point, TVisualElement* from,
                                   const String& focusData)
{
    TVisualElement* content = GetContent();
    // Only a focus request with a point goes into the content, translated into the content's
    // coordinates. Requests without a point, such as keyboard moves, are left to the base class.
    if (point && content && content->IsVisible()) {
        content->SetFocus(horizontal, forward, content->FromParent(*point), from, focusData);
        return;
    }
    TTitledElementWithContent::SetFocus(horizontal, forward, point, from, focusData);
}

void TElement_LogicFrame::MouseDown(const TPointerEvent& event)
{
    TVisualElement* content = GetContent();
    // Only a left press is passed on, and only when the content is visible and can take focus.
    // Other presses go to the base class.
    if (event.IsLeft() && content && content->IsVisible() && content->HasVisualOption(voFocusable)) {
        content->MouseDown(event.At(content->FromParent(event.Point)));
        return;
    }
    TTitledElementWithContent::MouseDown(event);
}

// ---- signs ----

void TCustomSignElement::Create()
{
    TCustomSmallImageElement::Create();
    // Signs are never offered for disabling.
    SetVisualOptions(static_cast<TVisualOptions>(VisualOptions() & ~voCanDisable));
}

int TCustomSignElement::GetImageIndex()
{
    // The offset counts from the start of the common strip: the star's offset 2 picks the third
    // picture, after the comment and the logic frame.
    return SchemeSmallImages().StripImage(CommonSmallImagesResourceName, ImageOffset());
}

// ---- palette ----

namespace {

void RegisterPaletteItems()
{
    // The signs get a palette group of their own, registered before the entries that refer to it.
    RegisterPaletteGroup(sidSignsGroup, 1500);
    auto entry = [](const TElementClass& elementClass, int group, int captionId, int hintId, int order,
                    uint16_t flags, int image, StringView key = {}) {
        RegisterPaletteEntry({group, captionId, hintId, order, flags, key, {CommonSmallImagesResourceName, image},
                              &elementClass});
    };
    entry(TElement_Comment::Class(), pgAdditional, sidCommentCaption, sidCommentHint, 1000, 0, 0);
    // The logic frame alone takes its own line and has the key "L".
    entry(TElement_LogicFrame::Class(), pgAdditional, sidLogicFrameCaption, sidLogicFrameHint, 900, pifOwnLine, 1,
          u"L");
    // The signs show their pictures only.
    entry(TElement_Star::Class(), sidSignsGroup, sidStarCaption, sidStarHint, 32, pifNoCaption, 2);
    entry(TElement_Information::Class(), sidSignsGroup, sidInformationCaption, sidInformationHint, 40, pifNoCaption,
          3);
    entry(TElement_Question::Class(), sidSignsGroup, sidQuestionCaption, sidQuestionHint, 35, pifNoCaption, 4);
    entry(TElement_Important::Class(), sidSignsGroup, sidImportantCaption, sidImportantHint, 30, pifNoCaption, 5);
    entry(TElement_Ready::Class(), sidSignsGroup, sidReadyCaption, sidReadyHint, 10, pifNoCaption, 6);
    entry(TElement_Stop::Class(), sidSignsGroup, sidStopCaption, sidStopHint, 20, pifNoCaption, 7);
}

const std::vector<const TElementClass*>& SignClasses()
{
    // The list is built once, and its order is the order used both for the class groups and for
    // registration.
    static const std::vector<const TElementClass*> classes = {
        &TElement_Star::Class(),      &TElement_Information::Class(), &TElement_Question::Class(),
        &TElement_Important::Class(), &TElement_Ready::Class(),       &TElement_Stop::Class(),
    };
    return classes;
}

} // namespace

// ---- module initialization ----

void InitializeCommonElements()
{
    // Repeated calls return at once, so groups and palette entries are never added twice.
    static bool initialized = false;
    if (initialized) return;
    initialized = true;

    SchemeSmallImages().AddImages(CommonSmallImagesResourceName);
    LoadTitledImages();
    SignsClassesGroup = ClassesGroups().AddGroup();

    TElementClassList& text = ClassesGroups().GetGroups(cgTextContent);
    AddClass(text, &TElement_Comment::Class());
    AddClass(text, &TElement_LogicFrame::Class());
    TElementClassList& comment = ClassesGroups().GetGroups(cgCommentContent);
    AddClass(comment, &TElement_LogicFrame::Class());
    TElementClassList& signs = ClassesGroups().GetGroups(SignsClassesGroup);
    for (const TElementClass* sign : SignClasses()) {
        AddClass(comment, sign);
        AddClass(signs, sign);
    }

    RegisterElementClass(TElement_Comment::Class());
    RegisterElementClass(TElement_LogicFrame::Class());
    for (const TElementClass* sign : SignClasses()) RegisterElementClass(*sign);
    RegisterPaletteItems();
    RegisterTitledPaletteItems();
}

} // namespace quillora
