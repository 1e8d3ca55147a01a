#pragma once
// TTrayAppDocument: the document of the resident program. It owns the scheme (the
// element tree of the snippets), its undo engine, and loads and saves the data file.
//
// A data file that exists but did not load completely (it is corrupt, of a newer
// format, or holds data this version did not read) is protected: saving to that name
// and refreshing the backup from it are refused with a clear message until the user
// saves under another name or confirms overwriting (ConfirmOverwrite). Without that, the
// next autosave would replace the user's real file with the part this version read.

#include <memory>
#include <string>
#include <vector>

#include "foundation/FileStamp.h"
#include "foundation/StringIds.h"
#include "foundation/Strings.h"
#include "foundation/UndoRedo.h"
#include "foundation/Utils.h"
#include "elements/Scheme.h" // New makes and hands over the scheme

namespace quillora {

class TElement;


class TTrayAppDocument {
public:
    TTrayAppDocument(const TTrayAppDocument&) = delete;
    TTrayAppDocument& operator=(const TTrayAppDocument&) = delete;
    virtual ~TTrayAppDocument();

    // Creates a document of class T (T derives from TTrayAppDocument) with its scheme.
    template <class T, class... Args> static std::unique_ptr<T> New(Args&&... args)
    {
        std::unique_ptr<T> document(new T(std::forward<Args>(args)...));
        document->Initialize();
        return document;
    }

    TScheme* Scheme() const { return scheme_.get(); }
    TUndoRedo* UndoRedo() const { return undoRedo_.get(); }
    TElement* Root() const;

    // Loads the scheme from the file, which becomes the data file (below). A missing
    // file leaves the document empty (the scheme still takes the name); an existing file
    // that cannot be read raises its error and is protected. The texts of the load's
    // reports are in LoadMessages; any report protects the file.
    void LoadDataFile(const String& fileName);
    // RefreshBackup (when `backupFileName` is not empty) and the day's dated version
    // (KeepDatedVersion with `versionDays`), then the safe save of the scheme to
    // `fileName`, which becomes the scheme's file name and the data file. Raises the
    // message sidSaveRefusedProtected when `fileName` is protected; a failed save raises
    // its error and leaves the old file as it was. A backup or version that cannot be
    // made never stops the save. A protected file that the user allowed to be replaced
    // is moved aside first (UnreadableDataFileName), never overwritten.
    void SaveDataFile(const String& fileName, const String& backupFileName, int versionDays = 0);
    // The safe save of the scheme to `fileName` as a copy: no backup, and the scheme
    // keeps its file name. Raises as SaveDataFile does.
    void SaveDataFileCopy(const String& fileName);
    // Saves to `fileName` (no backup); the scheme then names that file, but the data
    // file stays what it was.
    void ExportFile(const String& fileName);

    // ---- the data file as it was last loaded or saved ----
    // Its name (empty before the first load), its stamp then, and its bytes then (the
    // base of a merge with a version that another program wrote).
    const String& DataFileName() const { return dataFileName_; }
    const TFileStamp& DataFileStamp() const { return dataFileStamp_; }
    std::string DataFileBytes() const { return dataFileBytes_.Bytes(); }
    bool HasDataFileBytes() const { return !dataFileBytes_.Empty(); }
    bool IsDataFileBytes(std::string_view bytes) const { return dataFileBytes_.Equals(bytes); }
    // The file on disk is known to be `bytes` with `stamp` now (the document took them over).
    void SetDataFileState(const TFileStamp& stamp, std::string bytes);
    void SetDataFileStamp(const TFileStamp& stamp) { dataFileStamp_ = stamp; }
    // The document stands for the data file `fileName` now, which is `bytes` with `stamp`.
    void BindDataFile(const String& fileName, const TFileStamp& stamp, std::string bytes);

    // Loads the snippets of `versionFile` (a backup or dated version) in place of the data
    // file `fileName` that could not be read: the document names `fileName`, which stays
    // protected, but its first save moves it aside instead of asking. Raises the version's
    // load error.
    void LoadVersionInstead(const String& fileName, const String& versionFile);

    // The reports of the last LoadDataFile, one text each, in order.
    const std::vector<String>& LoadMessages() const { return loadMessages_; }
    // The data file that must not be overwritten; empty when none.
    const String& ProtectedFileName() const { return protectedFileName_; }
    bool IsProtected(StringView fileName) const;
    // The user confirmed that the protected file may be overwritten.
    void ConfirmOverwrite();
    // The message that tells the user once that the file is protected (sidDataFileProtected);
    // empty when nothing is protected.
    String ProtectionNotice() const;
    // Protects `fileName` (a data file that must not be overwritten) for `reason`.
    void Protect(const String& fileName, String reason);
    const String& ProtectionReason() const { return protectionReason_; }

protected:
    TTrayAppDocument();
    // The document's scheme (slot 0); called once, by New.
    virtual std::unique_ptr<TScheme> CreateScheme() = 0;

private:
    void Initialize();
    void SaveBound(const String& fileName);

    std::unique_ptr<TUndoRedo> undoRedo_;
    std::unique_ptr<TScheme> scheme_;
    std::vector<String> loadMessages_;
    String protectedFileName_;
    String protectionReason_;
    bool overwriteConfirmed_ = false;
    String dataFileName_;
    TFileStamp dataFileStamp_;
    // Packed when loaded: they would otherwise lie beside the whole document as it is
    // built from them. The bytes of a save stay as written (packing them would add a
    // fifth to every save).
    TPackedBytes dataFileBytes_;
};

// The name an unreadable data file is moved aside to before a save takes its place:
// "<folder><base name>.unreadable-yyyy-mm-dd.<extension>" with today's date (Service<
// ILocalClock>()), "-2", "-3", ... after the date when that name is taken.
String UnreadableDataFileName(const String& fileName);

} // namespace quillora
