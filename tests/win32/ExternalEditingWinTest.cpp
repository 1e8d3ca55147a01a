// Reading an edited file back on Windows (run under Wine): while another program holds
// the file open for writing it is not read, and Apply of an image says so and waits for
// the user, then reads the finished file.
#include <gtest/gtest.h>

#include "foundation/win32/WinInclude.h"

#include <functional>
#include <string>
#include <vector>

#include "elements/ClassesGroups.h"
#include "elements/PanelElement.h"
#include "elements/Scheme.h"
#include "foundation/FileStamp.h"
#include "foundation/Files.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/UndoRedo.h"
#include "foundation/Utils.h"
#include "library/DataElement.h"
#include "library/DataElementSettings.h"
#include "library/ExternalEditing.h"
#include "support/ElementFakes.h"
#include "support/TempFolder.h"

namespace quillora {
namespace {

using testing::TempFolder;

// Views the String's characters as wchar_t for the wide Win32 file calls without copying them, so
// the pointer is only good while s lives.
const wchar_t* W(const String& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

// The other program: holds the file open for writing until Close.
struct TWriter {
    HANDLE Handle = INVALID_HANDLE_VALUE;
    explicit TWriter(const String& name)
    {
        // The writer shares both reading and writing, so it blocks only an opener that refuses to
        // share writing; a name that does not exist leaves Handle at INVALID_HANDLE_VALUE, which
        // the tests assert against.
        Handle = CreateFileW(W(name), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    void Write(const std::string& bytes)
    {
        DWORD written = 0;
        // Rewinding and then cutting the file at the written end leaves exactly `bytes` in it:
        // writing "finished picture" (16 bytes) over "still being written" (19) would otherwise
        // keep 3 old bytes at the end.
        SetFilePointer(Handle, 0, nullptr, FILE_BEGIN);
        WriteFile(Handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        SetEndOfFile(Handle);
    }
    void Close()
    {
        // Close can run twice, once by hand and once from the destructor, because it resets Handle
        // after closing it.
        if (Handle != INVALID_HANDLE_VALUE) CloseHandle(Handle);
        Handle = INVALID_HANDLE_VALUE;
    }
    ~TWriter() { Close(); }
};

TEST(ExternalEditingWin, AFileOpenForWritingIsNotReadUntilItIsClosed)
{
    TempFolder folder;
    const String name = folder.File(u"edited.png");
    WriteWholeFile(name, "before");
    std::string bytes;
    String error;
    {
        TWriter writer(name);
        ASSERT_NE(writer.Handle, INVALID_HANDLE_VALUE);
        writer.Write("halfway");
        // While the writer's handle is open the read reports InUse and leaves bytes empty; the
        // block's end closes the handle before the next read.
        EXPECT_EQ(ReadFileDenyingWrites(name, bytes, error), TDenyingRead::InUse);
        EXPECT_TRUE(bytes.empty());
    }
    // A reader alone does not stand in the way.
    HANDLE reader = CreateFileW(W(name), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // A handle opened only for reading does not count as a writer, so the content the closed
    // writer left is read.
    EXPECT_EQ(ReadFileDenyingWrites(name, bytes, error), TDenyingRead::Ok);
    EXPECT_EQ(bytes, "halfway");
    CloseHandle(reader);
    // A file that is not there gives Missing, a result apart from InUse.
    EXPECT_EQ(ReadFileDenyingWrites(folder.File(u"none.png"), bytes, error), TDenyingRead::Missing);
}

// The root accepts only image elements, so the image part can be placed under it.
class TEditedImageRoot : public TPanelElement {
public:
    QUILLORA_ELEMENT_CLASS(TEditedImageRoot, TPanelElement)
    void GetAcceptedClasses(TElementClassList& list) override { AddClass(list, &TElement_Image::Class()); }
};

class TQuietShell : public TShellService {
public:
    // Starting an external edit launches nothing; the call only gets 42 back.
    intptr_t Execute(const String&, const String&, const String&, int) override { return 42; }
};

// Answers each box with `answer(text)`.
class TAnsweringBoxes : public TMessageBoxService {
public:
    std::function<int(const String&)> answer;
    std::vector<String> texts;
    int Show(const String& text, const String&, unsigned) override
    {
        texts.push_back(text);
        // With no answer set, every box is cancelled, and the first Apply below relies on that.
        return answer ? answer(text) : idCancel;
    }
    bool ActiveWindowIsTopmost() const override { return false; }
    String ApplicationTitle() const override { return u"Quillora"; }
};

TEST(ExternalEditingWin, ApplyWaitsForTheOtherProgramToCloseTheFile)
{
    Localization().SetLanguage(LangEnglish);
    TempFolder folder;
    TExternalEditFiles files(IncludeTrailingPathDelimiter(folder.File(u"Editing")));
    TProvide<TExternalEditFiles> provideFiles(files);
    TQuietShell shell;
    TProvide<TShellService> provideShell(shell);
    TAnsweringBoxes boxes;
    TProvide<TMessageBoxService> provideBoxes(boxes);
    TDataElementSettings settings;
    TProvide<TDataElementSettings> provideSettings(settings);
    InitializeDataElements();
    TUndoRedo undo;
    testing::TFakeSheet sheet;
    TScheme scheme(&TEditedImageRoot::Class(), u"Quillora");
    scheme.SetUndoRedo(&undo);
    auto* root = static_cast<TVisualElement*>(scheme.Root());
    root->SetVisualParent(sheet.Root(), nullptr);
    auto* image = TVisualElement::NewVisualPart<TElement_Image>(root, nullptr, root);
    // Three bytes of image data: a Size of 3 later shows that nothing was read from the file.
    image->SetData(TMemoryStream(std::vector<uint8_t> {1, 2, 3}), u"png");
    image->StartExternalEditing({}, false);
    const String file = image->ExternalEditingFileName();
    ASSERT_TRUE(FileExists(file));

    TWriter writer(file);
    ASSERT_NE(writer.Handle, INVALID_HANDLE_VALUE);
    writer.Write("still being written");
    // Cancel in the box: nothing is read, the mode stays.
    image->ApplyExternalEditing();
    // A single box was shown, and its text names the edited file.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find(file), String::npos);
    EXPECT_TRUE(image->InExternalEditing());
    EXPECT_EQ(image->Data().Size(), 3u);

    // Retry once the other program saved and closed it: the finished file is read.
    boxes.answer = [&](const String&) {
        // The program finishes while the box is up: it writes, closes its handle, and then Retry
        // makes Apply read again, now with no writer in the way.
        writer.Write("finished picture");
        writer.Close();
        return idRetry;
    };
    image->ApplyExternalEditing();
    // Only two boxes in all, so the read after Retry succeeded without asking again.
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_FALSE(image->InExternalEditing());
    const std::vector<uint8_t>& data = image->Data().Bytes();
    EXPECT_EQ(std::string(data.begin(), data.end()), "finished picture");
    // Once applied, the editing file is removed.
    EXPECT_FALSE(FileExists(file));
    // The root is detached from the fake sheet before the sheet goes out of scope.
    root->SetVisualParent(nullptr, nullptr);
}

} // namespace
} // namespace quillora
