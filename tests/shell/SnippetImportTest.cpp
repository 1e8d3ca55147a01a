// Snippets from other tools' files: each reader on a sample written from its format's
// documentation, the date formats, telling the formats apart, and the import appended
// to the document as one undoable edit.

#include <gtest/gtest.h>

#include "elements/Messages.h"
#include "foundation/Files.h"
#include "foundation/Localization.h"
#include "foundation/UndoRedo.h"
#include "library/Log.h"
#include "shell/Document.h"
#include "shell/Modules.h"
#include "shell/SnippetImport.h"
#include "support/TempFolder.h"
#include "text/Paragraph.h"
#include "text/Textor.h"
#include "typing/DropDownModel.h"

namespace quillora {
namespace {

// Checks snippet import from end to end. Each format reader runs on a sample file from the test
// data import folder, and its pieces, keywords, source lines and line-numbered reports are
// compared with expected values. The two date-format converters are checked case by case, and the
// tests also check format sniffing and the refusal of wrong or broken input. A document fixture
// appends imported snippets and removes them again with one undo. Sample and the fixture's Read
// load the raw bytes and pass them to ReadImport with the sample's name, while T, K and D build
// the expected pieces. The fixture switches to English for each test, because the expected reports
// are English text, and restores the language afterwards.
std::string Sample(const char* name)
{
    return ReadWholeFile(Utf8ToString(std::string(QUILLORA_TEST_DATA "/import/") + name));
}

// These build the expected pieces. A text piece carries its text with mkText as the kind, a key
// piece carries no text, and a date piece carries its mask in the mask language with mkText as the
// kind. Equality therefore checks all three fields.
TImportPiece T(StringView text) { return {ipText, String(text), mkText}; }
TImportPiece K(TMacroItemKind key) { return {ipKey, {}, key}; }
TImportPiece D(StringView mask) { return {ipDateTime, String(mask), mkText}; }
using Pieces = std::vector<TImportPiece>;

class SnippetImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current language is saved before switching so that TearDown can restore it for later
        // tests. The report strings compared below are English.
        saved_ = Localization().Language();
        Localization().SetLanguage(LangEnglish);
    }
    void TearDown() override { Localization().SetLanguage(saved_); }

    // The sample's own name is passed as the file name, and the format is chosen explicitly
    // instead of being sniffed.
    static TImportResult Read(const char* name, TImportFormat format)
    {
        return ReadImport(Sample(name), Utf8ToString(name), format);
    }

private:
    TLanguageId saved_ = 0;
};

TEST_F(SnippetImportTest, EspansoMatchesWithVariablesCaretAndWhatCannotBeConverted)
{
    const TImportResult r = Read("espanso.yml", TImportFormat::Espanso);
    // Nine matches are read from the YAML sample. Entries 6 and 8 are not inspected, so only the
    // count covers them.
    ASSERT_EQ(r.Snippets.size(), 9u);
    // Line breaks in a replacement become separate mkReturn key pieces between the text pieces.
    // The trigger and the label are joined with a space into Keywords.
    EXPECT_EQ(r.Snippets[0].Pieces, (Pieces{T(u"Best regards,"), K(mkReturn), T(u"Jane Doe"), K(mkReturn)}));
    EXPECT_EQ(r.Snippets[0].Keywords, u":sig Signature");
    // Line gives the match's position in the sample file, in the same numbering the reports use.
    EXPECT_EQ(r.Snippets[0].Line, 9);
    EXPECT_EQ(r.Snippets[1].Pieces, (Pieces{T(u"Name:"), K(mkTab), T(u"Value")}));
    EXPECT_EQ(r.Snippets[1].Keywords, u":tab :tabs");
    EXPECT_EQ(r.Snippets[2].Pieces, (Pieces{T(u"<div>"), K(mkCaret), T(u"</div>")}));
    // Two date variables in one replacement give two date pieces, and the text around them is
    // kept. The colon is quoted in the mask, as the strftime cases further down also show.
    EXPECT_EQ(r.Snippets[3].Pieces, (Pieces{T(u"It is "), D(u"hh\":\"nn"), T(u" on "), D(u"dd.mm.yyyy"), T(u".")}));
    EXPECT_EQ(r.Snippets[4].Pieces, (Pieces{T(u"Café crème – 5 €")}));
    // A variable that cannot be converted stays in the text with its braces. A report is added for
    // it, and the match is kept.
    EXPECT_EQ(r.Snippets[5].Pieces, (Pieces{T(u"My IP is {{ip}}")}));
    EXPECT_EQ(r.Snippets[7].Pieces, (Pieces{T(u"Dear [[name]],")}));
    // Reports come in line order, each with the sample line and an English reason.
    EXPECT_EQ(r.Reports, (std::vector<TImportReport>{
                             {27, u"the variable \"ip\" of type \"shell\" cannot be converted"},
                             {34, u"the variable \"clipboard\" of type \"clipboard\" cannot be converted"},
                             {39, u"a form cannot be converted"},
                             {41, u"a picture cannot be imported"}}));
}

TEST_F(SnippetImportTest, AutoHotkeyHotstringsWithEscapesKeyNamesAndSections)
{
    const TImportResult r = Read("hotstrings.ahk", TImportFormat::AutoHotkey);
    ASSERT_EQ(r.Snippets.size(), 10u);
    EXPECT_EQ(r.Snippets[0].Pieces, (Pieces{T(u"by the way")}));
    EXPECT_EQ(r.Snippets[0].Keywords, u"btw");
    EXPECT_EQ(r.Snippets[1].Pieces, (Pieces{T(u"Best regards,"), K(mkReturn), T(u"Jane Doe")}));
    EXPECT_EQ(r.Snippets[2].Pieces, (Pieces{T(u"Name"), K(mkTab), T(u"Value")})); // the comment left out
    // Here the braces and the percent sign are kept as literal text and nothing is reported for
    // them, unlike the {F1} in snippet 7.
    EXPECT_EQ(r.Snippets[3].Pieces, (Pieces{T(u"50% off {Enter} stays as text")}));
    EXPECT_EQ(r.Snippets[4].Pieces, (Pieces{T(u"Jane Doe"), K(mkReturn), T(u"1 Main Street")}));
    EXPECT_EQ(r.Snippets[4].Line, 7);
    // Each recognized key name gives its own key piece in order, so two left moves appear as two
    // mkLeft pieces.
    EXPECT_EQ(r.Snippets[5].Pieces,
              (Pieces{T(u"Hello"), K(mkLeft), K(mkLeft), K(mkBack), K(mkDel), K(mkHome), K(mkEnd), K(mkWordLeft),
                      K(mkWordRight), K(mkUp), K(mkDown), K(mkTab), K(mkRight)}));
    EXPECT_EQ(r.Snippets[6].Pieces, (Pieces{T(u"Café ; ok")}));
    EXPECT_EQ(r.Snippets[7].Pieces, (Pieces{T(u"Press {F1} now")}));
    // Script lines end up as plain text with a line break between them. Nothing in them is
    // converted.
    EXPECT_EQ(r.Snippets[9].Pieces, (Pieces{T(u"FormatTime, now,, yyyy-MM-dd"), K(mkReturn), T(u"SendInput %now%")}));
    // The last report counts the lines that are not hotstrings in one message instead of giving
    // one report per line.
    EXPECT_EQ(r.Reports, (std::vector<TImportReport>{
                             {14, u"the key \"{F1}\" cannot be converted"},
                             {15, u"the hotstring runs commands"},
                             {16, u"the hotstring runs commands"},
                             {20, u"1 lines of the script are no hotstrings and were not imported"}}));
}

TEST_F(SnippetImportTest, BeeftextCombosWithVariables)
{
    const TImportResult r = Read("beeftext.json", TImportFormat::Beeftext);
    ASSERT_EQ(r.Snippets.size(), 4u);
    EXPECT_EQ(r.Snippets[0].Pieces, (Pieces{T(u"Best regards,"), K(mkReturn), T(u"Jane Doe")}));
    EXPECT_EQ(r.Snippets[0].Keywords, u"#sig Signature");
    EXPECT_EQ(r.Snippets[0].Line, 3);
    // A date variable becomes a date piece, and the tab and cursor variables become key pieces,
    // all kept in their order within the text.
    EXPECT_EQ(r.Snippets[1].Pieces, (Pieces{T(u"Stamp: "), D(u"yyyy-mm-dd hh\":\"nn"), K(mkTab), K(mkCaret), T(u"!")}));
    EXPECT_EQ(r.Snippets[2].Pieces, (Pieces{T(u"Pasted: #{clipboard} and #{input:Your name}")}));
    // Non-ASCII text, an emoji and escaped quotes survive the decoding of the JSON string.
    EXPECT_EQ(r.Snippets[3].Pieces, (Pieces{T(u"日本語 😀 \"quoted\"")}));
    EXPECT_EQ(r.Snippets[3].Keywords, u"#uni Unicode é");
    EXPECT_EQ(r.Reports, (std::vector<TImportReport>{{18, u"the variable \"#{clipboard}\" cannot be converted"},
                                                     {18, u"the variable \"#{input:Your name}\" cannot be converted"}}));
}

TEST_F(SnippetImportTest, CsvRowsWithQuotesLineBreaksAndPlaceholders)
{
    const TImportResult r = Read("textexpander.csv", TImportFormat::Csv);
    ASSERT_EQ(r.Snippets.size(), 5u);
    EXPECT_EQ(r.Snippets[0].Pieces, (Pieces{T(u"Best regards,"), K(mkReturn), T(u"Jane Doe")}));
    EXPECT_EQ(r.Snippets[0].Keywords, u"sig Signature");
    // A date placeholder becomes a single date piece with a long weekday and month-name mask.
    EXPECT_EQ(r.Snippets[1].Pieces, (Pieces{T(u"Today is "), D(u"dddd, mmmm d, yyyy"), T(u".")}));
    EXPECT_EQ(r.Snippets[2].Pieces, (Pieces{T(u"Dear "), K(mkCaret), T(u","), K(mkTab), T(u"thanks")}));
    EXPECT_EQ(r.Snippets[4].Pieces, (Pieces{T(u"She said \"hi\"")}));
    // The row with the wrong field count is skipped, which is why the count is five.
    EXPECT_EQ(r.Reports, (std::vector<TImportReport>{{6, u"the placeholder \"%clipboard\" cannot be converted"},
                                                     {8, u"the row has 4 fields instead of 2 or 3 and was not imported"}}));
}

TEST_F(SnippetImportTest, DateFormatsInTheMaskLanguage)
{
    // Qt selects the converter. Unknown lists the tokens the converter could not express; the
    // expected masks show them left inside a quoted literal.
    struct TCase {
        bool Qt;
        StringView Format, Mask;
        std::vector<String> Unknown;
    } cases[] = {
        {false, u"%Y-%m-%d %H:%M:%S", u"yyyy-mm-dd hh\":\"nn\":\"ss", {}},
        {false, u"%d/%m/%y", u"dd\"/\"mm\"/\"yy", {}},
        {false, u"%A, %-d %B", u"dddd, d mmmm", {}},
        {false, u"%I:%M %p", u"hh\":\"nn AM/PM", {}},
        {false, u"%I o'clock", u"\"%I o'clock\"", {u"%I"}},   // 12 hours without AM/PM
        {false, u"%d%d", u"dd\"\"dd", {}},                      // two runs kept apart
        {false, u"%H %m", u"hh \"%m\"", {u"%m"}},              // a month after an hour reads as minutes
        {false, u"%j day", u"\"%j day\"", {u"%j"}},
        {true, u"dd.MM.yyyy HH:mm", u"dd.mm.yyyy hh\":\"nn", {}},
        {true, u"h:mm AP 'on' ddd", u"h\":\"nn AM/PM\" on \"ddd", {}},
        {true, u"yyyy''MM", u"yyyy\"'\"mm", {}},
    };
    // Worked cases: in "%d/%m/%y" the slashes become quoted literals, while in "%A, %-d %B" the
    // comma and spaces stay bare. "%d%d" gets an empty quote pair because "dddd" would read as the
    // weekday name, as the %A case shows. In the Qt syntax a doubled single quote stands for one
    // quote character, and text in single quotes becomes a double-quoted literal.
    for (const TCase& c : cases) {
        String mask;
        std::vector<String> unknown;
        // mask and unknown are declared inside the loop, so each case starts from empty values
        // whatever the converters do with existing contents.
        if (c.Qt) ConvertQtDateFormat(c.Format, mask, unknown);
        else ConvertStrftimeFormat(c.Format, mask, unknown);
        // The streamed format string names the failing case in the test output.
        EXPECT_EQ(mask, c.Mask) << StringToUtf8(c.Format);
        EXPECT_EQ(unknown, c.Unknown) << StringToUtf8(c.Format);
    }
}

TEST_F(SnippetImportTest, FormatsAreToldApartAndAWrongOneIsRefused)
{
    EXPECT_EQ(SniffImportFormat(Sample("espanso.yml")), TImportFormat::Espanso);
    EXPECT_EQ(SniffImportFormat(Sample("hotstrings.ahk")), TImportFormat::AutoHotkey);
    EXPECT_EQ(SniffImportFormat(Sample("beeftext.json")), TImportFormat::Beeftext);
    EXPECT_EQ(SniffImportFormat(Sample("textexpander.csv")), TImportFormat::Csv);
    // Plain notes match no format and give Unknown rather than a guess.
    EXPECT_EQ(SniffImportFormat("just some notes\r\nof mine\r\n"), TImportFormat::Unknown);
    // By the name when it fits, else by the content.
    EXPECT_EQ(ReadImport(Sample("beeftext.json"), u"list.yml", TImportFormat::Unknown).Format, TImportFormat::Beeftext);
    struct TCase {
        const char* Sample;
        TImportFormat Format;
        StringView Says;
    } refused[] = {
        {"hotstrings.ahk", TImportFormat::Beeftext, u"not of the chosen format (Beeftext combo lists)"},
        {"beeftext.json", TImportFormat::AutoHotkey, u"no hotstring"},
        {"textexpander.csv", TImportFormat::Espanso, u"no \"matches\""},
        {"espanso.yml", TImportFormat::Csv, u"CSV"},
    };
    // Each wrong pairing must throw, and reaching ADD_FAILURE means a reader accepted a file of
    // another format. Only a telling fragment of the message is checked, not the full text.
    for (const TCase& c : refused) {
        try {
            ReadImport(Sample(c.Sample), u"x", c.Format);
            ADD_FAILURE() << c.Sample;
        } catch (const ImportFormatError& e) {
            EXPECT_NE(e.Message().find(c.Says), String::npos) << StringToUtf8(e.Message());
        }
    }
    // Broken files of each format.
    for (auto [bytes, format] : std::vector<std::pair<std::string, TImportFormat>>{
             {"matches: [ {trigger: x", TImportFormat::Espanso},
             {"{\"combos\": [ {\"keyword\": \"a\"", TImportFormat::Beeftext},
             {"abbreviation,content\r\nx,\"never closed", TImportFormat::Csv}})
        EXPECT_THROW(ReadImport(bytes, u"x", format), ImportFormatError);
}

class SnippetImportDocumentTest : public SnippetImportTest {
protected:
    void SetUp() override
    {
        // The base fixture switches to English before the modules are initialized.
        SnippetImportTest::SetUp();
        InitializeModules();
    }
    // As a member initializer this runs in the constructor, so the document exists before SetUp
    // calls InitializeModules.
    std::unique_ptr<TQuilloraDocument> document = TTrayAppDocument::New<TQuilloraDocument>();

    std::vector<String> Captions()
    {
        std::vector<String> list;
        // Empty paragraphs are left out, so only paragraphs with content are compared.
        for (TParagraph* p = document->Text().FirstParagraph(); p; p = p->Next())
            if (!p->IsEmpty()) list.push_back(ParagraphCaption(*p));
        return list;
    }
};

TEST_F(SnippetImportDocumentTest, SnippetsAreAppendedAsOneUndoableEdit)
{
    // The existing text stays in front, and the imported snippets are appended after it.
    document->Text().SetText(u"mine");
    const TImportResult r = Read("beeftext.json", TImportFormat::Beeftext);
    document->AppendSnippets(r.Snippets);
    // Captions show only the text pieces, joined without separators. Date and key pieces add
    // nothing, so "Stamp: !" is all that remains of snippet 1.
    EXPECT_EQ(Captions(), (std::vector<String>{u"mine", u"Best regards,Jane Doe", u"Stamp: !",
                                               u"Pasted: #{clipboard} and #{input:Your name}", u"日本語 😀 \"quoted\""}));
    // The keywords are in a comment, which the words filter finds.
    TDropDownModel model;
    model.Open(document->Text(), TFilterMode::Words);
    // Typing "#now" through the words filter narrows the list to a single snippet, found through
    // its keyword comment.
    for (Char c : StringView(u"#now")) model.HandleChar(c);
    ASSERT_EQ(model.Count(), 1);
    EXPECT_EQ(model.Item(0).Caption, u"Stamp: !");
    // The drop-down model is cleared before the undo changes the document.
    model.Clear();
    ASSERT_TRUE(document->UndoRedo()->CanUndo());
    // One undo removes all four appended snippets together and leaves only the original paragraph.
    document->UndoRedo()->Undo();
    EXPECT_EQ(Captions(), (std::vector<String>{u"mine"}));
}

} // namespace
} // namespace quillora
