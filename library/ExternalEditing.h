#pragma once
// Editing data in another program through a temporary file: the registry of the
// temporary files and of who owns each, making a file, writing it again, launching the
// program that edits it, and deleting it. It knows nothing of what the data belongs
// to: an owner is a number (the data element's identifier), and the caller decides
// which program to start.
//
// A temporary file belongs to one owner: the one it was made for, or the one that
// claimed a name it loaded. No other live owner is handed the same name while the
// program runs, and a file is written again or deleted only for its owner.

#include <cstdint>
#include <map>
#include <unordered_map>

#include "foundation/Streams.h"
#include "foundation/Strings.h"

namespace quillora {

// ---- trust checks ----

// True when the system would run code from a file of this type when it is opened by
// its association ("exe", "bat", "cmd", "js", "lnk", "msi", "ps1", ...; without regard
// to case, also with trailing dots or spaces that the file system drops).
bool IsExecutableDataType(StringView type);

// The extension of a temporary file for `type`: control characters and " * / : < > ?
// \ | removed, cut to 260 characters.
String TemporaryFileExtension(StringView type);

// The pattern of the temporary files ("File1.png", ...).
inline constexpr StringView ExternalEditingFilePattern = u"File%d";

// True when `fileName` is "File" + a number from 1 (no leading zeros) + "." + an
// extension that TemporaryFileExtension keeps as it is, directly inside
// `documentFolder` (when not empty) or `tempFolder` (folders compared without regard to
// case and to the kind of path delimiter).
bool IsExternalEditingFileName(const String& fileName, const String& documentFolder, const String& tempFolder);

// ---- the registry ----

class TExternalEditFiles {
public:
    // ---- owners ----
    // Counts a live owner (an exact copy may briefly share one number).
    void AddOwner(int32_t owner);
    void RemoveOwner(int32_t owner);
    bool IsLive(int32_t owner) const { return live_.count(owner) != 0; }

    // ---- files ----
    // Makes `owner` the owner of `fileName`; false when another live owner holds it.
    bool Claim(const String& fileName, int32_t owner);
    bool Owns(const String& fileName, int32_t owner) const;
    // Creates "File<n>.<extension>" in `folder` with the smallest n whose file does not
    // exist and whose name was never handed out in this run, writes `data` to it and
    // makes `owner` its owner. Raises when no file can be created; a file that cannot be
    // written is deleted again and the error passes on.
    String Create(const String& folder, const String& extension, const TMemoryStream& data, int32_t owner);
    // Writes `data` again into `owner`'s file when it is gone (an undone Apply or Cancel
    // deleted it); nothing otherwise.
    void WriteAgainIfGone(const String& fileName, const TMemoryStream& data, int32_t owner);
    // Deletes `owner`'s file; nothing for a file of another owner or of none.
    void Remove(const String& fileName, int32_t owner);

private:
    std::unordered_map<int32_t, int> live_;
    // Every name handed out or accepted while the program runs (folded), with its owner.
    std::map<String, int32_t> owners_;
};

// The registry of the running program.
TExternalEditFiles& ExternalEditFiles();

// How the program that edits a temporary file is chosen.
enum TExternalEditor : uint8_t {
    eeAssociated,     // the program the system associates with the file's type
    eeProgram,        // a program the user picked from the list (gets the quoted name)
    eeCustomEditor,   // the program of the settings (gets the quoted name)
    eeOpenWithDialog, // the system's "Open with" dialog
};

// Raises the refusal for a type that would run code when a program opens it in the
// way `editor`; a custom editor of the user's own choice is trusted with any type.
void CheckEditableType(const String& extension, TExternalEditor editor);
// Starts the program that edits `fileName`: `program` is the picked program or the
// custom editor's path (a missing custom editor raises "Specified external editor not
// found"). Types that would run code are refused (CheckEditableType).
void LaunchExternalEditor(const String& fileName, TExternalEditor editor, const String& program);

} // namespace quillora
