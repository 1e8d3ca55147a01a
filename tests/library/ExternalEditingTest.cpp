// External editing apart from any element: the one list of the types that may be opened
// in another program, the names of the temporary files, and the registry that makes,
// hands out and deletes them only for their owner.
#include <gtest/gtest.h>

#include <set>

#include "foundation/Exceptions.h"
#include "foundation/Files.h"
#include "foundation/Streams.h"
#include "foundation/Utils.h"
#include "library/ExternalEditing.h"
#include "support/TempFolder.h"

namespace quillora {
namespace {

using testing::TempFolder;

TEST(ExternalEditing, OnlyTypesOfTheListAreOpened)
{
    const std::pair<const char16_t*, bool> cases[] = {
        // pictures, PDF, plain and rich text, office documents without macros
        {u"png", true}, {u"PNG", true}, {u"jpg", true}, {u"jpeg", true}, {u"gif", true}, {u"bmp", true},
        {u"ico", true}, {u"tif", true}, {u"webp", true}, {u"pdf", true}, {u"txt", true}, {u"rtf", true},
        {u"docx", true}, {u"xlsx", true}, {u"pptx", true}, {u"odt", true},
        // programs and scripts
        {u"exe", false}, {u"bat", false}, {u"cmd", false}, {u"js", false}, {u"vbs", false}, {u"ps1", false},
        {u"msi", false}, {u"lnk", false}, {u"scr", false}, {u"hta", false}, {u"jar", false},
        // what the issue named: remote sessions, disk images, pages, macros, sandboxes, themes
        {u"rdp", false}, {u"iso", false}, {u"html", false}, {u"htm", false}, {u"mht", false}, {u"svg", false},
        {u"docm", false}, {u"xlsm", false}, {u"doc", false}, {u"xls", false}, {u"wsb", false},
        {u"themepack", false}, {u"url", false},
        // anything else, and what the file system would turn into a type of the list
        {u"bin", false}, {u"", false}, {u"png.", false}, {u"png ", false}, {u"png:x", false}, {u"p.png", false},
    };
    for (auto [type, openable] : cases) EXPECT_EQ(IsOpenableDataType(type), openable) << StringToUtf8(type);
    EXPECT_NO_THROW(CheckOpenableType(u"png"));
    EXPECT_THROW(CheckOpenableType(u"rdp"), Exception);
}

TEST(ExternalEditing, OnlyTheProgramsOwnNamesInItsFolderAreTrusted)
{
    const String folder = u"C:\\Users\\u\\AppData\\Local\\Loomwise\\Quillora\\Editing\\";
    const std::pair<String, bool> cases[] = {
        {folder + u"File1-0123456789ABCDEF.png", true},
        {u"c:\\users\\U\\appdata\\local\\loomwise\\quillora\\editing\\File12-FFFFFFFFFFFFFFFF.pdf", true},
        {u"C:/Users/u/AppData/Local/Loomwise/Quillora/Editing/File3-0000000000000000.gif", true},
        {folder + u"File1.png", false},                      // no random part
        {folder + u"File1-0123456789abcdef.png", false},     // the digits in upper case
        {folder + u"File1-0123456789ABCDE.png", false},      // one digit short
        {folder + u"File0-0123456789ABCDEF.png", false},
        {folder + u"File01-0123456789ABCDEF.png", false},
        {folder + u"file1-0123456789ABCDEF.png", false},
        {folder + u"File1-0123456789ABCDEF.exe", false},     // never opened
        {folder + u"File1-0123456789ABCDEF", false},
        {folder + u"File1-0123456789ABCDEF.tar.gz", false},
        {folder + u"File1-0123456789ABCDEF.png:evil", false},
        {folder + u"sub\\File1-0123456789ABCDEF.png", false},
        {folder + u"..\\File1-0123456789ABCDEF.png", false},
        {u"C:\\Users\\u\\Documents\\Quillora\\File1-0123456789ABCDEF.png", false},
        {u"File1-0123456789ABCDEF.png", false},
        {u"", false},
    };
    for (const auto& [name, trusted] : cases)
        EXPECT_EQ(IsExternalEditingFileName(name, folder), trusted) << StringToUtf8(name);
    EXPECT_FALSE(IsExternalEditingFileName(folder + u"File1-0123456789ABCDEF.png", u""));
    EXPECT_EQ(TemporaryFileExtension(u"p\"n*g/:<>?\\|\x01"), u"png");
    EXPECT_EQ(TemporaryFileExtension(String(300, u'a')).size(), 260u);
}

TEST(ExternalEditing, FilesAreFreshAndServeOnlyTheirOwner)
{
    TempFolder temp;
    const String folder = IncludeTrailingPathDelimiter(temp.File(u"Editing"));
    TExternalEditFiles files(folder);
    files.AddOwner(7);
    files.AddOwner(8);
    const TMemoryStream data(std::vector<uint8_t> {1, 2, 3});
    std::set<String> names;
    for (int i = 0; i < 3; ++i) names.insert(files.Create(u"png", data, 7));
    ASSERT_EQ(names.size(), 3u);
    for (const String& name : names) {
        EXPECT_TRUE(IsExternalEditingFileName(name, folder)) << StringToUtf8(name);
        EXPECT_TRUE(files.Owns(name, 7));
        EXPECT_FALSE(files.Owns(name, 8));
        EXPECT_EQ(ReadWholeFile(name), std::string("\x01\x02\x03", 3));
    }
    const String name = *names.begin();

    // Another owner can neither take, read nor delete it while its owner lives.
    EXPECT_FALSE(files.Claim(name, 8));
    std::string bytes;
    String error;
    EXPECT_EQ(files.Read(name, 8, bytes, error), TReadBack::Missing);
    files.Remove(name, 8);
    EXPECT_TRUE(FileExists(name));
    EXPECT_EQ(files.Read(name, 7, bytes, error), TReadBack::Ok);
    EXPECT_FALSE(files.Changed(name, 7, data));
    WriteWholeFile(name, "edited");
    EXPECT_TRUE(files.Changed(name, 7, data));
    EXPECT_FALSE(files.Changed(name, 8, data));
    files.Remove(name, 7);
    EXPECT_FALSE(FileExists(name));
    EXPECT_FALSE(files.Changed(name, 7, data)); // a missing file holds no changes
    files.WriteAgainIfGone(name, data, 7);
    EXPECT_TRUE(FileExists(name));

    // A name of the program's from an earlier run is taken back by the first who asks;
    // once its owner is gone, another may take it.
    const String earlier = folder + u"File40-0123456789ABCDEF.png";
    EXPECT_TRUE(files.Claim(earlier, 8));
    files.RemoveOwner(8);
    EXPECT_TRUE(files.Claim(earlier, 9));
    EXPECT_FALSE(files.Claim(temp.File(u"File41-0123456789ABCDEF.png"), 9)); // not in the folder
}

} // namespace
} // namespace quillora
