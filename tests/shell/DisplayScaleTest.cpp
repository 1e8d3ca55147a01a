// The document on a display of another resolution: fonts made for it, key elements drawn
// at the scale of the text, the theme's spaces scaled with them, and a change of
// resolution (the window moved to another monitor) taken at once.
#include <gtest/gtest.h>

#include <memory>

#include "editor/Sheet.h"
#include "elements/VisualElement.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "render/Canvas.h"
#include "render/FontFixed.h"
#include "render/SheetSettingsTheme.h"
#include "render/Theme.h"
#include "shell/Document.h"
#include "shell/Modules.h"
#include "shell/Settings.h"
#include "support/FakeViewHost.h"
#include "text/Paragraph.h"
#include "text/Portion.h"
#include "text/Textor.h"

namespace quillora {
namespace {

const String SnippetsFile = Utf8ToString(QUILLORA_TEST_DATA "/shell/snippets.tpt");

class DisplayScaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Localization().Language();
        Localization().SetLanguage(LangEnglish);
        InitializeModules();
        document->LoadDataFile(SnippetsFile);
        sheet.SetHost(&host);
        sheet.SetDocument(document->QuilloraRoot());
    }
    void TearDown() override
    {
        sheet.SetDocument(nullptr);
        Localization().SetLanguage(saved_);
    }
    // The first element of the root text of type `name`.
    TVisualElement* Element(StringView name) const
    {
        for (TParagraph* p = document->Text().FirstParagraph(); p; p = p->Next())
            for (TPortion* portion = p->FirstPortion(); portion; portion = portion->Next())
                if (auto* e = dynamic_cast<TElementPortion*>(portion); e && e->Element()->GetClass().GetTypeName() == name)
                    return e->Element();
        return nullptr;
    }

    TFixedFontManager fonts;
    TProvide<TDeviceContextManager> provideFonts {fonts};
    TSettings settings {Service<TSettingsPlatform>()};
    TSheetSettingsTheme look {settings.Sheet()};
    std::unique_ptr<TQuilloraDocument> document = TTrayAppDocument::New<TQuilloraDocument>();
    testing::TFakeViewHost host;
    TSheet sheet {&settings.Sheet(), std::make_unique<TCustomSheetCanvas>(look)};

private:
    TLanguageId saved_ = 0;
};

TEST_F(DisplayScaleTest, KeyElementsAndTextGrowWithTheDisplayResolution)
{
    TVisualElement* enter = Element(u"Return");
    TVisualElement* caret = Element(u"Caret");
    ASSERT_NE(enter, nullptr);
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(enter->Width(), 16);
    EXPECT_EQ(enter->Height(), 16);
    EXPECT_EQ(caret->Width(), 4);
    const int lineHeight = sheet.GetCanvas()->GetElementLineHeight();
    const int textHeight = document->Text().GetHeight();

    // The window moved to a monitor at 150 %: fonts are made for it, the sheet lays out again.
    fonts.SetPixelsPerInch(144);
    sheet.DisplayChanged();
    EXPECT_EQ(sheet.GetCanvas()->Scale(), TDpiScale(144));
    EXPECT_EQ(enter->Width(), 24);
    EXPECT_EQ(enter->Height(), 24);
    EXPECT_EQ(caret->Width(), 6);
    EXPECT_EQ(caret->Height(), 24);
    EXPECT_EQ(sheet.GetCanvas()->GetElementLineHeight(), FixedFontMetrics(11, 0, 144).Height());
    EXPECT_GT(sheet.GetCanvas()->GetElementLineHeight(), lineHeight * 14 / 10);
    // The rows of the text follow their fonts and elements.
    const int grown = document->Text().GetHeight();
    EXPECT_GE(grown * 10, textHeight * 14) << textHeight << " -> " << grown;
    EXPECT_LE(grown * 10, textHeight * 16) << textHeight << " -> " << grown;
    EXPECT_EQ(look.GetTheme().GetElements(steContainer).Padding(), (TRect {13, 1, 13, 1}));

    // And back.
    fonts.SetPixelsPerInch(96);
    sheet.DisplayChanged();
    EXPECT_EQ(enter->Width(), 16);
    EXPECT_EQ(sheet.GetCanvas()->GetElementLineHeight(), lineHeight);
    EXPECT_EQ(document->Text().GetHeight(), textHeight);
}

} // namespace
} // namespace quillora
