#pragma once
// What tells that a file changed (its stamp: existence, size and last-write time), and
// reading a file while nobody may write it.

#include <cstdint>
#include <string>

#include "foundation/Strings.h"

namespace quillora {

struct TFileStamp {
    bool Exists = false;
    int64_t Size = 0;
    // The last-write time in the platform's finest unit (100 ns on Windows, 1 ns elsewhere).
    int64_t WriteTime = 0;

    bool operator==(const TFileStamp& other) const
    {
        return Exists == other.Exists && (!Exists || (Size == other.Size && WriteTime == other.WriteTime));
    }
    bool operator!=(const TFileStamp& other) const { return !(*this == other); }
};

// The stamp of a regular file; Exists false when there is none (or a folder has the name).
TFileStamp GetFileStamp(const String& fileName);

enum class TDenyingRead : uint8_t {
    Ok,
    Missing, // no such file
    InUse,   // another program holds it open for writing
    Failed,  // any other failure; the platform's message in `error`
};

// Reads the whole file while no other program may write it (Windows: write sharing
// denied; a file another program holds open for writing is InUse). Elsewhere the file is
// read as it is. Never raises.
TDenyingRead ReadFileDenyingWrites(const String& fileName, std::string& bytes, String& error);

} // namespace quillora
