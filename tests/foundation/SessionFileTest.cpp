// The session file's load states and saving, and window placements kept in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/FormPlace.h"
#include "foundation/Knot.h"
#include "foundation/SessionFile.h"
#include "support/TempFolder.h"

namespace quillora {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Members are built in declaration order, so the folder exists before the session file, and the
// constructor body then points the file at "Quillora.session" inside it; each test gets its own
// empty folder, and the file is destroyed before the folder.
struct SessionFile : ::testing::Test {
    TempFolder folder;
    TSessionFile file{u"session"};
    SessionFile() { file.SetFileName(folder.File(u"Quillora.session")); }
};

TEST_F(SessionFile, StartsWithTheFileOptionsAndNoState)
{
    // lsNone is the state before any Load; lsMissing and the other states are only set by Load.
    EXPECT_EQ(file.LoadState(), lsNone);
    // The root knot carries these four options from the start; the loads below read files under
    // them, such as the unquoted Left=12.
    EXPECT_EQ(file.Knot().Options(), koUniqueParams | koSkipEmpty | koUnquotedValues | koDoubledQuotes);
    EXPECT_EQ(file.CommandLineSearchExt(), u"session");
}

TEST_F(SessionFile, MissingFile)
{
    // Nothing was written into the fresh folder, so Load finds no file: the state is lsMissing,
    // not lsUnreadable, and the tree stays empty.
    file.Load();
    EXPECT_EQ(file.LoadState(), lsMissing);
    EXPECT_FALSE(file.Knot().HasChildren());
}

TEST_F(SessionFile, LoadedFile)
{
    // The root here is named Old, not Quillora: loading accepts any root name, and children are
    // found by name under it, with quoted and unquoted values both read as integers.
    WriteBytes(file.FileName(), "<Old>\r\n\t<MainForm Left=12 Top=\"7\"/>\r\n</Old>\r\n");
    file.Load();
    EXPECT_EQ(file.LoadState(), lsLoaded);
    // FindKnot only looks and gives null when the child is absent; GetKnot, used below, adds the
    // child when it is missing.
    TKnot* main = file.Knot().FindKnot(u"MainForm");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->ReadInteger(u"Left", 0), 12);
    EXPECT_EQ(main->ReadInteger(u"Top", 0), 7);
}

TEST_F(SessionFile, CorruptFileIsUnreadableMovedAsideAndTheNextSaveWritesAFreshOne)
{
    // Four kinds of bad text: an element left open, plain text, an empty file and two roots; each
    // one is refused as a whole.
    for (const char* text : {"<Quillora><MainForm Left=12/><Stray", "not a tree", "", "<a/><b/>"}) {
        SCOPED_TRACE(text);
        WriteBytes(file.FileName(), text);
        file.Load();
        EXPECT_EQ(file.LoadState(), lsUnreadable);
        // The first text holds a complete MainForm before the damage; none of it may reach the
        // tree, so a failed load leaves no partial nodes or parameters.
        EXPECT_FALSE(file.Knot().HasChildren());
        EXPECT_EQ(file.Knot().ParamCount(), 0);
        // Kept as it was, an older one of that name replaced; the file itself is gone.
        EXPECT_EQ(file.MovedAsideName(), file.FileName() + u".unreadable");
        EXPECT_EQ(ReadBytes(file.MovedAsideName()), text);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file.FileName())));
        EXPECT_FALSE(file.KeptUnreadable());
    }

    // After the unreadable loads the tree is empty, so GetKnot adds DropDownForm anew, and Save
    // must write a whole new file because the old one was moved aside.
    file.Knot().GetKnot(u"DropDownForm")->WriteInteger(u"Width", 300);
    ASSERT_TRUE(file.Save());

    // A second object reads what the first wrote, so the checks cover the bytes on disk and not
    // the first object's memory.
    TSessionFile again(u"session");
    again.SetFileName(file.FileName());
    again.Load();
    ASSERT_EQ(again.LoadState(), lsLoaded);
    // The root is named after the file name without its .session ending: "Quillora.session" gives
    // Quillora.
    EXPECT_EQ(again.Knot().Name(), u"Quillora");
    EXPECT_EQ(again.Knot().FindKnot(u"MainForm"), nullptr);
    EXPECT_EQ(again.Knot().FindKnot(u"DropDownForm")->ReadInteger(u"Width", 0), 300);
}

TEST_F(SessionFile, SaveNamesTheRootAfterTheFileAndWritesUtf8)
{
    // With two dots in the name only the last ending is dropped, so the root becomes "my.app", not
    // "my".
    file.SetFileName(folder.File(u"my.app.session"));
    // Save overwrites the root's name with the one taken from the file name, so Other never
    // reaches the file.
    file.Knot().SetName(u"Other");
    file.Knot().GetKnot(u"MainForm")->WriteString(u"Note", u"\u041F\u0440\u0438\u0432\u0435\u0442 \u4E16\u754C");
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.Knot().Name(), u"my.app");
    // The expected file: three leading marker bytes, then the tree with CRLF line ends and one tab
    // per level, the childless MainForm closed as an empty element, and the note written in quotes
    // with its non-ASCII text in UTF-8.
    EXPECT_EQ(ReadBytes(file.FileName()),
              "\xEF\xBB\xBF<my.app>\r\n\t<MainForm Note=\"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
              "\xE4\xB8\x96\xE7\x95\x8C\"/>\r\n</my.app>\r\n");
}

TEST_F(SessionFile, SaveReplacesTheFileInOneStepAndNeverWritesIntoTheOldOne)
{
    WriteBytes(file.FileName(), "<Quillora><Old Value=1/></Quillora>");
    // A second name of the old file: a save that wrote into the old file would show there.
    const std::filesystem::path link = folder.path / "old-link";
    std::filesystem::create_hard_link(std::filesystem::path(file.FileName()), link);
    file.Load();
    file.Knot().GetKnot(u"New")->WriteInteger(u"Value", 2);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ReadBytes(link), "<Quillora><Old Value=1/></Quillora>");
    // The integer value is written unquoted and the childless element closes itself, as "<New
    // Value=2/>".
    EXPECT_NE(ReadBytes(file.FileName()).find("<New Value=2/>"), std::string::npos);
    // Nothing is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        names.push_back(entry.path().filename().string());
    // Sorted so the comparison does not depend on the order the directory lists its entries.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> {"Quillora.session", "old-link"}));
}

TEST_F(SessionFile, SaveIntoAMissingFolderFailsQuietly)
{
    // The folder part of the name does not exist: Save returns false instead of throwing, and the
    // following Load shows that no file was created.
    file.SetFileName(folder.File(u"no such folder") + u"/x.session");
    EXPECT_FALSE(file.Save());
    file.Load();
    EXPECT_EQ(file.LoadState(), lsMissing);
}

// ---- Form placement ----

class TFakeForm : public TPlacementForm {
public:
    // The form's state lives in three public fields that the tests set and read: whether it is
    // maximized, whether explicit placement was asked for, and its bounds.
    explicit TFakeForm(TFormBounds bounds) : bounds_(bounds) {}
    TFormBorderKind BorderKind() const override { return TFormBorderKind::Sizeable; }
    bool HasMaximizeButton() const override { return true; }
    bool Maximized() const override { return maximized_; }
    void Maximize() override { maximized_ = true; }
    TFormBounds Bounds() const override { return bounds_; }
    void SetBounds(const TFormBounds& bounds) override { bounds_ = bounds; }
    // All bounds used below lie inside this desktop, and they come back unchanged.
    int DesktopWidth() const override { return 1920; }
    int DesktopHeight() const override { return 1080; }
    void SetExplicitPlacement() override { explicit_ = true; }

    bool maximized_ = false;
    bool explicit_ = false;
    TFormBounds bounds_;
};

TEST_F(SessionFile, PlacementRoundTripThroughTheFile)
{
    TFakeForm closing({100, 50, 640, 480});
    TFakeForm maximized({0, 0, 800, 600});
    maximized.maximized_ = true;
    // FormCloseQuery writes the form's placement into the session tree under the given name; a
    // temporary TFormPlace is enough because the values live in the file's tree.
    TFormPlace(&closing, u"DropDownForm", &file).FormCloseQuery();
    TFormPlace(&maximized, u"MainForm", &file).FormCloseQuery();
    ASSERT_TRUE(file.Save());

    TSessionFile next(u"session");
    next.SetFileName(file.FileName());
    next.Load();
    ASSERT_EQ(next.LoadState(), lsLoaded);

    TFakeForm dropDown({0, 0, 300, 200});
    // FormCreated reads the node back, applies its bounds through SetBounds and asks for explicit
    // placement.
    TFormPlace(&dropDown, u"DropDownForm", &next).FormCreated();
    EXPECT_EQ(dropDown.Bounds(), (TFormBounds{100, 50, 640, 480}));
    EXPECT_TRUE(dropDown.explicit_);

    TFakeForm main({10, 10, 300, 200});
    TFormPlace(&main, u"MainForm", &next).FormCreated();
    EXPECT_TRUE(main.Maximized());
    // A maximized form gets only the maximized state back: its designed bounds stay, and the 800
    // by 600 it had when saved is not applied.
    EXPECT_EQ(main.Bounds(), (TFormBounds{10, 10, 300, 200}));

    // No node: the designed placement stays.
    TFakeForm settingsForm({5, 6, 7, 8});
    TFormPlace(&settingsForm, u"SettingsForm", &next).FormCreated();
    EXPECT_EQ(settingsForm.Bounds(), (TFormBounds{5, 6, 7, 8}));
    // SetExplicitPlacement is not called when no node is found.
    EXPECT_FALSE(settingsForm.explicit_);
}

TEST_F(SessionFile, FormKnot)
{
    TFakeForm form({1, 2, 3, 4});
    // FormKnot needs both a form and a session file; with either one null it gives null and adds
    // nothing.
    EXPECT_EQ(TFormPlace(nullptr, u"MainForm", &file).FormKnot(), nullptr);
    EXPECT_EQ(TFormPlace(&form, u"MainForm", nullptr).FormKnot(), nullptr);

    TFormPlace place(&form, u"MainForm", &file);
    // The first call adds the node directly under the root, named after the form.
    TKnot* knot = place.FormKnot();
    ASSERT_NE(knot, nullptr);
    EXPECT_EQ(knot->ParentKnot(), &file.Knot());
    EXPECT_EQ(place.FormKnot(), knot);  // found again, not added twice
    EXPECT_EQ(file.Knot().KnotCount(), 1);

    // The root is renamed so the path below shows that GetPath begins with the root's current
    // name.
    file.Knot().SetName(u"S");
    // SetKnotPath puts the node under dotted intermediate nodes; GetPath joins the root name, each
    // path part and the form name with dots.
    place.SetKnotPath(u"Forms.Editor");
    TKnot* nested = place.FormKnot();
    EXPECT_EQ(nested->GetPath(), u"S.Forms.Editor.MainForm");
}

} // namespace
} // namespace quillora
