// The three-way merge of the snippet document by paragraphs: a table of what the two
// sides did against the base, with and without elements in the paragraphs, and the
// paragraph map that keeps the caret in place across a reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Knot.h"
#include "shell/DataMerge.h"

namespace quillora {
namespace {

using TParagraphs = std::vector<std::string>;

// A document root from paragraphs: the text of each, where "@Name" stands for an
// element node of that name (its text is the characters after it up to the next "@").
void Build(TKnot& root, const TParagraphs& paragraphs)
{
    root.Clear();
    root.SetName(u"Quillora");
    root.WriteString(u"FormatVersion", u"1.2");
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) root.AddKnot(u"Br");
        const std::string& text = paragraphs[i];
        size_t at = 0;
        while (at < text.size()) {
            if (text[at] == '@') {
                size_t end = at + 1;
                while (end < text.size() && text[end] != ' ' && text[end] != '@') ++end;
                root.AddKnot(Utf8ToString(text.substr(at + 1, end - at - 1)))->WriteInteger(u"Kind", 1);
                at = end;
            } else {
                size_t end = text.find('@', at);
                if (end == std::string::npos) end = text.size();
                root.AddKnot(u"Chars")->WriteString(u"Value", Utf8ToString(text.substr(at, end - at)));
                at = end;
            }
        }
    }
}

// The paragraphs of a root, written back in the notation of Build.
TParagraphs Read(TKnot& root)
{
    TParagraphs paragraphs;
    for (const auto& paragraph : SplitParagraphs(root)) {
        std::string text;
        for (TKnot* node : paragraph)
            text += node->Name() == u"Chars" ? StringToUtf8(node->ReadString(u"Value")) : "@" + StringToUtf8(node->Name());
        paragraphs.push_back(text);
    }
    return paragraphs;
}

struct TCase {
    const char* Name;
    TParagraphs Base, Local, Remote, Merged;
    // Each conflict as local first, local count, remote first, remote count.
    std::vector<std::vector<int>> Conflicts;
};

TEST(DataMerge, TableOfCases)
{
    const TCase cases[] = {
        {"remote adds, local unchanged", {"a", "b"}, {"a", "b"}, {"a", "x", "b"}, {"a", "x", "b"}, {}},
        {"local adds, remote unchanged", {"a", "b"}, {"a", "b", "y"}, {"a", "b"}, {"a", "b", "y"}, {}},
        {"adds at different places", {"a", "b", "c"}, {"a", "L", "b", "c"}, {"a", "b", "c", "R"},
         {"a", "L", "b", "c", "R"}, {}},
        {"add/add at the same place keeps both", {"a", "b"}, {"a", "L", "b"}, {"a", "R", "b"}, {"a", "L", "R", "b"}, {}},
        {"the same addition on both sides once", {"a"}, {"a", "n"}, {"a", "n"}, {"a", "n"}, {}},
        {"the same change on both sides once", {"a", "b", "c"}, {"a", "B", "c"}, {"a", "B", "c"}, {"a", "B", "c"}, {}},
        {"both delete the same", {"a", "b", "c"}, {"a", "c"}, {"a", "c"}, {"a", "c"}, {}},
        {"remote deletes, local changes elsewhere", {"a", "b", "c"}, {"a2", "b", "c"}, {"a", "b"}, {"a2", "b"}, {}},
        {"changed here, deleted there: the change stays", {"a", "b", "c"}, {"a", "b2", "c"}, {"a", "c"},
         {"a", "b2", "c"}, {{1, 1, 2, 0}}},
        {"deleted here, changed there: the change stays", {"a", "b", "c"}, {"a", "c"}, {"a", "b3", "c"},
         {"a", "b3", "c"}, {{1, 0, 1, 1}}},
        {"conflict at the start", {"a", "b"}, {"a1", "b"}, {"a2", "b"}, {"a1", "a2", "b"}, {{0, 1, 1, 1}}},
        {"conflict at the end", {"a", "b"}, {"a", "b1"}, {"a", "b2"}, {"a", "b1", "b2"}, {{1, 1, 2, 1}}},
        {"conflict keeps a paragraph both sides have once", {"a", "b", "z"}, {"a", "x", "b1", "z"},
         {"a", "x", "b2", "z"}, {"a", "x", "b1", "b2", "z"}, {{2, 1, 3, 1}}},
        {"blank lines between snippets", {"a", "", "b"}, {"a", "", "b", "", "c"}, {"a1", "", "b"},
         {"a1", "", "b", "", "c"}, {}},
        {"a file without snippets as the base", {}, {"s", "t"}, {"u"}, {"s", "t", "u"}, {}},
        {"an element changed there, text added here", {"x@Enter", "y"}, {"x@Enter", "y", "z"}, {"x@Tab", "y"},
         {"x@Tab", "y", "z"}, {}},
        {"the same text with another element is another snippet", {"go@Enter"}, {"go@Tab"}, {"go@Home"},
         {"go@Tab", "go@Home"}, {{0, 1, 1, 1}}},
        {"elements kept where nothing changed", {"@Caret", "b"}, {"@Caret", "b", "c"}, {"a", "@Caret", "b"},
         {"a", "@Caret", "b", "c"}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TKnot base, local, remote, merged;
        Build(base, c.Base);
        Build(local, c.Local);
        Build(remote, c.Remote);
        if (c.Base.empty()) base.DeleteChildren();
        const TMergeResult result = MergeDocuments(base, local, remote, merged);
        EXPECT_EQ(Read(merged), c.Merged);
        std::vector<std::vector<int>> conflicts;
        for (const TMergeConflict& k : result.Conflicts)
            conflicts.push_back({k.LocalFirst, k.LocalCount, k.RemoteFirst, k.RemoteCount});
        EXPECT_EQ(conflicts, c.Conflicts);
        EXPECT_EQ(result.SameAsLocal, c.Merged == c.Local);
        EXPECT_EQ(result.SameAsRemote, c.Merged == c.Remote);
        // The merged root is the local one's: its name and parameters.
        EXPECT_EQ(merged.Name(), u"Quillora");
        EXPECT_EQ(merged.ReadString(u"FormatVersion"), u"1.2");
    }
}

TEST(DataMerge, ElementNodesAreCopiedWholeAndTheTreesStayAsTheyWere)
{
    TKnot base, local, remote, merged;
    Build(base, {"a", "z"});
    Build(local, {"a", "z", "b"});
    Build(remote, {"a@Date", "z", "c"});
    remote.FindKnot(u"Date")->WriteString(u"Mask", u"yyyy-mm-dd");
    const String remoteBefore = remote.SaveToText(), localBefore = local.SaveToText();
    MergeDocuments(base, local, remote, merged);
    EXPECT_EQ(Read(merged), (TParagraphs {"a@Date", "z", "b", "c"}));
    ASSERT_NE(merged.FindKnot(u"Date"), nullptr);
    EXPECT_EQ(merged.FindKnot(u"Date")->ReadString(u"Mask"), u"yyyy-mm-dd");
    EXPECT_EQ(remote.SaveToText(), remoteBefore);
    EXPECT_EQ(local.SaveToText(), localBefore);
}

TEST(DataMerge, SnippetCountAndParagraphMap)
{
    TKnot doc, other;
    Build(doc, {"one", "", "@Enter", "two"});
    EXPECT_EQ(CountSnippets(doc), 3);
    TKnot empty(u"Quillora");
    EXPECT_EQ(CountSnippets(empty), 0);

    Build(other, {"new", "one", "two"});
    EXPECT_EQ(MapParagraphIndex(doc, other, 0), 1); // kept: its new place
    EXPECT_EQ(MapParagraphIndex(doc, other, 3), 2);
    EXPECT_EQ(MapParagraphIndex(doc, other, 2), 2); // gone: after the kept one before it
    EXPECT_EQ(MapParagraphIndex(doc, other, 9), 2); // past the end: the last one
}

} // namespace
} // namespace quillora
