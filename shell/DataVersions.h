#pragma once
// Dated versions of the data file: beside the backup, one copy per day on which the file
// was saved, kept in the folder "Versions" beside the data file as "<base name>
// yyyy-mm-dd.<extension>", for the last days on which it was saved (the setting
// "VersionDays"; 0 makes none).
//
// The copy of a day is the file as that day's last save left it: it is made before the
// first save of a later day replaces the file.

#include <cstdint>
#include <vector>

#include "foundation/Strings.h"

namespace quillora {

// The folder of the dated versions of `dataFile`, with a trailing delimiter.
String DataVersionsFolder(const String& dataFile);
// The dated version of `dataFile` of that day.
String DataVersionFileName(const String& dataFile, int year, int month, int day);

// A moment in seconds since 1970-01-01 UTC as local date and time.
struct TLocalMoment {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0;
};
TLocalMoment LocalMomentOf(int64_t unixSeconds);

// Before the data file is replaced by a save at `nowUnixSeconds`: when `keepDays` is
// above 0 and the file was last written on an earlier day, it is copied as that day's
// version, unless that version exists or the newest version holds the same bytes; then
// the dated versions beyond the newest `keepDays` are deleted. Never raises; true when
// a copy was made.
bool KeepDatedVersion(const String& dataFile, int keepDays, int64_t nowUnixSeconds);

struct TDataVersion {
    String FileName;
    bool IsBackup = false;
    // The day of a dated version (from its name).
    int Year = 0, Month = 0, Day = 0;
    // The last write, in seconds since 1970-01-01 UTC.
    int64_t WriteTime = 0;
};

// The dated versions of `dataFile`, newest first, with the backup file (when it exists
// and is not the data file itself) in the place of its last write.
std::vector<TDataVersion> ListDataVersions(const String& dataFile, const String& backupFile);

} // namespace quillora
