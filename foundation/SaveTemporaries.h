#pragma once
// The temporary files of safe saves: a document is written to "Rplc<N>.tmp" beside its
// target (N = 1, 2, ... the first free number) before it takes the target's place. A
// save that is killed half-way leaves its file behind; the next successful save beside
// the same target clears such leftovers away.

#include <cstdint>
#include <string_view>

#include "foundation/Strings.h"

namespace quillora {

inline constexpr StringView SaveTemporaryPattern = u"Rplc%d"; // for CreateUniqueFile
inline constexpr StringView SaveTemporaryExtension = u"tmp";

// A save that is running writes its file within seconds; one left alone this long
// (by its last write) belongs to no running save.
inline constexpr int64_t StaleSaveTemporaryAge = 10 * 60;

// True when `name` (without a folder) is a save temporary: "Rplc", a number from 1
// without leading zeros, ".tmp", in exactly this case.
bool IsSaveTemporaryName(StringView name);

// Deletes the save temporaries directly in `folder` (no subfolders) that are plain files
// last written at least `minAgeSeconds` before `nowUnixSeconds`. Files of a later time
// (a save running now, also in another process, or a clock that differs), links,
// folders and files the platform will not delete (read-only, or held open by their
// writer) stay. Never raises; returns how many files were deleted.
int RemoveStaleSaveTemporaries(const String& folder, int64_t nowUnixSeconds,
                               int64_t minAgeSeconds = StaleSaveTemporaryAge);

// Writes `bytes` into `fileName` safely: a new save temporary in the target's folder
// takes the bytes and is made durable, then it replaces the target in one step, and the
// stale save temporaries beside it are cleared away. Raises on failure, leaving the old
// file as it was: the platform's message when the temporary file cannot be made or
// written (it is deleted again), "Cannot create file "%1". %2" when it cannot replace
// the target (the new content then stays in it).
void WriteFileSafely(const String& fileName, std::string_view bytes);

} // namespace quillora
