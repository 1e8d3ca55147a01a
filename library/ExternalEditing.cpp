#include "library/ExternalEditing.h"

#include "elements/Messages.h"
#include "foundation/Exceptions.h"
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

// The types whose files the system runs, or hands to an interpreter, when they are
// opened by their association.
constexpr StringView ExecutableTypes[] = {
    u"ade",  u"adp",  u"app",   u"appref-ms", u"application", u"applescript", u"bas",   u"bat",    u"chm",
    u"cmd",  u"com",  u"cpl",   u"crt",       u"csh",         u"der",         u"diagcab", u"exe",
    u"fxp",  u"gadget", u"grp", u"hlp",       u"hpj",         u"hta",          u"inf",
    u"ins",  u"isp",  u"its",   u"jar",       u"jnlp",        u"js",          u"jse",   u"ksh",    u"library-ms",
    u"lnk",  u"mad",  u"maf",   u"mag",       u"mam",         u"maq",         u"mar",   u"mas",    u"mat",
    u"mau",  u"mav",  u"maw",   u"mcf",       u"mda",         u"mdb",         u"mde",   u"mdt",    u"mdw",
    u"mdz",  u"msc",  u"msh",   u"msh1",      u"msh1xml",     u"msh2",        u"msh2xml", u"mshxml", u"msi",
    u"msix", u"msixbundle", u"msp", u"mst",   u"ops",         u"pcd",   u"pif",    u"pl",
    u"plg",  u"prf",  u"prg",   u"ps1",       u"ps1xml",      u"ps2",         u"ps2xml", u"psc1",  u"psc2",
    u"psd1", u"psm1", u"pst",   u"py",        u"pyc",         u"pyo",         u"pyw",   u"pyz",    u"pyzw",
    u"rb",   u"reg",  u"scf",   u"scr",       u"sct",         u"search-ms",   u"settingcontent-ms", u"shb",
    u"shs",  u"slk",  u"theme",     u"url",         u"vb",    u"vbe",    u"vbp",
    u"vbs",  u"vhd",  u"vhdx",  u"vsmacros",  u"vsw",         u"webpnp",      u"website", u"ws",   u"wsc",
    u"wsf",  u"wsh",  u"xbap",  u"xll",       u"xnk",         u"appx",        u"appxbundle", 
    
};

bool IsForbiddenInExtension(Char c)
{
    return c < 32 || c == u'"' || c == u'*' || c == u'/' || c == u':' || c == u'<' || c == u'>' || c == u'?' ||
           c == u'\\' || c == u'|';
}

String NormalizedFolder(const String& folder)
{
    String result = folder;
    for (Char& c : result)
        if (c == u'/') c = u'\\';
    while (result.size() > 1 && result.back() == u'\\') result.pop_back();
    return result;
}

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

} // namespace

bool IsExecutableDataType(StringView type)
{
    // The file system drops trailing dots and spaces: "exe." and "exe " open as "exe".
    size_t end = type.size();
    while (end > 0 && (type[end - 1] == u'.' || type[end - 1] == u' ')) --end;
    StringView bare = type.substr(0, end);
    // A type with a stream name or a further dot ("txt:x", "a.exe") is never trusted.
    if (bare.find_first_of(u":.") != StringView::npos) return true;
    for (StringView executable : ExecutableTypes)
        if (SameTextAscii(bare, executable)) return true;
    return false;
}

String TemporaryFileExtension(StringView type)
{
    String result;
    for (Char c : type)
        if (!IsForbiddenInExtension(c)) result += c;
    if (result.size() > 260) result.resize(260);
    return result;
}

bool IsExternalEditingFileName(const String& fileName, const String& documentFolder, const String& tempFolder)
{
    size_t slash = fileName.find_last_of(u"\\/");
    if (slash == String::npos) return false;
    const String folder = NormalizedFolder(fileName.substr(0, slash + 1));
    const String name = fileName.substr(slash + 1);
    bool inFolder = (!documentFolder.empty() && SameTextIgnoreCase(folder, NormalizedFolder(documentFolder))) ||
                    (!tempFolder.empty() && SameTextIgnoreCase(folder, NormalizedFolder(tempFolder)));
    if (!inFolder) return false;
    // "File" + number + "." + extension, in exactly this case.
    if (name.size() < 7 || name.compare(0, 4, u"File") != 0) return false;
    size_t i = 4;
    if (name[i] < u'1' || name[i] > u'9') return false;
    while (i < name.size() && name[i] >= u'0' && name[i] <= u'9') ++i;
    if (i - 4 > 9) return false;
    if (i >= name.size() || name[i] != u'.') return false;
    const String extension = name.substr(i + 1);
    return !extension.empty() && extension.find(u'.') == String::npos && TemporaryFileExtension(extension) == extension;
}

// ---- the registry ----

void TExternalEditFiles::AddOwner(int32_t owner)
{
    if (owner) ++live_[owner];
}

void TExternalEditFiles::RemoveOwner(int32_t owner)
{
    auto it = live_.find(owner);
    if (it != live_.end() && --it->second <= 0) live_.erase(it);
}

bool TExternalEditFiles::Claim(const String& fileName, int32_t owner)
{
    const String key = FoldFileName(fileName);
    auto it = owners_.find(key);
    if (it != owners_.end() && it->second != owner && IsLive(it->second)) return false;
    owners_[key] = owner;
    return true;
}

bool TExternalEditFiles::Owns(const String& fileName, int32_t owner) const
{
    if (fileName.empty()) return false;
    auto it = owners_.find(FoldFileName(fileName));
    return it != owners_.end() && it->second == owner;
}

String TExternalEditFiles::Create(const String& folder, const String& extension, const TMemoryStream& data,
                                  int32_t owner)
{
    const String base = IncludeTrailingPathDelimiter(folder);
    String fileName;
    std::unique_ptr<TFileStream> file;
    for (int n = 1; n < INT32_MAX && !file; ++n) {
        String name = base + FormatFileNumber(String(ExternalEditingFilePattern), n);
        if (!extension.empty()) name += u"." + extension;
        if (owners_.count(FoldFileName(name))) continue; // handed out before
        if (FileExists(name)) continue;
        file = TFileStream::CreateNew(name);
        if (file) fileName = name;
    }
    if (!file) throw Exception(u"Cannot create a temporary file in \"" + base + u"\"");
    Claim(fileName, owner);
    try {
        file->Write(data);
        file->Close();
    } catch (...) {
        file.reset();
        RemoveFile(fileName);
        throw;
    }
    return fileName;
}

void TExternalEditFiles::WriteAgainIfGone(const String& fileName, const TMemoryStream& data, int32_t owner)
{
    if (!Owns(fileName, owner) || FileExists(fileName)) return;
    if (auto file = TFileStream::CreateNew(fileName)) file->Write(data);
}

void TExternalEditFiles::Remove(const String& fileName, int32_t owner)
{
    if (Owns(fileName, owner)) RemoveFile(fileName);
}

TExternalEditFiles& ExternalEditFiles()
{
    static TExternalEditFiles files;
    return files;
}

// ---- launching ----

void CheckEditableType(const String& extension, TExternalEditor editor)
{
    if (editor != eeCustomEditor && IsExecutableDataType(extension))
        throw Exception(FormatString(sidUnsafeDataType, {SanitizeMessageArgument(extension)}));
}

void LaunchExternalEditor(const String& fileName, TExternalEditor editor, const String& program)
{
    CheckEditableType(GetExtension(fileName), editor);
    TShellService& shell = Service<TShellService>();
    const String quoted = u"\"" + fileName + u"\"";
    switch (editor) {
    case eeOpenWithDialog: {
        const String parameters = u"shell32,OpenAs_RunDLL " + fileName;
        if (shell.Execute(u"edit", u"rundll32.exe", parameters, swShowNormal) <= 32)
            shell.Execute({}, u"rundll32.exe", parameters, swShowNormal);
        return;
    }
    case eeProgram:
        if (shell.Execute(u"edit", program, quoted, swShowNormal) <= 32) ShellOpen(program, quoted);
        return;
    case eeCustomEditor:
        if (program.empty() || !FileExists(program)) throw Exception(FormatString(sidEditorNotFound, {program}));
        if (shell.Execute(u"edit", program, quoted, swShowNormal) <= 32) ShellOpen(program, quoted);
        return;
    case eeAssociated:
        if (shell.Execute(u"edit", fileName, {}, swShowNormal) <= 32) ShellOpen(fileName);
        return;
    }
}

} // namespace quillora
