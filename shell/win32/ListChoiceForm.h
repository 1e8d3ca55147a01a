#pragma once
// TListChoiceForm: a modal dialog that asks the user to choose one line of a list (the
// versions to restore): a prompt, the list with its first line selected, OK and Cancel.
// A double click or Enter chooses the selected line; Escape cancels.
#include "foundation/win32/WinInclude.h"

#include <vector>

#include "foundation/Strings.h"
#include "foundation/win32/Window.h"

namespace quillora {

class TListChoiceForm : public TWindow {
public:
    TListChoiceForm(String caption, String prompt, std::vector<String> items);
    ~TListChoiceForm() override;

    // Shows the dialog over `owner` (disabled meanwhile); the index of the chosen line,
    // -1 when cancelled.
    int ShowModal(HWND owner);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateControls();
    void Close(bool chosen);

    String caption_;
    String prompt_;
    std::vector<String> items_;
    HFONT font_ = nullptr;
    HWND list_ = nullptr;
    bool closed_ = false;
    int choice_ = -1;
};

} // namespace quillora
