#include "foundation/SessionFile.h"

#include <string_view>

#include "foundation/Files.h"
#include "foundation/SafeReplace.h"
#include "foundation/SaveTemporaries.h"
#include "foundation/Streams.h"
#include "foundation/Utils.h"

namespace quillora {

String UnreadableSideFileName(const String& fileName) { return fileName + u".unreadable"; }

TSessionFile::TSessionFile(String commandLineSearchExt) : commandLineSearchExt_(std::move(commandLineSearchExt))
{
    knot_.SetOptions(SessionFileKnotOptions);
}

void TSessionFile::Load()
{
    movedAsideName_.clear();
    keptUnreadable_ = false;
    try {
        knot_.LoadFromFile(fileName_);
        if (!knot_.Corrupt()) {
            loadState_ = lsLoaded;
            return;
        }
        // A partial tree would hand half-read placements and settings to the program.
        knot_.Clear();
        loadState_ = lsUnreadable;
    } catch (...) {
        bool exists = false;
        try {
            exists = FileExists(fileName_);
        } catch (...) {
        }
        loadState_ = exists ? lsUnreadable : lsMissing;
    }
    if (loadState_ != lsUnreadable) return;
    // Never silently replaced: the file goes aside before anything writes the defaults.
    const String aside = UnreadableSideFileName(fileName_);
    TReplaceError error;
    if (ReplaceFileAtomically(fileName_, aside, error))
        movedAsideName_ = aside;
    else
        keptUnreadable_ = true;
}

bool TSessionFile::Save()
{
    if (keptUnreadable_) return false;
    try {
        knot_.SetName(GetBaseName(fileName_));
        // UTF-8 keeps every character of a path; the ANSI code page would not.
        TMemoryStream stream;
        knot_.SaveToStream(stream, TTextEncoding::Utf8);
        WriteFileSafely(fileName_, std::string_view(reinterpret_cast<const char*>(stream.Data()), stream.Size()));
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace quillora
