// The image element: the data types, the stored temporary file names, the clipboard
// blocks of other processes, preview sizes, states, loading and saving byte for byte,
// copy and paste, format conversion and external editing through a temporary file in
// the program's own folder with the shell faked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "elements/Filer.h"
#include "elements/Messages.h"
#include "elements/ClassesGroups.h"
#include "elements/EditCommands.h"
#include "elements/Filer.h"
#include "elements/PanelElement.h"
#include "elements/Scheme.h"
#include "foundation/Files.h"
#include "foundation/SafeReplace.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/UndoRedo.h"
#include "foundation/Utils.h"
#include "library/DataElement.h"
#include "library/DataElementSettings.h"
#include "library/ExternalEditing.h"
#include "support/ElementFakes.h"
#include "support/TempFolder.h"

using namespace quillora;
using namespace quillora::testing;

namespace {

// Root class of the scheme in these tests; it accepts image elements as children.
class TImageRoot : public TPanelElement {
public:
    QUILLORA_ELEMENT_CLASS(TImageRoot, TPanelElement)
    void GetAcceptedClasses(TElementClassList& list) override { AddClass(list, &TElement_Image::Class()); }
};

// A 3 x 2 RGBA picture.
const char* const SmallPngHex =
    "89504E470D0A1A0A0000000D49484452000000030000000208060000009D74661A0000001449444154789C63F8CFC0F01F0C19FE37"
    "302073008E130AF7B6D3D4500000000049454E44AE426082";

// Each pair of hex digits becomes one byte. A trailing single digit is ignored, because a pair
// needs i + 1 inside the string, so "ABC" gives the one byte 0xAB.
TMemoryStream FromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return TMemoryStream(std::move(bytes));
}

TMemoryStream Bytes(std::initializer_list<uint8_t> bytes) { return TMemoryStream(std::vector<uint8_t>(bytes)); }

// Makes a real png of any size: every pixel gets the same value, and the platform decoder service
// encodes the frame. Preview and size tests therefore need no data files.
TMemoryStream EncodedPng(int width, int height)
{
    TFrame frame(width, height);
    for (uint32_t& p : frame.Pixels()) p = 0xFF336699u;
    TMemoryStream png;
    Service<TPlatformDecoder>().Encode(frame, pePng, png);
    return png;
}

// Reads the file's bytes in binary mode. If the file can't be opened there is nothing to copy and
// the result is empty, which the loading test asserts against.
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(std::filesystem::path(Utf8ToString(path)), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TExecute {
    String Verb, File, Parameters;
};

// Records every Execute call with its verb, file and parameters and returns Result, so tests can
// check whether and how the shell was asked to open something.
class TFakeShell : public TShellService {
public:
    std::vector<TExecute> Calls;
    intptr_t Result = 42;
    intptr_t Execute(const String& verb, const String& fileName, const String& parameters, int) override
    {
        Calls.push_back({verb, fileName, parameters});
        return Result;
    }
};

class TFakeBeeper : public TBeeper {
public:
    int Beeps = 0;
    void Beep() override { ++Beeps; }
};

// The message boxes asked, with scripted answers (idNo when none is left).
class FakeBoxes : public TMessageBoxService {
public:
    // Keeps each text shown and answers with the next scripted answer, removing it, so each box
    // asked uses up one answer.
    int Show(const String& text, const String&, unsigned) override
    {
        texts.push_back(text);
        if (answers.empty()) return idNo;
        int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    bool ActiveWindowIsTopmost() const override { return false; }
    String ApplicationTitle() const override { return u"Quillora"; }
    std::vector<String> texts;
    std::vector<int> answers;
};

// Each TProvide member is given the object declared just before it, which already exists because
// members are built in declaration order. The temp folder comes first, since editFiles takes its
// path.
class DataElementTest : public ::testing::Test {
protected:
    TempFolder folder;
    TUndoRedo undo;
    TFakeSheet sheet;
    TFakeShell shell;
    TProvide<TShellService> provideShell{shell};
    TMemoryDataClipboard clipboard;
    TProvide<TDataClipboard> provideClipboard{clipboard};
    TFakeBeeper beeper;
    TProvide<TBeeper> provideBeeper{beeper};
    TDataElementSettings settings;
    TProvide<TDataElementSettings> provideSettings{settings};
    // The program's own folder of temporary files, apart from the document's folder.
    TExternalEditFiles editFiles{IncludeTrailingPathDelimiter(folder.File(u"editing"))};
    TProvide<TExternalEditFiles> provideEditFiles{editFiles};
    FakeBoxes boxes;
    TProvide<TMessageBoxService> provideBoxes{boxes};
    std::unique_ptr<TScheme> scheme;
    TLanguageId savedLanguage = 0;

    void SetUp() override
    {
        savedLanguage = Localization().Language();
        // The language is fixed so the message texts compared below match; TearDown puts the
        // previous one back.
        Localization().SetLanguage(1033);
        InitializeDataElements();
        // The scheme's root is a TImageRoot. Undo records the steps, and the file name places the
        // document in the temp folder, beside which stored names are tested.
        scheme = std::make_unique<TScheme>(&TImageRoot::Class(), u"Quillora");
        scheme->SetUndoRedo(&undo);
        scheme->SetFileName(Folder() + u"doc.tpt");
        // The root is attached to the sheet's root for the length of the test.
        Root()->SetVisualParent(sheet.Root(), nullptr);
    }
    void TearDown() override
    {
        // The root is detached from the sheet before the scheme that holds it is destroyed.
        Root()->SetVisualParent(nullptr, nullptr);
        scheme.reset();
        Localization().SetLanguage(savedLanguage);
    }

    TVisualElement* Root() { return static_cast<TVisualElement*>(scheme->Root()); }
    String Folder() { return IncludeTrailingPathDelimiter(folder.path.u16string()); }
    // Ends with a delimiter, matching what ExtractFilePath returns in the tests that compare the
    // two.
    String EditingFolder() { return editFiles.Folder(); }
    // The files in the program's folder of temporary files.
    std::vector<String> EditingFiles()
    {
        std::vector<String> names;
        std::error_code error;
        // The error_code form of the iterator gives an empty list when the editing folder was
        // never made, instead of throwing.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(EditingFolder()), error))
            names.push_back(entry.path().filename().u16string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TElement_Image* NewImage() { return TVisualElement::NewVisualPart<TElement_Image>(Root(), nullptr, Root()); }
    // Steps through the root's children; gives null when the index runs past the end or the
    // element there is not an image.
    TElement_Image* ImageAt(int index)
    {
        TElement* e = Root()->FirstElement();
        for (int i = 0; e && i < index; ++i) e = e->NextElement();
        return dynamic_cast<TElement_Image*>(e);
    }
    // Messages are cleared first, so the result holds only those of this load.
    std::vector<String> LoadDocument(const String& text)
    {
        TKnot knot;
        knot.LoadFromText(text);
        scheme->SchemeMessages().Clear();
        scheme->LoadFromKnot(Root(), smDocument, &knot);
        std::vector<String> texts;
        for (int i = 0; i < scheme->SchemeMessages().Count(); ++i)
            texts.push_back(scheme->SchemeMessages().GetItems(i).GetText());
        return texts;
    }
};

// ---- tables ----

TEST(DataElementUtils, DataTypesAreFoundWithoutRegardToCase)
{
    // Lookup ignores case. An empty type, an unknown one and a longer name that merely starts with
    // a known type ("pngx") all give dtOther.
    const std::pair<const char16_t*, int> cases[] = {
        {u"png", dtPng}, {u"JPG", dtJpg}, {u"Jfif", dtJfif}, {u"tga", dtTga}, {u"", dtOther}, {u"exe", dtOther},
        {u"pngx", dtOther},
    };
    for (auto [type, expected] : cases) EXPECT_EQ(DataTypeOf(type), expected) << StringToUtf8(type);
    EXPECT_EQ(DataTypeName(dtJpe), u"JPEG");
    EXPECT_EQ(DataTypeEditorGroup(dtWmf), u"ExternalEditorMetafiles");
    EXPECT_EQ(DataTypeEditorGroup(dtOther), u"ExternalEditorOther");
    // The check goes by the path's extension, in any case.
    EXPECT_TRUE(IsKnownDataFile(u"a/b/Photo.JPG"));
    EXPECT_FALSE(IsKnownDataFile(u"a/b/notes.txt"));
}

TEST(DataElementUtils, ClipboardTypeIsReadOnlyWithinItsBlock)
{
    // Type blocks hold two bytes per character. Reading stops at the first zero pair, so the "x"
    // after it is dropped; with no terminator the whole block is read, and a last lone byte is
    // ignored ("gi" from five bytes).
    const std::vector<uint8_t> terminated = {'p', 0, 'n', 0, 'g', 0, 0, 0, 'x', 0};
    EXPECT_EQ(ParseClipboardType(terminated.data(), terminated.size()), u"png");
    const std::vector<uint8_t> unterminated = {'j', 0, 'p', 0, 'g', 0};
    EXPECT_EQ(ParseClipboardType(unterminated.data(), unterminated.size()), u"jpg");
    const std::vector<uint8_t> odd = {'g', 0, 'i', 0, 'f'};
    EXPECT_EQ(ParseClipboardType(odd.data(), odd.size()), u"gi");
    EXPECT_EQ(ParseClipboardType(nullptr, 0), u"");
    // 100000 bytes would make 50000 characters; the result is cut to MaxClipboardTypeLength.
    std::vector<uint8_t> oversized(100000, 'a');
    EXPECT_EQ(ParseClipboardType(oversized.data(), oversized.size()).size(), MaxClipboardTypeLength);
}

TEST(DataElementUtils, ClipboardDataIsInflatedApartAndCapped)
{
    // 5000 bytes are compressed and then inflated into a stream that held {1, 2, 3}; on success
    // the old bytes are replaced, not appended to.
    TMemoryStream plain(std::vector<uint8_t>(5000, 7));
    TMemoryStream packed;
    CompressStream(plain, packed);
    TMemoryStream data = Bytes({1, 2, 3});
    ASSERT_TRUE(InflateClipboardData(packed.Data(), packed.Size(), data));
    EXPECT_EQ(data.Bytes(), plain.Bytes());

    // Each failure returns false and leaves the output as it was: half the packed data, a cap of
    // 4999 against 5000 inflated bytes, and bytes that don't inflate.
    TMemoryStream kept = Bytes({1, 2, 3});
    EXPECT_FALSE(InflateClipboardData(packed.Data(), packed.Size() / 2, kept)); // truncated
    EXPECT_FALSE(InflateClipboardData(packed.Data(), packed.Size(), kept, 4999)); // above the cap
    const std::vector<uint8_t> garbage = {0x78, 0x9C, 0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(InflateClipboardData(garbage.data(), garbage.size(), kept));
    EXPECT_EQ(kept.Bytes(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(DataElementUtils, PreviewScaleAndSizes)
{
    // Scale in percent by picture width: 720 gives 100, 721 and 960 give 75, 1000 and 1440 give
    // 50, 36000 gives 2, and 36100 up to the largest int give 1.
    const std::pair<int, int> scales[] = {{720, 100}, {721, 75}, {960, 75}, {1000, 50}, {1440, 50},
                                          {36000, 2}, {36100, 1}, {72001, 1}, {2147483647, 1}};
    for (auto [width, scale] : scales) EXPECT_EQ(PreviewScaleFor(width), scale) << width;
    // Sizes scale by the percent. 1000 x 500 at 50 gives 500 x 250. 800 x 1 at 75 gives 600, and a
    // height of 0.75 that comes out as 1. 72001 x 3 at 1 gives 720 x 1. The largest int at 1 gives
    // 21474836 on both sides without overflow.
    EXPECT_EQ(ScaledPreviewSize(1000, 500, 50), (TPictureSize{500, 250}));
    EXPECT_EQ(ScaledPreviewSize(800, 1, 75), (TPictureSize{600, 1}));
    EXPECT_EQ(ScaledPreviewSize(72001, 3, 1), (TPictureSize{720, 1}));
    EXPECT_EQ(ScaledPreviewSize(2147483647, 2147483647, 1), (TPictureSize{21474836, 21474836}));
}

TEST(DataElementUtils, DialogFilterTextKeepsEachFilterWhole)
{
    // Each filter becomes "Name (Masks)|Masks". A filter with no name uses its masks as the name,
    // and one with no masks is left out. A '|' becomes a space in the name and ';' in the masks,
    // so no filter splits into extra fields.
    const std::vector<TDataFileDialogs::TFilter> filters = {
        {u"All Images", u"*.png;*.jpg"}, {u"PNG", u"*.png"}, {u"", u"*.x"}, {u"None", u""}, {u"A|B", u"*.a|*.b"}};
    EXPECT_EQ(StringToUtf8(TDataFileDialogs::FilterText(filters)),
              "All Images (*.png;*.jpg)|*.png;*.jpg|PNG (*.png)|*.png|*.x|*.x|A B (*.a;*.b)|*.a;*.b");
    EXPECT_TRUE(TDataFileDialogs::FilterText({}).empty());
}

TEST(DataElementUtils, HexDumpLines)
{
    const std::vector<uint8_t> bytes = {0x41, 0x00, 0xFF};
    // The line is 64 characters wide, with three characters per byte in the hex part from the
    // start and the text part from column 48; 16 bytes of "XX " fill exactly 48. A printable byte
    // shows as itself, zero as U+00B7 and 0xFF as the character of that code, and spaces pad the
    // text part after the last byte.
    const String line = HexDumpLine(bytes.data(), bytes.size(), 0);
    ASSERT_EQ(line.size(), 64u);
    EXPECT_EQ(line.substr(0, 9), u"41 00 FF ");
    EXPECT_EQ(line[48], u'A');
    EXPECT_EQ(line[49], Char(0x00B7));
    EXPECT_EQ(line[50], Char(0xFF));
    EXPECT_EQ(line[51], u' ');
}

// ---- the element ----

TEST_F(DataElementTest, StatesFollowValueModeAndReadOnly)
{
    // A new image has no value: nothing to delete or copy, but paste is open.
    TElement_Image* image = NewImage();
    EXPECT_FALSE(image->HasValue());
    EXPECT_FALSE(image->CanDelete());
    EXPECT_FALSE(image->CanCopy());
    EXPECT_TRUE(image->CanPaste());
    image->SetData(FromHex(SmallPngHex), u"png");
    EXPECT_TRUE(image->HasValue());
    EXPECT_TRUE(image->CanDelete());
    EXPECT_TRUE(image->CanCopy());
    // A name set directly is taken as it is, even one beside the document that a load refuses. In
    // the editing mode the element can be copied but not deleted or pasted into, and it carries a
    // message asking for Apply or Cancel.
    image->SetExternalEditingFileName(Folder() + u"File1.png");
    EXPECT_TRUE(image->HasVisualState(vsExternalEditing));
    EXPECT_FALSE(image->CanDelete());
    EXPECT_FALSE(image->CanPaste());
    EXPECT_TRUE(image->CanCopy());
    ASSERT_NE(image->Messages(), nullptr);
    EXPECT_EQ(image->Messages()->GetItems(0).GetText(),
              u"The element is\u00A0in\u00A0the mode\u00A0of editing by\u00A0third-party program\u00A0\u2014 you need "
              u"to\u00A0choose \"Apply\" or \"Cancel\"");
    // With the editing name cleared and the scheme read-only, delete is refused even though there
    // is a value.
    image->SetExternalEditingFileName(u"");
    scheme->SetReadOnly(true);
    EXPECT_FALSE(image->CanDelete());
    scheme->SetReadOnly(false);
    // Allowing only bmp and rechecking marks the png data as an invalid value.
    image->SetAllowedTypes(DataTypeBit(dtBmp));
    image->Recheck();
    ASSERT_NE(image->Messages(), nullptr);
    EXPECT_EQ(image->Messages()->GetItems(0).Kind, mkInvalidValue);
}

TEST_F(DataElementTest, HandWrittenDocumentLoadsAndSavesByteExact)
{
    // A hand-written file holding a png, an empty image and data that is not a picture. The
    // assertion that it isn't empty also catches a path that could not be read.
    const std::string path = std::string(QUILLORA_TEST_DATA) + "/library/image-elements.tpt";
    const std::string bytes = ReadFileBytes(path);
    ASSERT_FALSE(bytes.empty());
    scheme->LoadFromFile(Utf8ToString(path));
    EXPECT_EQ(scheme->SchemeMessages().Count(), 0);
    TElement_Image* png = ImageAt(0);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->Type(), u"png");
    EXPECT_EQ(png->Data().Bytes(), FromHex(SmallPngHex).Bytes());
    ASSERT_TRUE(png->GetPreview());
    EXPECT_EQ(png->Preview()->Width(), 3);
    String hint;
    png->GetHint(hint);
    // The hint is the type and the pixel size, with no percent at full scale.
    EXPECT_EQ(hint, u"png 3x2");
    ASSERT_NE(ImageAt(1), nullptr);
    EXPECT_FALSE(ImageAt(1)->HasValue());
    EXPECT_FALSE(ImageAt(2)->GetPreview()); // not a picture: a dump
    EXPECT_NE(ImageAt(0)->ID(), ImageAt(2)->ID());

    TKnot knot;
    // Saved with soStreamRefs as UTF-8, the output must equal the bytes read at the start.
    scheme->SaveToKnot(scheme->Root(), smDocument, &knot, soStreamRefs);
    TMemoryStream stream;
    knot.SaveToStream(stream, TTextEncoding::Utf8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size()), bytes);
}

TEST_F(DataElementTest, WidePicturesArePreviewedReducedButNeverEmpty)
{
    struct Case {
        int width, height, scale, previewWidth, previewHeight;
    };
    // 721 x 4 at 75 gives 540.75 x 3, shown as 540 x 3. 800 x 1 at 75 keeps a height of 1. 20 x 10
    // is small enough for 100.
    const Case cases[] = {{1000, 500, 50, 500, 250}, {721, 4, 75, 540, 3}, {800, 1, 75, 600, 1}, {20, 10, 100, 20, 10}};
    for (const Case& c : cases) {
        TElement_Image* image = NewImage();
        image->SetData(EncodedPng(c.width, c.height), u"png");
        ASSERT_TRUE(image->GetPreview()) << c.width;
        EXPECT_EQ(image->PreviewScale(), c.scale);
        EXPECT_EQ(image->Preview()->Width(), c.previewWidth);
        EXPECT_EQ(image->Preview()->Height(), c.previewHeight);
        EXPECT_EQ(image->Width(), c.previewWidth); // the element's size is the preview's
        String hint;
        image->GetHint(hint);
        String expected = u"png " + IntToString(c.width) + u"x" + IntToString(c.height);
        // The hint names the picture's own size and adds the percent only when the preview is
        // reduced, as in "png 1000x500 50%".
        if (c.scale != 100) expected += u" " + IntToString(c.scale) + u"%";
        EXPECT_EQ(hint, expected);
    }
}

TEST_F(DataElementTest, StoredReadErrorIsReported)
{
    // "XYZ" can't be read as the stored data, which gives one message and no value.
    const auto messages = LoadDocument(u"<Quillora><Image Type=\"png\" Value=\"XYZ\"/></Quillora>");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"Data read error in\u00A0the element");
    EXPECT_FALSE(ImageAt(0)->HasValue());
}

TEST_F(DataElementTest, StoredEditingNameIsAcceptedOnlyWhenItIsTheProgramsOwn)
{
    // The accepted names in this table lie directly in the editing folder, are named FileN, a dash
    // and 16 hex digits, and have a type that is opened. Names elsewhere, in the older form, the
    // document itself, an unopened type or a subfolder are refused.
    const String own = EditingFolder() + u"File1-0123456789ABCDEF.png";
    struct Case {
        String name;
        bool accepted;
    };
    const Case cases[] = {
        {own, true},
        {EditingFolder() + u"File2-00000000000000FF.png", true}, // one the program may make one day
        {Folder() + u"File1-0123456789ABCDEF.png", false},        // beside the document
        {Folder() + u"File1.png", false},                         // an older program's name
        {GetTempFolder() + u"File2-0123456789ABCDEF.png", false},
        {Folder() + u"doc.tpt", false},
        {u"/etc/passwd", false},
        {u"C:\\Windows\\win.ini", false},
        {EditingFolder() + u"File3-0123456789ABCDEF.exe", false}, // a type that is never opened
        {EditingFolder() + u"sub/File1-0123456789ABCDEF.png", false},
    };
    for (const Case& c : cases) {
        TKnot knot(u"Quillora");
        TKnot* image = knot.AddKnot(u"Image");
        image->WriteString(u"Type", u"png");
        image->WriteString(u"Value", u"00");
        image->WriteString(u"ExternalEditingFileName", c.name);
        // Each case loads into the same root, and its image is taken as the root's last element.
        scheme->SchemeMessages().Clear();
        scheme->LoadFromKnot(Root(), smDocument, &knot);
        auto* loaded = dynamic_cast<TElement_Image*>(Root()->LastElement());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->InExternalEditing(), c.accepted) << StringToUtf8(c.name);
        // A refused name yields exactly one message and is cleared, so the element is not in the
        // editing mode.
        EXPECT_EQ(scheme->SchemeMessages().Count(), c.accepted ? 0 : 1) << StringToUtf8(c.name);
        if (!c.accepted) {
            EXPECT_EQ(loaded->ExternalEditingFileName(), u"");
        }
    }
}

TEST_F(DataElementTest, ANameStoredInADocumentNeverMakesApplyReadOrCancelDeleteAnotherFile)
{
    // A file of the user's beside the document, named as older versions named theirs.
    const String victim = Folder() + u"File1.png";
    // The file has known content, so any write or delete by Apply, Cancel or a new edit would show
    // in the final check.
    WriteWholeFile(victim, "the user's own picture");
    TKnot knot(u"Quillora");
    TKnot* image = knot.AddKnot(u"Image");
    image->WriteString(u"Type", u"png");
    image->WriteString(u"Value", u"00");
    image->WriteString(u"ExternalEditingFileName", victim);
    scheme->LoadFromKnot(Root(), smDocument, &knot);
    auto* loaded = dynamic_cast<TElement_Image*>(Root()->LastElement());
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->InExternalEditing());
    // With the name refused at load, neither call has a file to act on.
    loaded->ApplyExternalEditing();
    loaded->CancelExternalEditing();
    // Editing makes a file of its own, in the program's folder.
    loaded->StartExternalEditing({}, false);
    EXPECT_NE(loaded->ExternalEditingFileName(), victim);
    EXPECT_EQ(ExtractFilePath(loaded->ExternalEditingFileName()), EditingFolder());
    loaded->CancelExternalEditing();
    EXPECT_EQ(ReadWholeFile(victim), "the user's own picture");
}

TEST_F(DataElementTest, TwoElementsOfADocumentCannotShareOneTemporaryFile)
{
    // The file exists, so the first image keeps the name; the second one naming the same file is
    // refused with one message.
    const String name = EditingFolder() + u"File5-0123456789ABCDEF.png";
    ForceFolders(EditingFolder());
    WriteWholeFile(name, "edited");
    TKnot knot(u"Quillora");
    for (int i = 0; i < 2; ++i) {
        TKnot* image = knot.AddKnot(u"Image");
        image->WriteString(u"Type", u"png");
        image->WriteString(u"Value", u"00");
        image->WriteString(u"ExternalEditingFileName", name);
    }
    scheme->LoadFromKnot(Root(), smDocument, &knot);
    EXPECT_TRUE(ImageAt(0)->InExternalEditing());
    EXPECT_FALSE(ImageAt(1)->InExternalEditing());
    EXPECT_EQ(scheme->SchemeMessages().Count(), 1);
}

TEST_F(DataElementTest, CopyLeavesTheTemporaryFileBehindAndPasteRestoresBytesAndType)
{
    TElement_Image* source = NewImage();
    // Data that is not a picture, with a name set directly to put the element in the editing mode.
    source->SetData(Bytes({0, 1, 2, 3, 0xFF}), u"bin"); // not a picture
    source->SetExternalEditingFileName(Folder() + u"File9.bin");
    source->Copy();
    // Copy puts to the clipboard exactly once.
    EXPECT_EQ(clipboard.PutCount, 1);
    // The type block carries its terminator.
    EXPECT_EQ(clipboard.TypeBlock, (std::vector<uint8_t>{'b', 0, 'i', 0, 'n', 0, 0, 0}));

    TElement_Image* target = NewImage();
    // Pasting gives back the bytes and the type, but not the editing mode.
    ASSERT_TRUE(target->CanPasteData());
    ASSERT_TRUE(target->Paste());
    EXPECT_EQ(target->Data().Bytes(), source->Data().Bytes());
    EXPECT_EQ(target->Type(), u"bin");
    EXPECT_FALSE(target->InExternalEditing());

    // A clipboard copy of the element tree does not carry the name either.
    TKnot knot(u"Image");
    // The clipboard saver leaves the editing name out of the knot; the exact-copy saver below
    // keeps it.
    TSchemeSaver saver(smClipboard, &knot, soClipboard);
    source->SaveToKnot(&saver, &knot);
    EXPECT_EQ(knot.FindParam(u"ExternalEditingFileName"), nullptr);
    TKnot exact(u"Image");
    TSchemeSaver exactSaver(smExactCopy, &exact, 0);
    source->SaveToKnot(&exactSaver, &exact);
    EXPECT_NE(exact.FindParam(u"ExternalEditingFileName"), nullptr);
}

TEST_F(DataElementTest, DamagedClipboardDataChangesNothingAndKeepsTheUndoStep)
{
    TElement_Image* image = NewImage();
    // The undoable set makes one undo step, counted before the failed paste.
    image->SetDataUndoable(FromHex(SmallPngHex), u"png");
    const int steps = undo.UndoCount();
    const std::vector<uint8_t> before = image->Data().Bytes();

    TMemoryStream packed;
    CompressStream(TMemoryStream(std::vector<uint8_t>(1000, 9)), packed);
    // Both blocks are present but damaged. The type has no terminator, which is still readable,
    // and the data is half the compressed bytes, which is not.
    clipboard.HasTypeBlock = clipboard.HasDataBlock = true;
    clipboard.TypeBlock = {'g', 0, 'i', 0, 'f', 0}; // no terminator
    clipboard.DataBlock.assign(packed.Bytes().begin(), packed.Bytes().begin() + long(packed.Size() / 2));
    EXPECT_FALSE(image->Paste());
    EXPECT_EQ(image->Data().Bytes(), before);
    EXPECT_EQ(image->Type(), u"png");
    // A failed paste adds no undo step, so the next Undo reverts the earlier set.
    EXPECT_EQ(undo.UndoCount(), steps);
    undo.Undo();
    EXPECT_FALSE(image->HasValue()); // the earlier step is still the one undone

    // With the whole compressed data, the same type block gives "gif" and 1000 bytes.
    clipboard.DataBlock = packed.Bytes();
    EXPECT_TRUE(image->Paste());
    EXPECT_EQ(image->Type(), u"gif");
    EXPECT_EQ(image->Data().Size(), 1000u);
}

TEST_F(DataElementTest, PastedBitmapBecomesPng)
{
    // A bitmap on the clipboard of type bmp is stored as png and keeps its 4 x 3 size.
    clipboard.HasBitmap = true;
    clipboard.Bitmap = EncodedPng(4, 3); // the native stand-in hands over any picture file
    clipboard.BitmapDataType = dtBmp;
    TElement_Image* image = NewImage();
    ASSERT_TRUE(image->PasteData(true));
    EXPECT_EQ(image->Type(), u"png");
    int width = 0, height = 0;
    EXPECT_TRUE(image->GetImageSize(width, height));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 3);
}

TEST_F(DataElementTest, PastingTwiceGivesDistinctElementsAndIdentifiers)
{
    TElement_Image* a = NewImage();
    a->SetData(Bytes({1}), u"bin");
    TKnot knot(u"Quillora");
    TSchemeSaver saver(smClipboard, &knot, soClipboard);
    // Two copies of one element under one knot, loaded as a clipboard paste: each must get its own
    // identifier, and neither may be 0.
    a->SaveToKnot(&saver, knot.AddKnot(u"Image"));
    a->SaveToKnot(&saver, knot.AddKnot(u"Image"));
    scheme->LoadFromKnot(Root(), smClipboard, &knot);
    ASSERT_NE(ImageAt(1), nullptr);
    EXPECT_NE(ImageAt(0)->ID(), ImageAt(1)->ID());
    EXPECT_NE(ImageAt(0)->ID(), 0);
}

TEST_F(DataElementTest, EditingWritesAFreshFileInTheProgramsFolderAndApplyReadsItBack)
{
    TElement_Image* image = NewImage();
    image->StartExternalEditing({}, false); // empty: first a 60 x 40 placeholder
    // The name must lie in the editing folder, pass the name check and carry the type's extension;
    // the shell is asked once, with the "edit" verb on that file.
    const String file = image->ExternalEditingFileName();
    EXPECT_EQ(ExtractFilePath(file), EditingFolder());
    EXPECT_TRUE(IsExternalEditingFileName(file, EditingFolder())) << StringToUtf8(file);
    EXPECT_EQ(GetExtension(file), u"png");
    EXPECT_EQ(image->Type(), u"png");
    EXPECT_TRUE(FileExists(file));
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].Verb, u"edit");
    EXPECT_EQ(shell.Calls[0].File, file);
    int width = 0, height = 0;
    image->GetImageSize(width, height);
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 40);

    const std::string edited(reinterpret_cast<const char*>(FromHex(SmallPngHex).Data()), FromHex(SmallPngHex).Size());
    // Apply reads what the other program wrote, ends the mode and deletes the file.
    WriteWholeFile(file, edited);
    image->ApplyExternalEditing();
    EXPECT_FALSE(image->InExternalEditing());
    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(image->Data().Size(), edited.size());

    // Undo brings back the data and the mode, not the file; the name stays this
    // element's: another element is given a fresh one.
    undo.Undo();
    EXPECT_TRUE(image->InExternalEditing());
    EXPECT_EQ(image->ExternalEditingFileName(), file);
    // A second element starting to edit gets a name of its own, even though the first element's
    // name is back after undo and its file was deleted.
    TElement_Image* other = NewImage();
    other->SetData(FromHex(SmallPngHex), u"png");
    other->StartExternalEditing({}, false);
    const String otherFile = other->ExternalEditingFileName();
    EXPECT_NE(otherFile, file);
    EXPECT_EQ(ExtractFilePath(otherFile), EditingFolder());
    // Editing again writes the element's file anew before opening it.
    image->StartExternalEditing({}, false);
    EXPECT_TRUE(FileExists(file));
    // Cancelling the other element deletes only its own file; no message box was shown at any
    // step.
    other->CancelExternalEditing();
    EXPECT_FALSE(FileExists(otherFile));
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(DataElementTest, CancelAsksBeforeDroppingWhatTheOtherProgramChanged)
{
    TElement_Image* image = NewImage();
    image->SetData(FromHex(SmallPngHex), u"png");
    image->StartExternalEditing({}, false);
    const String file = image->ExternalEditingFileName();
    WriteWholeFile(file, "changed in the other program");
    // The file no longer holds what was written, so Cancel asks with a text naming the file; No
    // keeps the mode and the changed file.
    boxes.answers = {idNo};
    image->CancelExternalEditing();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find(file), String::npos);
    EXPECT_TRUE(image->InExternalEditing());
    EXPECT_EQ(ReadWholeFile(file), "changed in the other program");
    // Yes drops the change: the mode ends, the file is deleted and the data is the one from before
    // editing.
    boxes.answers = {idYes};
    image->CancelExternalEditing();
    EXPECT_FALSE(image->InExternalEditing());
    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(image->Data().Bytes(), FromHex(SmallPngHex).Bytes());
}

TEST_F(DataElementTest, ApplyOfAFileThatIsGoneSaysSoAndKeepsTheMode)
{
    TElement_Image* image = NewImage();
    image->SetData(FromHex(SmallPngHex), u"png");
    image->StartExternalEditing({}, false);
    const String file = image->ExternalEditingFileName();
    // With the file removed, Apply must throw an Exception naming the file and change nothing.
    RemoveFile(file);
    try {
        image->ApplyExternalEditing();
        ADD_FAILURE() << "no message";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find(file), String::npos);
    }
    EXPECT_TRUE(image->InExternalEditing());
    EXPECT_EQ(image->Data().Bytes(), FromHex(SmallPngHex).Bytes());
}

TEST_F(DataElementTest, ProgramsReceiveTheQuotedNameAndTypesOffTheListAreRefused)
{
    TElement_Image* image = NewImage();
    image->SetData(FromHex(SmallPngHex), u"png");
    // A named program is run with the temporary file as its quoted parameter.
    image->StartExternalEditing(u"C:\\Tools\\paint.exe", false);
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].File, u"C:\\Tools\\paint.exe");
    EXPECT_EQ(shell.Calls[0].Parameters, u"\"" + image->ExternalEditingFileName() + u"\"");
    image->CancelExternalEditing();

    // Any way of opening, the custom editor of the user's settings included.
    settings.ExternalEditorOther().DefaultAction().SetValue(1);
    // The group for other types is set to its custom editor, as the comment above says, so the
    // refusal is checked on that path too.
    settings.ExternalEditorOther().CustomEditor().SetValue(Folder() + u"doc.tpt"); // exists
    // Every type here, the empty one included, is refused in three ways: the default opening, a
    // named program, and the last argument true. Each refusal throws with the type in quotes,
    // calls no shell and leaves no editing mode.
    for (const char16_t* type : {u"exe", u"html", u"rdp", u"docm", u"bin", u"lnk", u""}) {
        TElement_Image* code = NewImage();
        code->SetData(Bytes({'M', 'Z'}), type);
        for (int way = 0; way < 3; ++way) {
            shell.Calls.clear();
            try {
                code->StartExternalEditing(way == 1 ? u"C:\\Tools\\editor.exe" : u"", way == 2);
                ADD_FAILURE() << StringToUtf8(type) << " " << way;
            } catch (const Exception& e) {
                EXPECT_NE(e.Message().find(u"\"" + String(type) + u"\""), String::npos) << StringToUtf8(e.Message());
            }
            EXPECT_TRUE(shell.Calls.empty());
            EXPECT_FALSE(code->InExternalEditing());
        }
        // Enter says so too; the data is still offered through Save to File.
        EXPECT_THROW(code->EditDefault(), Exception);
        std::vector<String> captions, values;
        code->GetEditSubItems(captions, values);
        EXPECT_EQ(captions.size(), 1u); // "Open with..." alone, which refuses as well
    }
    // No refused start left a file in the editing folder, and the cancelled png edit removed its
    // own.
    EXPECT_TRUE(EditingFiles().empty());
}

TEST_F(DataElementTest, CustomEditorThatIsMissingLeavesNoTemporaryFile)
{
    // The bitmap group points at a program that does not exist, so starting throws and leaves
    // neither the mode nor a file.
    settings.ExternalEditorBitmaps().DefaultAction().SetValue(1);
    settings.ExternalEditorBitmaps().CustomEditor().SetValue(Folder() + u"missing.exe");
    TElement_Image* image = NewImage();
    image->SetData(FromHex(SmallPngHex), u"png");
    EXPECT_THROW(image->StartExternalEditing({}, false), Exception);
    EXPECT_FALSE(image->InExternalEditing());
    EXPECT_TRUE(EditingFiles().empty());
}

TEST_F(DataElementTest, DoubleClickBeepsWhenTheGroupSaysNone)
{
    // With the bitmap group's default action at 2, a double click beeps once, Enter is not
    // consumed and the shell is not called.
    settings.ExternalEditorBitmaps().DefaultAction().SetValue(2);
    TElement_Image* image = NewImage();
    image->SetData(FromHex(SmallPngHex), u"png");
    image->DblClick();
    EXPECT_EQ(beeper.Beeps, 1);
    TKeyEvent enter = TKeyEvent::Down(kcReturn);
    image->KeyDown(enter);
    EXPECT_FALSE(enter.Consumed());
    EXPECT_TRUE(shell.Calls.empty());
}

TEST_F(DataElementTest, ConvertingToPngAndIconAndUndo)
{
    TElement_Image* image = NewImage();
    // On an empty image SetFormat makes a png placeholder 60 wide, and converting to ico gives one
    // 32 wide. A single Undo here leaves no value at all.
    image->SetFormat(dtPng);
    EXPECT_EQ(image->Type(), u"png");
    int width = 0, height = 0;
    EXPECT_TRUE(image->GetImageSize(width, height));
    EXPECT_EQ(width, 60);
    image->ConvertFormat(dtIco);
    EXPECT_EQ(image->Type(), u"ico");
    EXPECT_TRUE(image->GetImageSize(width, height));
    EXPECT_EQ(width, 32);
    undo.Undo();
    EXPECT_FALSE(image->HasValue());
}

TEST_F(DataElementTest, LoadingAFileLowersTheTypeAndMissingFilesRaise)
{
    const String name = Folder() + u"Photo.PNG";
    WriteWholeFile(name, std::string(reinterpret_cast<const char*>(FromHex(SmallPngHex).Data()), FromHex(SmallPngHex).Size()));
    TElement_Image* image = NewImage();
    // Of the dropped files the png is taken, and its upper-case extension becomes the lower-case
    // type "png".
    EXPECT_TRUE(image->DropFiles({Folder() + u"notes.txt", name}));
    EXPECT_EQ(image->Type(), u"png");
    EXPECT_THROW(image->LoadFromFile(Folder() + u"none.png", true), Exception);
    // Saving writes the data unchanged, the same size as the source.
    image->SaveToFile(Folder() + u"copy.png");
    EXPECT_EQ(ReadWholeFile(Folder() + u"copy.png").size(), FromHex(SmallPngHex).Size());
}

TEST_F(DataElementTest, DroppedFilesAreRefusedWhileEditingElsewhereAndWhenReadOnly)
{
    const String name = Folder() + u"Photo.png";
    WriteWholeFile(name, std::string(reinterpret_cast<const char*>(FromHex(SmallPngHex).Data()), FromHex(SmallPngHex).Size()));
    TElement_Image* image = NewImage();
    // In the editing mode a drop is refused and the placeholder stays. Read-only refuses too, and
    // once both end the drop loads the file.
    image->StartExternalEditing({}, false);
    ASSERT_TRUE(image->InExternalEditing());
    const std::vector<uint8_t> placeholder = image->Data().Bytes();
    EXPECT_FALSE(image->DropFiles({name}));
    EXPECT_EQ(image->Data().Bytes(), placeholder);
    image->CancelExternalEditing();
    scheme->SetReadOnly(true);
    EXPECT_FALSE(image->DropFiles({name}));
    scheme->SetReadOnly(false);
    EXPECT_TRUE(image->DropFiles({name}));
    EXPECT_EQ(image->Data().Bytes(), FromHex(SmallPngHex).Bytes());
}

TEST_F(DataElementTest, OpenDialogListsAllImagesFirstAndAllFilesLast)
{
    TElement_Image* image = NewImage();
    const auto filters = image->OpenDialogFilters();
    // At least the two framing entries and one type; the JPEG entry lists all four extensions of
    // that group.
    ASSERT_GE(filters.size(), 3u);
    EXPECT_EQ(filters.front().Name, u"All Images");
    EXPECT_EQ(filters.back().Name, u"All Files");
    auto jpeg = std::find_if(filters.begin(), filters.end(), [](auto& f) { return f.Name == u"JPEG"; });
    ASSERT_NE(jpeg, filters.end());
    EXPECT_EQ(jpeg->Masks, u"*.jpeg;*.jpg;*.jpe;*.jfif");
}

} // namespace
