/*
 * Checks that initializing the macro elements registers their image strips, class group and
 * classes exactly once, and that the key elements and the date-time element show the images,
 * palette items, flags and drop-down the rest of the scheme relies on. The image lists, classes
 * groups and palette are process-wide, so most tests call InitializeMacroElements first and depend
 * on a repeated call changing nothing. MacroKindOfClass maps only the exact key classes to macro
 * item kinds. The date-time element must carry a mask: a missing one is flagged at creation, or
 * once a scheme's update ends when it is created inside one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "elements/ClassesGroups.h"
#include "elements/DropDownList.h"
#include "elements/ElementClass.h"
#include "elements/Messages.h"
#include "elements/Palette.h"
#include "elements/Scheme.h"
#include "elements/SchemeImages.h"
#include "foundation/Clock.h"
#include "library/DateMask.h"
#include "support/ElementFakes.h"
#include "support/TestElements.h"
#include "typing/MacroElements.h"
#include "typing/MacroElementsResources.h"

namespace quillora {
namespace {

TEST(MacroElements, InitializationAddsImagesGroupAndClassesOnce)
{
    // The values read after the first call are the baseline the second call is compared against.
    InitializeMacroElements();
    const int small = SchemeSmallImages().StripImage(MacroSmallImagesResourceName, 0);
    const int large = SchemeLargeImages().StripImage(MacroLargeImagesResourceName, 0);
    const int count = SchemeSmallImages().Count();
    const int group = MacroClassesGroup;
    // A repeated call must add no images and keep the same group number.
    InitializeMacroElements();
    EXPECT_EQ(SchemeSmallImages().Count(), count);
    EXPECT_EQ(MacroClassesGroup, group);

    // The strips are found and cut: 15 images (of 18 cells) and one large image.
    ASSERT_GT(small, 0); // after the default element image
    ASSERT_GT(large, 0);
    // The small strip yields 15 consecutive images starting at the index of its first cell.
    EXPECT_GE(SchemeSmallImages().Count(), small + 15);
    const TBitmap32* caret = SchemeLargeImages().GetImage(large);
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->Width(), 32);

    const TElementClassList& classes = ClassesGroups().GetGroups(group);
    // The group lists the classes in registration order, and looking each up by its type name
    // returns that same class object.
    ASSERT_EQ(classes.size(), 15u);
    const char* order[] = {"Caret", "Return", "Tab",  "Back",  "Home",     "End",       "Left",    "Up",
                           "Right", "Down",   "Del",  "Paste", "WordLeft", "WordRight", "DateTime"};
    for (size_t i = 0; i < std::size(order); ++i) {
        EXPECT_EQ(StringToUtf8(classes[i]->GetTypeName()), order[i]);
        EXPECT_EQ(FindElementClass(classes[i]->GetTypeName()), classes[i]);
    }
}

TEST(MacroElements, KeyElementsShowTheirImageAndCannotBeDisabled)
{
    InitializeMacroElements();
    std::unique_ptr<TElement_Home> home(TElement::NewElement<TElement_Home>(nullptr));
    // Strip cells do not follow the class order: Home uses cell 8, while Caret uses cell 0.
    EXPECT_EQ(home->GetImageIndex(), SchemeSmallImages().StripImage(MacroSmallImagesResourceName, 8));
    EXPECT_FALSE(home->HasVisualOption(voCanDisable));
    EXPECT_EQ(home->Width(), 16);
    EXPECT_EQ(home->Height(), 16);

    std::unique_ptr<TElement_Caret> caret(TElement::NewElement<TElement_Caret>(nullptr));
    EXPECT_EQ(caret->GetImageIndex(), SchemeSmallImages().StripImage(MacroSmallImagesResourceName, 0));
    // The caret element is narrower than the 16x16 key elements.
    EXPECT_EQ(caret->Width(), 4);
    EXPECT_EQ(caret->Height(), 16);
}

TEST(MacroElements, EachClassHasOnePaletteItemInItsGroupWithItsPicture)
{
    InitializeMacroElements();
    // Macro Control sorts after Macro Editing, since its order is higher (200 against 190).
    EXPECT_EQ(Palette().FindGroup(pgMacroControl)->Order, 200);
    EXPECT_EQ(Palette().FindGroup(pgMacroEditing)->Order, 190);
    const int small = SchemeSmallImages().StripImage(MacroSmallImagesResourceName, 0);
    struct Case {
        const TElementClass* Class;
        int Group;
        int CaptionId;
        int Order;
        int SmallImage; // -1: a large button
    } cases[] = {
        {&TElement_Caret::Class(), pgInsert, 6802, 1000, -1},
        {&TElement_Return::Class(), pgMacroEditing, 6803, 990, 7},
        {&TElement_WordRight::Class(), pgMacroControl, 6815, 870, 13},
        {&TElement_DateTime::Class(), pgMacroEditing, 6816, 900, MacroDateTimeImageOffset},
    };
    // Each class yields exactly one palette item. The caret is a large button in the Insert group
    // with the large strip image. The others show only a picture at the first small image plus
    // their cell offset, so Return at offset 7 is small + 7.
    for (const Case& c : cases) {
        TPaletteItemList items;
        GetElementClassPaletteItems(*c.Class, items);
        ASSERT_EQ(items.size(), 1u) << c.CaptionId;
        const TPaletteItem& item = *items[0];
        EXPECT_EQ(item.Group(), Palette().FindGroup(c.Group)) << c.CaptionId;
        EXPECT_EQ(item.CaptionId, c.CaptionId);
        EXPECT_EQ(item.Order, c.Order);
        if (c.SmallImage < 0) {
            EXPECT_EQ(item.Flags, pifLargeButton);
            EXPECT_EQ(item.LargeImage, SchemeLargeImages().StripImage(MacroLargeImagesResourceName, 0));
        } else {
            EXPECT_EQ(item.Flags, pifNoCaption); // the picture alone
            EXPECT_EQ(item.SmallImage, small + c.SmallImage);
        }
    }
    TPaletteItemList date;
    GetElementClassPaletteItems(TElement_DateTime::Class(), date);
    // The date-time item also carries a hint and one sub-item per mask preset.
    EXPECT_EQ(date[0]->HintId, 6817);
    EXPECT_EQ(date[0]->SubItems.size(), DateMaskPresets().size());
}

class TElement_MyTab : public TElement_Tab {
public:
    // A subclass of Tab, used to show that kinds are matched by exact class and not by descent.
    QUILLORA_ELEMENT_CLASS(TElement_MyTab, TElement_Tab)
};

TEST(MacroElements, ExactKeyClassesOnly)
{
    // The kind starts as mkText; the failing calls below check only the returned value.
    TMacroItemKind kind = mkText;
    EXPECT_TRUE(MacroKindOfClass(TElement_Tab::Class(), kind));
    EXPECT_EQ(kind, mkTab);
    EXPECT_TRUE(MacroKindOfClass(TElement_Caret::Class(), kind));
    EXPECT_EQ(kind, mkCaret);
    EXPECT_FALSE(MacroKindOfClass(TElement_MyTab::Class(), kind));
    EXPECT_FALSE(MacroKindOfClass(TCustomMacroElement::Class(), kind));
}

TEST(MacroElements, DateTimeElementRequiresItsMaskAndCanBeDisabled)
{
    std::unique_ptr<TElement_DateTime> date(TElement::NewElement<TElement_DateTime>(nullptr));
    EXPECT_TRUE(date->HasFlag(efValueRequired));
    EXPECT_TRUE(date->HasVisualOption(voCanDisable));
    EXPECT_TRUE(date->HasDropDown());
    EXPECT_EQ(date->TextOptions(), 79u);
    EXPECT_EQ(date->Options(), 0x40020u);
    String hint;
    date->GetHint(hint);
    EXPECT_EQ(hint, u"Date and Time");

    // InitializeNew gives the element its default mask, which clears the value-required message.
    date->InitializeNew(0);
    EXPECT_EQ(date->GetMask(), u"yyyy.mm.dd hh:nn:ss");
}

// The element's message about a missing mask: whether it has one and of which kind.
bool NeedsItsMask(const TElement& element)
{
    // A null message list means the element has no messages.
    const TElementMessages* messages = element.Messages();
    return messages && messages->Count() == 1 && messages->GetItems(0).Kind == mkValueRequired;
}

TEST(MacroElements, AnEmptyDateMaskIsFlaggedFromTheStart)
{
    // Created alone: checked at once.
    std::unique_ptr<TElement_DateTime> alone(TElement::NewElement<TElement_DateTime>(nullptr));
    EXPECT_TRUE(NeedsItsMask(*alone));
    alone->InitializeNew(0);
    EXPECT_EQ(alone->Messages(), nullptr);
    // Emptying the text again brings the value-required message back.
    alone->SetTextIfChanged(u"");
    EXPECT_TRUE(NeedsItsMask(*alone));

    // Created while a document loads (as a stored element without a value is): checked
    // once the document is complete.
    TScheme scheme(&testing::TTestRoot::Class(), u"Quillora");
    // Between BeginUpdate and EndUpdate the mask check is held back; EndUpdate runs it, and it
    // flags only the element left without text.
    scheme.BeginUpdate();
    std::unique_ptr<TElement_DateTime> empty(TElement::NewElement<TElement_DateTime>(&scheme));
    std::unique_ptr<TElement_DateTime> filled(TElement::NewElement<TElement_DateTime>(&scheme));
    filled->SetTextIfChanged(u"yyyy");
    EXPECT_EQ(empty->Messages(), nullptr);
    scheme.EndUpdate();
    EXPECT_TRUE(NeedsItsMask(*empty));
    EXPECT_EQ(filled->Messages(), nullptr);
}

TEST(MacroElements, DateTimeElementDrawsTheSubstitutionFrame)
{
    std::unique_ptr<TElement_DateTime> date(TElement::NewElement<TElement_DateTime>(nullptr));
    date->SetBounds(0, 0, 60, 20);
    testing::TRecordingCanvas canvas;
    date->PaintFrame(canvas);
    // The frame is one recorded call in the substitution style, covering the element's bounds.
    EXPECT_EQ(canvas.Calls, std::vector<std::string>{"Frame " + std::to_string(steSubstitution) + " 0,0 60x20"});
}

TEST(MacroElements, DateTimeListOffersThePresetsAndSelectsTheMatchingOne)
{
    std::unique_ptr<TElement_DateTime> date(TElement::NewElement<TElement_DateTime>(nullptr));
    struct Case {
        const char16_t* Mask;
        const char16_t* Selected; // none: FillDropDown returns none
    };
    const Case cases[] = {
        {u"dd.mm.yy hh:nn", u"dd.mm.yy hh:nn"},
        {u"dd.mm.yyyy", u"dd.mm.yyyy"},
        {u"DD.MM.YY", nullptr}, // case-sensitive matching only
        {u"hh:nn", nullptr},
    };
    for (const Case& c : cases) {
        date->SetTextIfChanged(c.Mask);
        TDropDownList list(nullptr, date.get());
        // FillDropDown returns the item whose name equals the current mask, or null when none
        // matches exactly.
        TDropDownItem* selected = date->FillDropDown(list.RootItem());
        int count = 0;
        for (TDropDownItem* item = list.FirstItem(); item; item = item->NextItem())
            EXPECT_EQ(item->Name, String(DateMaskPresets()[static_cast<size_t>(count++)]));
        // All nine presets are listed in DateMaskPresets order, whatever mask is set.
        EXPECT_EQ(count, 9);
        if (c.Selected) {
            ASSERT_NE(selected, nullptr) << StringToUtf8(c.Mask);
            EXPECT_EQ(selected->Name, c.Selected);
        } else {
            EXPECT_EQ(selected, nullptr) << StringToUtf8(c.Mask);
        }
    }
}

} // namespace
} // namespace quillora
