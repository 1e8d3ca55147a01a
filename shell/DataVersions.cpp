/*
 * Keeps dated copies of the data file in a Versions folder next to it and lists them.
 * KeepDatedVersion copies the file under the local day of its last write when that day is before
 * today, then deletes all but the newest keepDays versions. ListDataVersions returns the versions
 * newest first and places a separate backup file among them by write time. ParseVersionName reads
 * back what DataVersionFileName writes, so the two must agree on the format.
 */
#include "shell/DataVersions.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "foundation/Exceptions.h"
#include "foundation/Files.h"
#include "foundation/SafeReplace.h"
#include "foundation/Utils.h"
#include "shell/DataFile.h"

namespace quillora {

namespace {

// The day of a version's name "<base> yyyy-mm-dd.<extension>"; false for other names.
bool ParseVersionName(const String& name, const String& dataFile, int& year, int& month, int& day)
{
    const String base = GetBaseName(dataFile) + u" ";
    const String extension = GetExtension(dataFile);
    const String tail = extension.empty() ? String() : u"." + extension;
    // For data file "a.dat" the name must be 2 + 10 + 4 = 16 characters.
    if (name.size() != base.size() + 10 + tail.size() || !SameFileName(name.substr(0, base.size()), base) ||
        !SameFileName(name.substr(name.size() - tail.size()), tail))
        return false;
    const String date = name.substr(base.size(), 10);
    int values[3] = {0, 0, 0};
    const size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int part = 0; part < 3; ++part)
        for (size_t k = 0; k < lengths[part]; ++k) {
            const Char c = date[starts[part] + k];
            if (c < u'0' || c > u'9') return false;
            values[part] = values[part] * 10 + (c - u'0');
        }
    if (date[4] != u'-' || date[7] != u'-') return false;
    year = values[0], month = values[1], day = values[2];
    // Only the ranges are checked, not the length of the month.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The dated versions of `dataFile`, newest day first.
std::vector<TDataVersion> DatedVersions(const String& dataFile)
{
    namespace fs = std::filesystem;
    std::vector<TDataVersion> versions;
    std::error_code error;
    fs::directory_iterator it(fs::path(DataVersionsFolder(dataFile)), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code statusError;
        // Links and entries whose status cannot be read are skipped.
        if (!it->is_regular_file(statusError) || it->is_symlink(statusError)) continue;
        TDataVersion version;
        if (!ParseVersionName(it->path().filename().u16string(), dataFile, version.Year, version.Month, version.Day))
            continue;
        version.FileName = it->path().u16string();
        // If the write time cannot be read, WriteTime keeps its default.
        GetFileLastWriteTime(version.FileName, version.WriteTime);
        versions.push_back(std::move(version));
    }
    // Versions are ordered by the day in their names, not by their write times.
    std::sort(versions.begin(), versions.end(), [](const TDataVersion& a, const TDataVersion& b) {
        return std::tie(a.Year, a.Month, a.Day) > std::tie(b.Year, b.Month, b.Day);
    });
    return versions;
}

bool SameBytes(const String& a, const String& b)
{
    try {
        // A file that cannot be read counts as different, so a copy is still attempted.
        return ReadWholeFile(a) == ReadWholeFile(b);
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

String DataVersionsFolder(const String& dataFile)
{
    // The folder ends with a delimiter so that file names can be appended directly.
    return ExtractFilePath(dataFile) + u"Versions" + String(1, PathDelimiter());
}

String DataVersionFileName(const String& dataFile, int year, int month, int day)
{
    char date[16];
    // The zero-padded fixed widths match the positions that ParseVersionName reads.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    const String extension = GetExtension(dataFile);
    return DataVersionsFolder(dataFile) + GetBaseName(dataFile) + u" " + AsciiToString(date) +
           (extension.empty() ? String() : u"." + extension);
}

TLocalMoment LocalMomentOf(int64_t unixSeconds)
{
    std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local {};
#ifdef _WIN32
    localtime_s(&local, &moment);
#else
    localtime_r(&moment, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

bool KeepDatedVersion(const String& dataFile, int keepDays, int64_t nowUnixSeconds)
{
    // A non-positive count turns off both copying and pruning.
    if (keepDays <= 0) return false;
    bool copied = false;
    try {
        int64_t written = 0;
        // Only a file last written before today's local midnight becomes a version, so one day's
        // version is not made while that day's writes go on.
        if (GetFileLastWriteTime(dataFile, written) && written < LocalMidnightDaysBefore(nowUnixSeconds, 0)) {
            const TLocalMoment day = LocalMomentOf(written);
            const String version = DataVersionFileName(dataFile, day.Year, day.Month, day.Day);
            const std::vector<TDataVersion> existing = DatedVersions(dataFile);
            // Nothing changed since the newest version: no copy of the same bytes.
            if (!FileExists(version) && (existing.empty() || !SameBytes(existing.front().FileName, dataFile)) &&
                ForceFolders(DataVersionsFolder(dataFile)))
                copied = CopyFileReplacing(dataFile, version);
        }
        // The list is read again so that a new copy counts. With keepDays 3 and 5 versions, the 2
        // oldest are removed.
        std::vector<TDataVersion> versions = DatedVersions(dataFile);
        for (size_t i = size_t(keepDays); i < versions.size(); ++i) RemoveFile(versions[i].FileName);
    } catch (...) {
        // A version that cannot be made never stops the save.
    }
    return copied;
}

std::vector<TDataVersion> ListDataVersions(const String& dataFile, const String& backupFile)
{
    std::vector<TDataVersion> versions = DatedVersions(dataFile);
    TDataVersion backup;
    // The backup is skipped when it is the data file itself or its write time cannot be read.
    if (!backupFile.empty() && !SameFileName(backupFile, dataFile) && GetFileLastWriteTime(backupFile, backup.WriteTime)) {
        backup.FileName = backupFile;
        backup.IsBackup = true;
        const TLocalMoment day = LocalMomentOf(backup.WriteTime);
        backup.Year = day.Year, backup.Month = day.Month, backup.Day = day.Day;
        // The backup goes before the first version written earlier than it. With no such version,
        // it goes at the end.
        auto at = std::find_if(versions.begin(), versions.end(),
                               [&](const TDataVersion& v) { return v.WriteTime < backup.WriteTime; });
        versions.insert(at, std::move(backup));
    }
    return versions;
}

} // namespace quillora
