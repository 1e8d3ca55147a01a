/*
 * Gathers the program's process-wide startup services on Windows: a lazily made record of the
 * executable's base name, two global atoms and a registered window message; the single-instance
 * check that wakes an earlier instance; the folders for settings and data, derived from the
 * executable's version information and the shell's folders; and the Startup shortcut, made through
 * the shell link object or deleted. Every function that needs the base name calls ProcessValues
 * itself, so whichever runs first creates the record. FinalizeProcessValues is meant to run last,
 * because a later call to ProcessValues would create a fresh record and fresh atoms.
 */
#include "shell/win32/AppStartup.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

#include "foundation/Files.h"
#include "foundation/Localization.h"
#include "foundation/Utils.h"
#include "foundation/win32/CursorServiceWin.h"
#include "foundation/win32/WinPaths.h"

namespace quillora {

namespace {
// Owned here: created by ProcessValues and deleted by FinalizeProcessValues.
TProcessValues* values = nullptr;
// The single-instance mutex is never closed, so its name stays taken for the life of the process.
HANDLE instanceMutex = nullptr;
}

TProcessValues& ProcessValues()
{
    if (!values) {
        values = new TProcessValues;
        values->ExeBaseName = GetBaseName(ModuleFileName());
        // The hotkey atom's name is the base name plus "HotKey", so copies of the program under
        // different names get different atoms. The drop-down atom's name is fixed.
        values->HotKeyAtom = GlobalAddAtomW(WidePtr(values->ExeBaseName + u"HotKey"));
        values->DropDownHotKeyAtom = GlobalAddAtomW(L"QuilloraDropDownHotKeyAtom");
        values->FocusedWindowMessage = RegisterWindowMessageW(L"QuilloraFocusedWindowMessage");
    }
    return *values;
}

void FinalizeProcessValues()
{
    if (!values) return;
    // A zero atom means GlobalAddAtomW failed, so there is nothing to delete.
    if (values->HotKeyAtom) GlobalDeleteAtom(values->HotKeyAtom);
    if (values->DropDownHotKeyAtom) GlobalDeleteAtom(values->DropDownHotKeyAtom);
    delete values;
    values = nullptr;
}

void LoadProgramCursors()
{
    static const struct {
        TCursor Index;
        LPCWSTR Name;
        TCursor Fallback;
    } cursors[] = {
        {2, L"diExpandButtonCursor", crHandPoint},      {10, L"crTextorFieldBeam", crIBeam},
        {11, L"crTextorFieldElementsBeam", crIBeam},    {12, L"crTextorFieldDropDownBeam", crIBeam},
        {13, L"crTextorContainerBeam", crIBeam},        {14, L"crTextorContainerTextBeam", crIBeam},
        {15, L"crTextorLeftZone", crArrow},             {16, L"crTextorDragMove", crArrow},
        {17, L"crTextorDragCopy", crArrow},
    };
    // Each entry gives a screen cursor number, a resource name and a stock cursor that is passed
    // as the fallback.
    for (const auto& cursor : cursors) LoadCursorResource(cursor.Index, cursor.Name, cursor.Fallback);
}

bool IsAnotherInstanceRunning()
{
    const String& name = ProcessValues().ExeBaseName;
    // Cleared first so that GetLastError afterwards reflects only CreateMutexW: zero means this
    // process made the mutex, and ERROR_ALREADY_EXISTS means another instance did.
    SetLastError(0);
    HANDLE mutex = CreateMutexW(nullptr, TRUE, WidePtr(name));
    if (mutex && GetLastError() == 0) {
        instanceMutex = mutex; // held until the process ends
        return false;
    }
    // The handle that was opened onto the other instance's mutex is not kept.
    if (mutex) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
    String title = LoadString(TitleStringId);
    // The window is found by class name and by the title loaded for the current language. When no
    // such window exists, nothing is posted and true is still returned.
    HWND window = FindWindowW(L"TAppMainForm", WidePtr(title));
    if (window) PostMessageW(window, WM_SHOWINSTANCE, 0, 0);
    return true;
}

void CreateAnnouncementMutexes(const String& name)
{
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    // A DACL that is present but null grants access to every user, so processes under other
    // accounts can open these mutexes too.
    SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE);
    SECURITY_ATTRIBUTES attributes {sizeof(attributes), &descriptor, FALSE};
    // The handles are not stored, so both mutexes stay open until the process ends. The "Global\"
    // name makes the second one visible across sessions.
    CreateMutexW(&attributes, FALSE, WidePtr(name));
    CreateMutexW(&attributes, FALSE, WidePtr(u"Global\\" + name));
}

String ReadVersionValue(const String& name)
{
    String exe = ModuleFileName();
    DWORD handle = 0;
    // Zero means there is no version resource or the query failed, and the value is then empty.
    DWORD size = GetFileVersionInfoSizeW(WidePtr(exe), &handle);
    if (!size) return {};
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(WidePtr(exe), 0, size, block.data())) return {};
    struct Translation {
        WORD Language;
        WORD CodePage;
    }* translation = nullptr;
    UINT length = 0;
    // Only the first entry of the translation table is used. Its language and code page, for
    // example 0x0409 and 0x04b0, are written as eight hex digits "040904b0" to name the string
    // block in the path built below.
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof(Translation))
        return {};
    wchar_t prefix[64];
    wsprintfW(prefix, L"\\StringFileInfo\\%04x%04x\\", translation->Language, translation->CodePage);
    std::wstring path = std::wstring(prefix) + WidePtr(name);
    wchar_t* value = nullptr;
    UINT n = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &n) || !value || n == 0) return {};
    // n counts characters and may include the terminator, which is why trailing zeros are trimmed
    // below.
    String text = FromWide(value, n);
    while (!text.empty() && text.back() == 0) text.pop_back();
    return text;
}

void ReadVersionNames(String& companyName, String& productName)
{
    companyName = ReadVersionValue(u"CompanyName");
    productName = ReadVersionValue(u"ProductName");
}

namespace {
String ShellFolder(int id)
{
    wchar_t path[MAX_PATH] {};
    // CSIDL_FLAG_CREATE makes the shell create the folder when it is missing. On failure the empty
    // result makes the caller fall back.
    if (FAILED(SHGetFolderPathW(nullptr, id | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return IncludeTrailingPathDelimiter(FromWide(path, wcslen(path)));
}
} // namespace

TFilePaths SetupFilePaths()
{
    String company, product;
    ReadVersionNames(company, product);
    String programFolder = GetProgramFolder();
    String dataFolder = programFolder;
    String appData = ShellFolder(CSIDL_LOCAL_APPDATA);
    // Settings go to the local application-data folder plus company plus product only when both
    // names exist and that folder could be created. Otherwise they stay in the program folder.
    if (!company.empty() && !product.empty() && !appData.empty()) {
        String folder = appData + company + u"\\" + product + u"\\";
        if (ForceFolders(folder)) dataFolder = folder;
    }
    String docFolder = programFolder;
    String documents = ShellFolder(CSIDL_PERSONAL);
    // Unlike the data folder, this folder is not created here.
    if (!product.empty() && !documents.empty()) docFolder = documents + product + u"\\";
    return ComputeFilePaths(dataFolder, docFolder, ProcessValues().ExeBaseName);
}

namespace {
// FOLDERID_Startup, spelt out: the import library that defines it also defines interface
// identifiers that the accessibility library defines again.
const GUID StartupFolderId = {0xB97D20BB, 0xF46A, 0x4C97, {0xBA, 0x10, 0x5E, 0x36, 0x08, 0x43, 0x08, 0x54}};
} // namespace

String GetStartupFolder()
{
    // The known folder, never a relative path: without one there is no shortcut.
    PWSTR path = nullptr;
    String result;
    // The shell allocates the path with the COM allocator, hence CoTaskMemFree. The path is freed
    // whether or not the call succeeded.
    if (SUCCEEDED(SHGetKnownFolderPath(StartupFolderId, 0, nullptr, &path)) && path)
        result = FromWide(path, wcslen(path));
    if (path) CoTaskMemFree(path);
    if (!IsAbsolutePath(result)) return {};
    return IncludeTrailingPathDelimiter(result);
}

namespace {
// The shell link object and its two interfaces.
const GUID ShellLinkClassId = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID ShellLinkWId = {0x000214F9, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID PersistFileId = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
} // namespace

String GetStartupShortcutPath()
{
    const String folder = GetStartupFolder();
    return folder.empty() ? String() : folder + ProcessValues().ExeBaseName + u".lnk";
}

bool IsAbsolutePath(const String& path)
{
    // "X:\..." or a UNC path "\\server\share...".
    if (path.size() >= 3 && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) &&
        path[1] == u':' && (path[2] == u'\\' || path[2] == u'/'))
        return true;
    // Traced: "C:\a" and "c:/a" pass the first test, and "\\srv\x" passes this one. "\\\x" fails
    // because a third delimiter follows, and "C:a" and "\x" fail both tests.
    return path.size() >= 3 && (path[0] == u'\\' || path[0] == u'/') && (path[1] == u'\\' || path[1] == u'/') &&
           path[2] != u'\\' && path[2] != u'/';
}

bool CreateShortcut(const String& target, const String& linkFile, const String& arguments, const String& description)
{
    // S_FALSE, meaning COM was already initialized on this thread, also counts as success and is
    // balanced by CoUninitialize. A failure, such as a different apartment mode, leaves COM
    // untouched.
    bool initialized = SUCCEEDED(CoInitialize(nullptr));
    bool ok = false;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(ShellLinkClassId, nullptr, CLSCTX_INPROC_SERVER, ShellLinkWId,
                                   reinterpret_cast<void**>(&link)))) {
        // The setters' results are not checked; only Save decides the return value.
        link->SetPath(WidePtr(target));
        link->SetArguments(WidePtr(arguments));
        link->SetDescription(WidePtr(description));
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(PersistFileId, reinterpret_cast<void**>(&file)))) {
            // FALSE: the link object does not adopt linkFile as its current file. The file is
            // written either way.
            ok = SUCCEEDED(file->Save(WidePtr(linkFile), FALSE));
            file->Release();
        }
        link->Release();
    }
    if (initialized) CoUninitialize();
    return ok;
}

void ApplyAutoStart(bool autoStart)
{
    String path = GetStartupShortcutPath();
    if (path.empty()) return;
    bool exists = FileExists(path);
    // When the shortcut already matches, nothing is touched, so an existing shortcut is not
    // rewritten.
    if (autoStart == exists) return;
    if (autoStart) {
        CreateShortcut(ModuleFileName(), path, {}, {});
    } else {
        // A read-only attribute would make DeleteFileW fail, so the attributes are reset first.
        SetFileAttributesW(WidePtr(path), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(WidePtr(path));
    }
}

} // namespace quillora
