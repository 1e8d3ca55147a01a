#pragma once
// Editing data in another program through a temporary file: which types may be opened
// at all, the registry of the temporary files and of who owns each, making a file in the
// program's own folder, writing it again, launching the program that edits it, reading
// it back and deleting it. It knows nothing of what the data belongs to: an owner is a
// number (the data element's identifier), and the caller decides which program to
// start.
//
// A temporary file is always made by the program, in its own folder, under a fresh name
// that holds a random part; a document only keeps its name. A name stored in a document
// is taken back only when it is such a name in the program's folder and no other live
// owner holds it, so a document can never make the program read, overwrite or delete a
// file it did not make for that document. No other live owner is handed the same name
// while the program runs, and a file is written again or deleted only for its owner.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "foundation/Streams.h"
#include "foundation/Strings.h"

namespace quillora {

// ---- what may be opened ----

// The one list of the types whose files may be opened in another program: pictures,
// PDF, plain and rich text, and office documents that cannot hold macros (compared
// without regard to case; a type with anything else, a trailing dot or space included,
// is not on it). Data of any other type is offered through Save to File only.
bool IsOpenableDataType(StringView type);
// Raises sidTypeNotOpened for a type that is not on the list.
void CheckOpenableType(StringView type);

// The extension of a temporary file for `type`: control characters and " * / : < > ?
// \ | removed, cut to 260 characters.
String TemporaryFileExtension(StringView type);

// The temporary files are "File<n>-<16 hexadecimal digits>.<extension>".
inline constexpr StringView ExternalEditingFilePattern = u"File%d";
// True when `fileName` is such a name (the number from 1 without leading zeros, the
// digits in upper case, an extension that TemporaryFileExtension keeps as it is and
// that may be opened) directly inside `folder` (compared without regard to case and to
// the kind of path delimiter).
bool IsExternalEditingFileName(const String& fileName, const String& folder);

// ---- the registry ----

// How reading the edited file back went.
enum class TReadBack : uint8_t {
    Ok,
    Missing, // the file is gone
    InUse,   // another program still holds it open for writing
    Failed,  // any other failure; the platform's message in `error`
};

class TExternalEditFiles {
public:
    // `folder`: the program's own folder for the temporary files (made when the first
    // file is).
    explicit TExternalEditFiles(String folder = {}) : folder_(std::move(folder)) {}

    const String& Folder() const { return folder_; }
    void SetFolder(String folder) { folder_ = std::move(folder); }

    // ---- owners ----
    // Counts a live owner (an exact copy may briefly share one number).
    void AddOwner(int32_t owner);
    void RemoveOwner(int32_t owner);
    bool IsLive(int32_t owner) const { return live_.count(owner) != 0; }

    // ---- files ----
    // Makes `owner` the owner of `fileName`, a name the program made (in this run or
    // an earlier one, IsExternalEditingFileName in Folder()); false when it is not such a
    // name or another live owner holds it.
    bool Claim(const String& fileName, int32_t owner);
    bool Owns(const String& fileName, int32_t owner) const;
    // Creates a new temporary file for `extension` in Folder() (made when missing), under
    // a fresh name, writes `data` to it and makes `owner` its owner. Raises when no file
    // can be created; a file that cannot be written is deleted again and the error passes
    // on.
    String Create(const String& extension, const TMemoryStream& data, int32_t owner);
    // Writes `data` again into `owner`'s file when it is gone (an undone Apply or Cancel
    // deleted it); nothing otherwise.
    void WriteAgainIfGone(const String& fileName, const TMemoryStream& data, int32_t owner);
    // Reads `owner`'s file back while no other program may write it; Missing for a file
    // of another owner or of none.
    TReadBack Read(const String& fileName, int32_t owner, std::string& bytes, String& error) const;
    // Whether `owner`'s file holds anything else than `original` (a file that cannot be
    // read counts as changed; a missing one does not).
    bool Changed(const String& fileName, int32_t owner, const TMemoryStream& original) const;
    // Deletes `owner`'s file; nothing for a file of another owner or of none.
    void Remove(const String& fileName, int32_t owner);

private:
    // Folder(), or the temporary folder when none was given.
    String EffectiveFolder() const;

    String folder_;
    std::unordered_map<int32_t, int> live_;
    // Every name handed out or accepted while the program runs (folded), with its owner.
    std::map<String, int32_t> owners_;
};

// The registry of the running program: the one provided as
// FindService<TExternalEditFiles>() (the program's own folder), else one in the
// temporary folder.
TExternalEditFiles& ExternalEditFiles();

// ---- launching ----

// How the program that edits a temporary file is chosen.
enum TExternalEditor : uint8_t {
    eeAssociated,     // the program the system associates with the file's type
    eeProgram,        // a program the user picked from the list (gets the quoted name)
    eeCustomEditor,   // the program of the settings (gets the quoted name)
    eeOpenWithDialog, // the system's "Open with" dialog
};

// Starts the program that edits `fileName`: `program` is the picked program or the
// custom editor's path (a missing custom editor raises "Specified external editor not
// found"). A type that may not be opened is refused (CheckOpenableType).
void LaunchExternalEditor(const String& fileName, TExternalEditor editor, const String& program);

} // namespace quillora
