#include "shell/TrayAppDocument.h"

#include "elements/Element.h"
#include "elements/Filer.h"
#include "elements/Messages.h"
#include "elements/Scheme.h"
#include "foundation/Clock.h"
#include "foundation/Exceptions.h"
#include "foundation/Files.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/SafeReplace.h"
#include "foundation/Service.h"
#include "foundation/Utils.h"
#include "library/Log.h"
#include "shell/DataFile.h"
#include "shell/DataVersions.h"

#include <cstdio>
#include <memory>
#include <system_error>
#include <thread>
#include <ctime>

namespace quillora {

TTrayAppDocument::TTrayAppDocument() : undoRedo_(std::make_unique<TUndoRedo>()) {}

TTrayAppDocument::~TTrayAppDocument()
{
    // The scheme's elements may still record into the undo engine while they go.
    scheme_.reset();
    undoRedo_.reset();
}

void TTrayAppDocument::Initialize()
{
    scheme_ = CreateScheme();
    scheme_->SetUndoRedo(undoRedo_.get());
}

TElement* TTrayAppDocument::Root() const { return scheme_ ? scheme_->Root() : nullptr; }

void TTrayAppDocument::Protect(const String& fileName, String reason)
{
    protectedFileName_ = fileName;
    protectionReason_ = std::move(reason);
    overwriteConfirmed_ = false;
}

namespace {

// Packs bytes into `target` on a thread of its own, which frees them once packed; the
// packing is waited for when the object goes. Without a thread, the bytes are packed at
// once. A packing that fails leaves `target` empty (a merge then has no base).
class TPackingThread {
public:
    TPackingThread(TPackedBytes& target, std::string bytes) : target_(target)
    {
        auto owned = std::make_unique<std::string>(std::move(bytes));
        try {
            thread_ = std::thread([this, raw = owned.get()] { Pack(*raw); });
            owned_ = std::move(owned);
        } catch (const std::system_error&) {
            Pack(*owned);
        }
    }
    ~TPackingThread()
    {
        if (thread_.joinable()) thread_.join();
    }
    TPackingThread(const TPackingThread&) = delete;
    TPackingThread& operator=(const TPackingThread&) = delete;

private:
    void Pack(std::string& bytes) noexcept
    {
        try {
            target_.Pack(bytes);
        } catch (...) {
            target_.Clear();
        }
        std::string().swap(bytes);
    }

    TPackedBytes& target_;
    std::unique_ptr<std::string> owned_;
    std::thread thread_;
};

} // namespace

void TTrayAppDocument::LoadDataFile(const String& fileName)
{
    loadMessages_.clear();
    protectedFileName_.clear();
    protectionReason_.clear();
    overwriteConfirmed_ = false;
    // The load reports into a list of its own: the scheme's list (the log's) may refuse
    // kinds the user does not want to read, but every report protects the file.
    TElementMessages& messages = scheme_->SchemeMessages();
    messages.Clear();
    TElementMessages reports;
    scheme_->SetSchemeMessages(&reports);
    dataFileName_ = fileName;
    dataFileBytes_.Clear();
    try {
        // The stamp first: a change while the file is read shows as a stamp that differs.
        dataFileStamp_ = GetFileStamp(fileName);
        std::string bytes = ReadWholeFile(fileName);
        TBusyCursor busy;
        scheme_->SetFileName(fileName);
        TKnot knot;
        knot.LoadFromBytes(bytes);
        // The knots hold what they need of the bytes: they are packed beside the building
        // of the document and let go once packed.
        TPackingThread packing(dataFileBytes_, std::move(bytes));
        scheme_->LoadFromReadKnot(scheme_->Root(), smDocument, &knot);
    } catch (const Exception& e) {
        scheme_->SetSchemeMessages(&messages);
        dataFileBytes_.Clear();
        if (!FileExists(fileName)) {
            scheme_->SetFileName(fileName);
            dataFileStamp_ = {};
            return;
        }
        loadMessages_.push_back(e.Message());
        Protect(fileName, e.Message());
        throw;
    }
    scheme_->SetSchemeMessages(&messages);
    for (int i = 0; i < reports.Count(); ++i) {
        const TElementMessage& report = reports.GetItems(i);
        loadMessages_.push_back(report.GetText());
        auto copy = std::make_unique<TElementMessage>(report.Kind);
        copy->Parts = report.Parts;
        messages.Add(std::move(copy));
    }
    if (!loadMessages_.empty()) Protect(fileName, loadMessages_.front());
    // What the checks found wrong with the loaded elements is told too; it protects nothing.
    ReportElementMessages(*scheme_, messages);
}

bool TTrayAppDocument::IsProtected(StringView fileName) const
{
    return !protectedFileName_.empty() && !overwriteConfirmed_ && SameFileName(fileName, protectedFileName_);
}

void TTrayAppDocument::ConfirmOverwrite() { overwriteConfirmed_ = true; }

String TTrayAppDocument::ProtectionNotice() const
{
    if (protectedFileName_.empty() || overwriteConfirmed_) return {};
    return FormatString(sidDataFileProtected, {protectedFileName_, protectionReason_});
}

void TTrayAppDocument::SaveDataFile(const String& fileName, const String& backupFileName, int versionDays)
{
    if (IsProtected(fileName))
        throw Exception(FormatString(sidSaveRefusedProtected, {fileName, protectionReason_}));
    // A file that did not load completely is never overwritten: with the user's word it
    // goes aside, and it is not copied over a good backup or into the versions either.
    bool overwritingProtected = !protectedFileName_.empty() && SameFileName(fileName, protectedFileName_);
    if (overwritingProtected) {
        if (FileExists(fileName)) {
            const String aside = UnreadableDataFileName(fileName);
            TReplaceError error;
            if (!ReplaceFileAtomically(fileName, aside, error))
                throw Exception(FormatString(sidUnreadableNotMovedAside, {fileName, error.Text}));
        }
    } else {
        if (!backupFileName.empty()) {
            try {
                RefreshBackup(fileName, backupFileName);
            } catch (...) {
                // A backup that cannot be made never stops the save.
            }
        }
        KeepDatedVersion(fileName, versionDays, static_cast<int64_t>(std::time(nullptr)));
    }
    SaveBound(fileName);
    if (overwritingProtected) {
        protectedFileName_.clear();
        protectionReason_.clear();
        overwriteConfirmed_ = false;
    }
}

void TTrayAppDocument::SaveBound(const String& fileName)
{
    std::string written;
    scheme_->SaveToFile(fileName, false, &written);
    dataFileName_ = fileName;
    dataFileBytes_.Assign(std::move(written));
    dataFileStamp_ = GetFileStamp(fileName);
}

void TTrayAppDocument::SaveDataFileCopy(const String& fileName)
{
    if (IsProtected(fileName))
        throw Exception(FormatString(sidSaveRefusedProtected, {fileName, protectionReason_}));
    scheme_->SaveToFile(fileName, true);
}

void TTrayAppDocument::ExportFile(const String& fileName)
{
    if (IsProtected(fileName))
        throw Exception(FormatString(sidSaveRefusedProtected, {fileName, protectionReason_}));
    scheme_->SaveToFile(fileName);
}

void TTrayAppDocument::SetDataFileState(const TFileStamp& stamp, std::string bytes)
{
    dataFileStamp_ = stamp;
    dataFileBytes_.Assign(std::move(bytes));
}

void TTrayAppDocument::BindDataFile(const String& fileName, const TFileStamp& stamp, std::string bytes)
{
    dataFileName_ = fileName;
    SetDataFileState(stamp, std::move(bytes));
}

void TTrayAppDocument::LoadVersionInstead(const String& fileName, const String& versionFile)
{
    TElementMessages& messages = scheme_->SchemeMessages();
    messages.Clear();
    scheme_->LoadFromFile(versionFile);
    scheme_->SetFileName(fileName);
    dataFileName_ = fileName;
    dataFileBytes_.Clear();
    dataFileStamp_ = GetFileStamp(fileName);
    // The unreadable file stays protected, but the user chose: a save moves it aside.
    if (protectedFileName_.empty()) Protect(fileName, {});
    overwriteConfirmed_ = true;
    ReportElementMessages(*scheme_, messages);
}

String UnreadableDataFileName(const String& fileName)
{
    const TDateTimeParts today = Service<ILocalClock>().Now();
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.Year, today.Month, today.Day);
    const String extension = GetExtension(fileName);
    const String stem = ExtractFilePath(fileName) + GetBaseName(fileName) + u".unreadable-" + AsciiToString(date);
    const String tail = extension.empty() ? String() : u"." + extension;
    String name = stem + tail;
    for (int n = 2; FileExists(name); ++n) name = stem + u"-" + IntToString(n) + tail;
    return name;
}

} // namespace quillora
