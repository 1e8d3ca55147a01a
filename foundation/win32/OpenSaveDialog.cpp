/*
 * Runs the common dialog for opening or saving a file. It takes its filter, starting name, filter
 * index and title from the object's fields, and writes the chosen name and filter index back only
 * when the user confirms. FilterIndex is zero-based in the object, while the dialog counts from
 * one.
 */
#include "foundation/win32/OpenSaveDialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "foundation/win32/WinPaths.h"

namespace quillora {

bool TOpenSaveDialog::ExecuteOpen(HWND owner) { return Execute(owner, TFileDialogKind::Open); }

bool TOpenSaveDialog::ExecuteSave(HWND owner) { return Execute(owner, TFileDialogKind::Save); }

bool TOpenSaveDialog::Execute(HWND owner, TFileDialogKind kind)
{
    // The filter text separates its parts by "|"; the dialog wants NUL characters and a
    // double NUL at the end.
    String filter = BuildFilter(FileFilters, Options, kind);
    // For example, "Text|*.txt" becomes "Text\0*.txt\0\0".
    for (Char& c : filter)
        if (c == u'|') c = 0;
    filter.push_back(0);
    filter.push_back(0);
    String defaultExt = DefaultSaveExtension(FileFilters);
    // 32768 wide characters fit the longest extended path, and a longer starting name is cut to
    // fit. The buffer is zero-filled, so the copy is always terminated.
    std::vector<wchar_t> buffer(32768, 0);
    size_t n = std::min(FileName.size(), buffer.size() - 1);
    std::copy_n(FileName.data(), n, buffer.begin());

    OPENFILENAMEW ofn {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = reinterpret_cast<const wchar_t*>(filter.c_str());
    ofn.nFilterIndex = static_cast<DWORD>(FilterIndex + 1);
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = Title.empty() ? nullptr : WidePtr(Title);
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (kind == TFileDialogKind::Open) {
        ofn.Flags |= OFN_FILEMUSTEXIST;
    } else {
        if (OverwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
        // WidePtr points into `defaultExt`, which stays alive until the dialog returns.
        if (!defaultExt.empty()) ofn.lpstrDefExt = WidePtr(defaultExt);
    }
    BOOL ok = kind == TFileDialogKind::Open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
    if (!ok) return false;
    // The dialog writes a terminated name into the buffer, so its length is found with wcslen.
    FileName = FromWide(buffer.data(), wcslen(buffer.data()));
    // A zero index from the dialog maps to the first filter.
    FilterIndex = ofn.nFilterIndex > 0 ? static_cast<int>(ofn.nFilterIndex) - 1 : 0;
    return true;
}

} // namespace quillora
