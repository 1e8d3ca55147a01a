/*
 * Implements the snippet document's root element and the document class declared beside it. The
 * root fixes its options when created, drops logic frames from the classes it accepts, and takes
 * its padding from the sheet canvas's theme. The document builds two schemes, its own and a
 * read-only log scheme whose root's message list receives the document scheme's reports. Checks on
 * a file's tree load a copy into a throwaway document, so the live document is untouched. Changes
 * to the live text go through the root's Edit, with tekWholeText for a replacement and tekAppend
 * for added snippets.
 */
#include "shell/Document.h"

#include <cstdio>

#include "elements/ClassesGroups.h"
#include "elements/CustomSheet.h"
#include "elements/Filer.h"
#include "elements/Scheme.h"
#include "foundation/Exceptions.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/StringIds.h"
#include "elements/Messages.h"
#include "library/Log.h"
#include "render/SheetCanvas.h"
#include "shell/DataMerge.h"
#include "text/SchemeTextor.h"
#include "text/Textor.h"
#include "typing/MacroElements.h"

namespace quillora {

namespace {
// Content with embedded elements, all characters, tabs and line breaks.
constexpr uint32_t RootOptions = teoContent | teoWorkspaceHeight | teoNoMaxWidth | teoFillWidth | teoFillHeight;
// Pins the combined flag value, so a change to any of these flag constants stops the build here.
static_assert(RootOptions == 0x44420001);
constexpr uint32_t RootTextOptions = 127;
} // namespace

void TQuilloraRoot::Create()
{
    TTextorElement::Create();
    // Set after the base's Create, so these values replace any options it set.
    SetOptions(RootOptions);
    SetTextOptions(RootTextOptions);
}

void TQuilloraRoot::GetAcceptedClasses(TElementClassList& list)
{
    // The macro group is added only when its index is a valid group, so a negative or too-large
    // index adds nothing. It is added first, so its classes come before the text element's.
    if (MacroClassesGroup >= 0 && MacroClassesGroup < ClassesGroups().Count()) AddGroupClasses(list, MacroClassesGroup);
    TTextorElement::GetAcceptedClasses(list);
    // Logic frames are not allowed in the document.
    for (size_t i = list.size(); i > 0; --i)
        if (list[i - 1]->GetClassName() == u"TElement_LogicFrame") list.erase(list.begin() + static_cast<long>(i - 1));
}

void TQuilloraRoot::GetPadding(TRect& rect)
{
    // The document's text keeps the sheet's own padding from the window's edges.
    TSheetCanvas* canvas = Sheet() ? Sheet()->GetCanvas() : nullptr;
    // Without a sheet or a canvas, the padding is an empty rectangle.
    rect = canvas ? canvas->GetThemePadding(steSheet) : TRect {};
}

// Valid because CreateScheme builds the document's scheme from TQuilloraRoot::Class().
TQuilloraRoot* TQuilloraDocument::QuilloraRoot() const { return static_cast<TQuilloraRoot*>(Root()); }

TTextor& TQuilloraDocument::Text() const { return QuilloraRoot()->Text(); }

std::unique_ptr<TScheme> TQuilloraDocument::CreateScheme()
{
    // The log classes are registered before the log scheme is built from TLogRoot's class.
    RegisterLogClasses();
    auto scheme = std::make_unique<TScheme>(&TQuilloraRoot::Class(), u"Quillora");
    logScheme_ = std::make_unique<TScheme>(&TLogRoot::Class());
    logScheme_->SetReadOnly(true);
    // Needs the log scheme created just above, because its root owns the list that the document
    // scheme reports into.
    scheme->SetSchemeMessages(&LogRoot()->DocumentMessages());
    return scheme;
}

TQuilloraDocument::~TQuilloraDocument()
{
    // The document's scheme outlives the log here: it reports into its own list again.
    if (Scheme()) Scheme()->SetSchemeMessages(nullptr);
}

TLogRoot* TQuilloraDocument::LogRoot() const
{
    // Null until CreateScheme has run.
    return logScheme_ ? static_cast<TLogRoot*>(logScheme_->Root()) : nullptr;
}

bool TQuilloraDocument::SetStarterText(const String& dropDownHotKey)
{
    // Only an empty text is replaced, so existing snippets are never overwritten.
    if (!Text().IsEmpty()) return false;
    // The two line breaks split the text into the three paragraphs.
    Text().SetText(u"Type text here and press\r\n" + dropDownHotKey + u"\r\nin any editor");
    return true;
}

namespace {
// Whether the document text of `knot` (a data file's tree) holds a snippet: loaded
// into a document of its own, some paragraph is not empty.
bool HoldsSnippets(const TKnot& knot)
{
    std::unique_ptr<TQuilloraDocument> trial = TTrayAppDocument::New<TQuilloraDocument>();
    TKnot copy;
    copy.Assign(knot);
    // LoadFromKnot takes a mutable tree, so it gets a copy and the const `knot` stays as it was.
    trial->Scheme()->LoadFromKnot(trial->Root(), smDocument, &copy);
    // A text whose paragraphs are all empty counts as holding no snippet.
    for (TParagraph* p = trial->Text().FirstParagraph(); p; p = p->Next())
        if (!p->IsEmpty()) return true;
    return false;
}

// The reason why `knot`, read from a file, cannot replace the snippets; empty when it can.
String ImportRefusal(TKnot& knot, const String& schemeName)
{
    // The name is checked first, so a plain text file is refused as no snippet file rather than as
    // corrupt. A file without "FormatVersion" passes the version check. The trial load runs only
    // after the cheaper checks pass.
    if (knot.Name() != schemeName) return LoadString(sidNotSnippetFile);
    if (knot.Corrupt()) return LoadString(sidDataCorrupt);
    if (knot.FindParam(u"FormatVersion") &&
        ParseFormatVersion(knot.FindParam(u"FormatVersion")->Text()) > CurrentFormatVersion)
        return LoadString(sidNewerFormat);
    if (!HoldsSnippets(knot)) return LoadString(sidNoSnippetsInFile);
    return {};
}
} // namespace

String TQuilloraDocument::DataKnotRefusal(TKnot& knot) const
{
    if (knot.Name() != Scheme()->SchemeName()) return LoadString(sidNotSnippetFile);
    if (knot.Corrupt()) return LoadString(sidDataCorrupt);
    // The first three checks match ImportRefusal, but there is no snippet requirement: a data file
    // with no snippets is accepted.
    if (knot.FindParam(u"FormatVersion") &&
        ParseFormatVersion(knot.FindParam(u"FormatVersion")->Text()) > CurrentFormatVersion)
        return LoadString(sidNewerFormat);
    // What this version would not read is lost when the snippets are saved again.
    std::unique_ptr<TQuilloraDocument> trial = TTrayAppDocument::New<TQuilloraDocument>();
    TElementMessages reports;
    // Reports of the trial load go to a private list, not into the log.
    trial->Scheme()->SetSchemeMessages(&reports);
    TKnot copy;
    copy.Assign(knot);
    trial->Scheme()->LoadFromKnot(trial->Root(), smDocument, &copy);
    // Detached before returning: `reports` is declared after `trial` and is destroyed first, and
    // the trial's scheme would otherwise keep pointing at it.
    trial->Scheme()->SetSchemeMessages(nullptr);
    return reports.Count() ? reports.GetItems(0).GetText() : String();
}

void TQuilloraDocument::ReplaceSnippets(const TKnot& knot, TKnot& before)
{
    TQuilloraRoot* root = QuilloraRoot();
    // Saved before the edit, because the edit replaces every paragraph.
    const TTextorLocationRange selection = root->Selection();
    TKnot content;
    content.Assign(knot);
    content.SetList();
    root->Edit(tekWholeText, nullptr, false, &content, smDocument, 0);
    const int paragraph = MapParagraphIndex(before, content, selection.EndParagraph);
    // Keeps the caret's character offset in the mapped paragraph; when that position is refused,
    // the caret goes to the paragraph's start.
    if (!root->SetSelection({paragraph, selection.EndChar, paragraph, selection.EndChar}))
        root->SetSelection({paragraph, 0, paragraph, 0});
}

void TQuilloraDocument::ImportFile(const String& fileName)
{
    TKnot knot;
    knot.LoadFromFile(fileName);
    String refusal = ImportRefusal(knot, Scheme()->SchemeName());
    // The check comes before any edit, so a refused file leaves the document unchanged.
    if (!refusal.empty()) throw Exception(FormatString(sidImportRefused, {fileName, refusal}));
    knot.SetList();
    QuilloraRoot()->Edit(tekWholeText, nullptr, true, &knot, 0, 0);
}

void TQuilloraDocument::AppendSnippets(const std::vector<TImportedSnippet>& snippets)
{
    // An empty list makes no edit at all.
    if (snippets.empty()) return;
    TKnot content;
    content.SetList();
    // The flag is true when the last paragraph holds text, which puts a line break before the
    // appended snippets.
    BuildImportContent(snippets, !Text().LastParagraph()->IsEmpty(), content);
    QuilloraRoot()->Edit(tekAppend, nullptr, false, &content, 0, 0);
}

String ExportFileNameForDay(int year, int month, int day)
{
    char buffer[32];
    // Each field is zero-padded: four digits for the year and two each for month and day, so month
    // 3 becomes "03".
    std::snprintf(buffer, sizeof buffer, "%04d_%02d_%02d", year, month, day);
    return AsciiToString(buffer);
}

} // namespace quillora
