/*
 * Decides which data types may be edited outside the program, checks and makes the temporary file
 * names, keeps the registry that ties each name to an owner, and starts the editing program. A
 * name has the form "File<n>-<16 hex digits>.<extension>". Create picks the smallest free n and a
 * random token, and IsExternalEditingFileName checks the exact form and folder before Claim
 * accepts a stored name. live_ counts the owners, and owners_ maps folded names to owners, so
 * Owns, Read, Changed, WriteAgainIfGone and Remove act only for the owner on record.
 */
#include "library/ExternalEditing.h"

#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <system_error>

#include "elements/Messages.h"
#include "foundation/Exceptions.h"
#include "foundation/FileStamp.h"
#include "foundation/FileStream.h"
#include "foundation/Files.h"
#include "foundation/Localization.h"
#include "foundation/SafeReplace.h"
#include "foundation/Service.h"
#include "foundation/StringIds.h"
#include "foundation/TextCompare.h"
#include "foundation/Utils.h"

namespace quillora {

namespace {

// The types whose files are opened in another program: pictures, PDF, plain and rich
// text, office documents without macros. Nothing that runs code, holds macros, links
// to other places or is shown by a browser.
constexpr StringView OpenableTypes[] = {
    // pictures
    u"bmp", u"dib", u"ico", u"cur", u"emf", u"wmf", u"jpeg", u"jpg", u"jpe", u"jfif", u"gif", u"png", u"tif",
    u"tiff", u"tga", u"webp",
    // documents
    u"pdf", u"txt", u"rtf",
    // office documents that cannot hold macros
    u"docx", u"xlsx", u"pptx", u"odt", u"ods", u"odp",
};

// This is also the number of 4-bit steps RandomToken takes, which use all 64 bits of its value.
constexpr int TokenDigits = 16;

bool IsForbiddenInExtension(Char c)
{
    return c < 32 || c == u'"' || c == u'*' || c == u'/' || c == u':' || c == u'<' || c == u'>' || c == u'?' ||
           c == u'\\' || c == u'|';
}

// Turns slashes into backslashes and drops trailing backslashes, but keeps a lone one: "C:/Temp//"
// becomes "C:\Temp", and "\" stays as it is.
String NormalizedFolder(const String& folder)
{
    String result = folder;
    for (Char& c : result)
        if (c == u'/') c = u'\\';
    while (result.size() > 1 && result.back() == u'\\') result.pop_back();
    return result;
}

// Builds the key of owners_. Each character is case-folded (surrogate halves are kept as they are)
// and slashes become backslashes, so "C:/T/File1-..." and "c:\t\FILE1-..." are the same entry.
String FoldFileName(const String& name)
{
    String folded;
    folded.reserve(name.size());
    for (Char c : name) {
        if (c == u'/') c = u'\\';
        folded += IsSurrogate(c) ? c : Char(FoldCase(c));
    }
    return folded;
}

// The number of a temporary file's name ("File<n>-..."), 0 for other names.
int FileNumber(const String& name)
{
    // Needs at least six characters, "File" in exactly this case, and a first digit from 1 to 9,
    // so "File0..." and "file1..." give 0.
    if (name.size() < 6 || name.compare(0, 4, u"File") != 0 || name[4] < u'1' || name[4] > u'9') return 0;
    int64_t number = 0;
    for (size_t i = 4; i < name.size() && name[i] >= u'0' && name[i] <= u'9'; ++i) {
        number = number * 10 + (name[i] - u'0');
        // A number above 999999999 gives 0 instead of overflowing the int, while "File12-..."
        // gives 12.
        if (number > 999999999) return 0;
    }
    return int(number);
}

// 16 upper-case hexadecimal digits from the system's random source.
String RandomToken()
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::random_device random;
    // Two draws of unsigned int are combined into 64 bits. Each digit takes the lowest four bits,
    // so the digits run from least to most significant.
    uint64_t value = (uint64_t(random()) << 32) ^ uint64_t(random());
    String token;
    for (int i = 0; i < TokenDigits; ++i, value >>= 4) token += Char(Digits[value & 15]);
    return token;
}

String NameOf(const String& fileName)
{
    const size_t slash = fileName.find_last_of(u"\\/");
    return slash == String::npos ? fileName : fileName.substr(slash + 1);
}

} // namespace

// ---- what may be opened ----

bool IsOpenableDataType(StringView type)
{
    // The compare uses SameTextAscii, so "PNG" and "png" both match.
    for (StringView openable : OpenableTypes)
        if (SameTextAscii(type, openable)) return true;
    return false;
}

void CheckOpenableType(StringView type)
{
    // The type is sanitized before it goes into the message.
    if (!IsOpenableDataType(type)) throw Exception(FormatString(sidTypeNotOpened, {SanitizeMessageArgument(type)}));
}

String TemporaryFileExtension(StringView type)
{
    String result;
    for (Char c : type)
        if (!IsForbiddenInExtension(c)) result += c;
    if (result.size() > 260) result.resize(260);
    return result;
}

bool IsExternalEditingFileName(const String& fileName, const String& folder)
{
    const size_t slash = fileName.find_last_of(u"\\/");
    if (slash == String::npos || folder.empty()) return false;
    // The folder is everything up to and including the last delimiter. Both sides lose trailing
    // backslashes before a case-insensitive compare, so "C:\T\" and "c:/t" match.
    if (!SameTextIgnoreCase(NormalizedFolder(fileName.substr(0, slash + 1)), NormalizedFolder(folder))) return false;
    // "File" + number + "-" + the random digits + "." + extension, in exactly this case.
    const String name = fileName.substr(slash + 1);
    // FileNumber also rejects a zero, a leading zero or an oversized number, and i then skips the
    // digits it read.
    if (FileNumber(name) == 0) return false;
    size_t i = 4;
    while (i < name.size() && name[i] >= u'0' && name[i] <= u'9') ++i;
    if (i >= name.size() || name[i] != u'-') return false;
    ++i;
    // The token must be exactly 16 upper-case hexadecimal digits. "File3-0123456789ABCDEF.png"
    // passes, while a lower-case digit or a shorter token fails.
    for (int k = 0; k < TokenDigits; ++k, ++i)
        if (i >= name.size() || !((name[i] >= u'0' && name[i] <= u'9') || (name[i] >= u'A' && name[i] <= u'F')))
            return false;
    if (i >= name.size() || name[i] != u'.') return false;
    const String extension = name.substr(i + 1);
    // The extension must be non-empty, hold no further dot, come through TemporaryFileExtension
    // unchanged and be openable. So ".png" is accepted, and ".tar.gz" and ".exe" are not.
    return !extension.empty() && extension.find(u'.') == String::npos &&
           TemporaryFileExtension(extension) == extension && IsOpenableDataType(extension);
}

// ---- the registry ----

void TExternalEditFiles::AddOwner(int32_t owner)
{
    // Owner 0 is never counted and so never counts as live. The count lets an exact copy share a
    // number: the owner stays live until each copy has called RemoveOwner.
    if (owner) ++live_[owner];
}

void TExternalEditFiles::RemoveOwner(int32_t owner)
{
    auto it = live_.find(owner);
    // An unknown owner is ignored, and an entry is erased when its count reaches zero.
    if (it != live_.end() && --it->second <= 0) live_.erase(it);
}

bool TExternalEditFiles::Claim(const String& fileName, int32_t owner)
{
    // A name outside the effective folder, or not of the temporary form, is refused before the
    // registry is consulted.
    if (!IsExternalEditingFileName(fileName, EffectiveFolder())) return false;
    const String key = FoldFileName(fileName);
    auto it = owners_.find(key);
    // Refused only when a different owner that is still live holds the name. A name held by a
    // removed owner is taken over, and claiming one's own name again succeeds.
    if (it != owners_.end() && it->second != owner && IsLive(it->second)) return false;
    owners_[key] = owner;
    return true;
}

String TExternalEditFiles::EffectiveFolder() const { return folder_.empty() ? GetTempFolder() : folder_; }

bool TExternalEditFiles::Owns(const String& fileName, int32_t owner) const
{
    // An empty name is never owned.
    if (fileName.empty()) return false;
    auto it = owners_.find(FoldFileName(fileName));
    return it != owners_.end() && it->second == owner;
}

String TExternalEditFiles::Create(const String& extension, const TMemoryStream& data, int32_t owner)
{
    const String base = IncludeTrailingPathDelimiter(EffectiveFolder());
    // The folder is made on first use.
    ForceFolders(base);
    // The numbers in use, here and in this run: a new file takes the smallest free one.
    std::set<int> used;
    // The used numbers come from the names in owners_ and from the files now in the folder. Other
    // names give 0, which no candidate uses because n starts at 1.
    for (const auto& [name, holder] : owners_) used.insert(FileNumber(NameOf(name)));
    {
        namespace fs = std::filesystem;
        std::error_code error;
        // A listing error ends the scan, keeping the numbers found so far.
        for (fs::directory_iterator it(fs::path(base), error); !error && it != fs::directory_iterator();
             it.increment(error))
            used.insert(FileNumber(String(it->path().filename().u16string())));
    }
    String fileName;
    std::unique_ptr<TFileStream> file;
    // Up to 100 free numbers are tried in increasing order, and a null stream from CreateNew moves
    // on to the next one. With used = {0, 1, 2, 4}, the first try is File3-<token>.
    for (int n = 1, tries = 0; n < INT32_MAX && !file && tries < 100; ++n) {
        if (used.count(n)) continue;
        ++tries;
        String name = base + FormatFileNumber(String(ExternalEditingFilePattern), n) + u"-" + RandomToken();
        if (!extension.empty()) name += u"." + extension;
        file = TFileStream::CreateNew(name);
        if (file) fileName = name;
    }
    if (!file) throw Exception(u"Cannot create a temporary file in \"" + base + u"\"");
    owners_[FoldFileName(fileName)] = owner;
    try {
        file->Write(data);
        file->Close();
    } catch (...) {
        // The stream is released before RemoveFile, so the file is closed when it is deleted. The
        // error then passes to the caller.
        file.reset();
        RemoveFile(fileName);
        throw;
    }
    return fileName;
}

void TExternalEditFiles::WriteAgainIfGone(const String& fileName, const TMemoryStream& data, int32_t owner)
{
    // Acts only for the owner on record and only when the file is missing. A create that fails is
    // ignored.
    if (!Owns(fileName, owner) || FileExists(fileName)) return;
    if (auto file = TFileStream::CreateNew(fileName)) file->Write(data);
}

TReadBack TExternalEditFiles::Read(const String& fileName, int32_t owner, std::string& bytes, String& error) const
{
    bytes.clear();
    // A name this owner does not hold reads as Missing, the same as a deleted file.
    if (!Owns(fileName, owner)) return TReadBack::Missing;
    switch (ReadFileDenyingWrites(fileName, bytes, error)) {
    case TDenyingRead::Ok: return TReadBack::Ok;
    case TDenyingRead::Missing: return TReadBack::Missing;
    case TDenyingRead::InUse: return TReadBack::InUse;
    case TDenyingRead::Failed: break;
    }
    return TReadBack::Failed;
}

bool TExternalEditFiles::Changed(const String& fileName, int32_t owner, const TMemoryStream& original) const
{
    // A missing file, or one held by another owner, counts as unchanged. A read that throws counts
    // as changed.
    if (!Owns(fileName, owner) || !FileExists(fileName)) return false;
    std::string bytes;
    try {
        bytes = ReadWholeFile(fileName);
    } catch (const Exception&) {
        return true;
    }
    // Sizes are compared first. memcmp runs only over a non-empty original, whose size by then
    // equals that of bytes.
    return bytes.size() != original.Size() ||
           (original.Size() && std::memcmp(bytes.data(), original.Data(), original.Size()) != 0);
}

void TExternalEditFiles::Remove(const String& fileName, int32_t owner)
{
    if (Owns(fileName, owner)) RemoveFile(fileName);
}

TExternalEditFiles& ExternalEditFiles()
{
    // A registry provided as a service wins. Otherwise a function-local static, in a "Quillora
    // Editing" folder under the temporary folder, is made on the first call.
    if (TExternalEditFiles* provided = FindService<TExternalEditFiles>()) return *provided;
    static TExternalEditFiles files(GetTempFolder() + u"Quillora Editing");
    return files;
}

// ---- launching ----

void LaunchExternalEditor(const String& fileName, TExternalEditor editor, const String& program)
{
    // The type is refused before anything starts, whatever editor was chosen.
    CheckOpenableType(GetExtension(fileName));
    TShellService& shell = Service<TShellService>();
    const String quoted = u"\"" + fileName + u"\"";
    switch (editor) {
    case eeOpenWithDialog: {
        // rundll32 shows the system's Open with dialog through shell32's OpenAs_RunDLL. The "edit"
        // verb is tried first, then the default verb.
        const String parameters = u"shell32,OpenAs_RunDLL " + fileName;
        // A result of 32 or less is taken as failure and leads to the fallback, here and in the
        // cases below.
        if (shell.Execute(u"edit", u"rundll32.exe", parameters, swShowNormal) <= 32)
            shell.Execute({}, u"rundll32.exe", parameters, swShowNormal);
        return;
    }
    case eeProgram:
        if (shell.Execute(u"edit", program, quoted, swShowNormal) <= 32) ShellOpen(program, quoted);
        return;
    case eeCustomEditor:
        // Only the custom editor's path is checked before launch. An empty or missing path raises
        // sidEditorNotFound with that path.
        if (program.empty() || !FileExists(program)) throw Exception(FormatString(sidEditorNotFound, {program}));
        if (shell.Execute(u"edit", program, quoted, swShowNormal) <= 32) ShellOpen(program, quoted);
        return;
    case eeAssociated:
        // The file itself is executed with the "edit" verb, so the system's association picks the
        // program, and ShellOpen is the fallback.
        if (shell.Execute(u"edit", fileName, {}, swShowNormal) <= 32) ShellOpen(fileName);
        return;
    }
}

} // namespace quillora
