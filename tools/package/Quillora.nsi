; Quillora's setup (scripts/package.sh builds it with makensis).
;
; Installs Quillora.exe and QuilloraHook.dll for the current user (the per-user program
; folder, no administrator rights) or, by choice, for everyone (Program Files, after the
; system's elevation prompt), with a Start menu shortcut and an entry in Apps and Features.
; A running Quillora is closed through its own Exit command first (it saves what it holds)
; and started again afterwards when the user asks for it, or, in a silent setup, when it
; was running. The uninstaller removes the program's files, its shortcuts and its entry,
; and never the user's data, backup, versions, settings or session.
;
; Command line: /S silent; /AllUsers for everyone (needs administrator rights);
; /CurrentUser (the default); /D=FOLDER the installation folder (last, unquoted).
;
; Defines passed by scripts/package.sh: PRODUCT_NSH (the generated Product.nsh with
; the version), STAGE (folder with the files to install), ICON, OUT_FILE.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "${PRODUCT_NSH}"
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include WinMessages.nsh

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${QUILLORA_PRODUCT}"
!define EXE_NAME "${QUILLORA_PRODUCT}.exe"
!define HOOK_NAME "${QUILLORA_PRODUCT}Hook.dll"
; The main window's class and its File > Exit command (shell/MainMenus.h, mcFileExit).
!define MAIN_WINDOW_CLASS "TAppMainForm"
!define EXIT_COMMAND 103
; The program holds a mutex of its executable's name for as long as it runs.
!define INSTANCE_MUTEX "${QUILLORA_PRODUCT}"
!define ERROR_ELEVATION_REQUIRED 740

Name "${QUILLORA_PRODUCT}"
OutFile "${OUT_FILE}"
InstallDir ""
BrandingText "${QUILLORA_PRODUCT} ${QUILLORA_VERSION}"

VIProductVersion "${QUILLORA_VERSION_BINARY}"
VIFileVersion "${QUILLORA_VERSION_BINARY}"
VIAddVersionKey /LANG=1033 "ProductName" "${QUILLORA_PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${QUILLORA_COMPANY}"
VIAddVersionKey /LANG=1033 "FileDescription" "${QUILLORA_PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${QUILLORA_VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${QUILLORA_VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${QUILLORA_COMPANY}"

Var AllUsers        ; 1: for everyone (HKLM, Program Files, the common Start menu)
Var IsAdmin         ; 1: this process runs with administrator rights
Var FolderGiven     ; 1: /D= chose the folder
Var ModeGiven       ; 1: /AllUsers or /CurrentUser chose the mode
Var WasRunning      ; 1: Quillora was running when the setup closed it
Var ModeRadioUser
Var ModeRadioAll

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start ${QUILLORA_PRODUCT}"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram

Page custom ModePageShow ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; ---- shared by the setup and the uninstaller ---------------------------------------

; Closes a running Quillora through its own Exit command, which saves the document, the
; session and the settings as the user's Exit does, and waits until its process has
; ended. When it does not end (a message box of its own waits for an answer), asks to
; retry; a silent run gives up with an error.
!macro DEFINE_CLOSE_PROGRAM PREFIX
Function ${PREFIX}CloseProgram
  StrCpy $WasRunning 0
  retry:
  Call ${PREFIX}IsProgramRunning
  Pop $0
  ${If} $0 == 0
    Return
  ${EndIf}
  StrCpy $WasRunning 1
  DetailPrint "Closing the running ${QUILLORA_PRODUCT}"
  FindWindow $1 "${MAIN_WINDOW_CLASS}"
  ${If} $1 != 0
    System::Call 'user32::PostMessageW(p r1, i ${WM_COMMAND}, p ${EXIT_COMMAND}, p 0)'
  ${EndIf}
  StrCpy $2 0
  ${Do}
    Sleep 100
    Call ${PREFIX}IsProgramRunning
    Pop $0
    ${If} $0 == 0
      ; The hook library is released by the other programs as they next handle input.
      Sleep 300
      Return
    ${EndIf}
    IntOp $2 $2 + 1
  ${LoopUntil} $2 >= 150
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "${QUILLORA_PRODUCT} is still running.$\r$\n$\r$\nChoose File > Exit in its window (or in its tray icon's menu), then click Retry." \
    /SD IDCANCEL IDRETRY retry
  SetErrorLevel 1
  Quit
FunctionEnd

; Pushes 1 while a Quillora process runs (its mutex exists), else 0.
Function ${PREFIX}IsProgramRunning
  ; SYNCHRONIZE access is enough to see it.
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${INSTANCE_MUTEX}") p .r9'
  ${If} $9 == 0
    Push 0
  ${Else}
    System::Call 'kernel32::CloseHandle(p r9)'
    Push 1
  ${EndIf}
FunctionEnd

; Deletes the hook library; one still mapped by another program (it keeps a global hook's
; library until it handles its next input) is renamed out of the way and deleted later.
Function ${PREFIX}RemoveHookLibrary
  ClearErrors
  Delete "$INSTDIR\${HOOK_NAME}"
  ${If} ${Errors}
    Delete "$INSTDIR\${HOOK_NAME}.old"
    Rename "$INSTDIR\${HOOK_NAME}" "$INSTDIR\${HOOK_NAME}.old"
    Delete /REBOOTOK "$INSTDIR\${HOOK_NAME}.old"
  ${EndIf}
FunctionEnd

; Sets the shell folders and the registry root of the mode in $AllUsers.
Function ${PREFIX}ApplyMode
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; Whether this process holds administrator rights now: an administrator's process that
; was not elevated does not (the administrators' group is then for denying only).
Function ${PREFIX}ReadAccount
  System::Call 'shell32::IsUserAnAdmin() i .r0'
  ${If} $0 <> 0
    StrCpy $IsAdmin 1
  ${Else}
    StrCpy $IsAdmin 0
  ${EndIf}
FunctionEnd
!macroend

!insertmacro DEFINE_CLOSE_PROGRAM ""
!insertmacro DEFINE_CLOSE_PROGRAM "un."

; ---- setup ------------------------------------------------------------------------

; The default folder of the mode: the user's own program folder, or Program Files.
Function DefaultFolder
  ${If} $FolderGiven == 1
    Return
  ${EndIf}
  ${If} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\${QUILLORA_PRODUCT}"
  ${Else}
    GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; FOLDERID_UserProgramFiles
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
    ${EndIf}
    StrCpy $INSTDIR "$INSTDIR\${QUILLORA_PRODUCT}"
  ${EndIf}
  ; An earlier installation of the same mode is updated where it is.
  ReadRegStr $0 SHCTX "${UNINST_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Function .onInit
  Call ReadAccount
  StrCpy $FolderGiven 0
  ${If} $INSTDIR != ""
    StrCpy $FolderGiven 1
  ${EndIf}
  StrCpy $AllUsers 0
  StrCpy $ModeGiven 0
  ; An earlier installation for everyone, and none of this user's, is updated for everyone.
  ReadRegStr $0 HKCU "${UNINST_KEY}" "InstallLocation"
  ReadRegStr $1 HKLM "${UNINST_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${AndIf} $1 != ""
    StrCpy $AllUsers 1
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
    StrCpy $ModeGiven 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
    StrCpy $ModeGiven 1
  ${EndIf}
  ${If} $AllUsers == 1
  ${AndIf} $IsAdmin == 0
    ${If} ${Silent}
    ${OrIf} $ModeGiven == 1
      MessageBox MB_OK|MB_ICONSTOP \
        "Installing ${QUILLORA_PRODUCT} for everyone on this computer needs administrator rights." /SD IDOK
      SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
      Quit
    ${EndIf}
    ; Offered on the first page; the user may choose to install for themselves only.
  ${EndIf}
  Call ApplyMode
  Call DefaultFolder
FunctionEnd

Function ModePageShow
  ${If} $ModeGiven == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Choose Users" "Choose for whom to install ${QUILLORA_PRODUCT}."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u "Install ${QUILLORA_PRODUCT} for yourself only, or for everyone who uses this computer. Your snippets and settings stay in your own folders either way."
  Pop $0
  ${NSD_CreateRadioButton} 10u 32u -10u 12u "&Only for me (no administrator rights needed)"
  Pop $ModeRadioUser
  ${NSD_CreateRadioButton} 10u 50u -10u 12u "For &everyone on this computer (needs administrator rights)"
  Pop $ModeRadioAll
  ${If} $AllUsers == 1
    ${NSD_Check} $ModeRadioAll
  ${Else}
    ${NSD_Check} $ModeRadioUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModeRadioAll $0
  ${If} $0 == ${BST_CHECKED}
    ${If} $IsAdmin == 0
      ; Start this setup again with administrator rights, for everyone; this one ends.
      ClearErrors
      ExecShell "runas" "$EXEPATH" "/AllUsers"
      ${If} ${Errors}
        MessageBox MB_OK|MB_ICONEXCLAMATION "${QUILLORA_PRODUCT} can be installed for everyone only with administrator rights."
        Abort
      ${EndIf}
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call ApplyMode
  Call DefaultFolder
FunctionEnd

Function StartProgram
  ${If} $AllUsers == 1
    ; This setup runs with administrator rights; the program starts with the user's own
    ; through the shell, as from the Start menu.
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${EXE_NAME}"'
  ${Else}
    Exec '"$INSTDIR\${EXE_NAME}"'
  ${EndIf}
FunctionEnd

Section "${QUILLORA_PRODUCT}"
  Call CloseProgram
  SetOutPath "$INSTDIR"
  Call RemoveHookLibrary
  File "${STAGE}\${EXE_NAME}"
  File "${STAGE}\${HOOK_NAME}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${QUILLORA_PRODUCT}.lnk" "$INSTDIR\${EXE_NAME}" "" "$INSTDIR\${EXE_NAME}" 0

  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayName" "${QUILLORA_PRODUCT}"
  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayVersion" "${QUILLORA_VERSION}"
  WriteRegStr SHCTX "${UNINST_KEY}" "Publisher" "${QUILLORA_COMPANY}"
  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\${EXE_NAME},0"
  WriteRegStr SHCTX "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINST_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINST_KEY}" "EstimatedSize" $0
SectionEnd

Function .onInstSuccess
  ; A silent setup that closed the program starts it again.
  ${If} ${Silent}
  ${AndIf} $WasRunning == 1
    Call StartProgram
  ${EndIf}
FunctionEnd

; ---- uninstaller ------------------------------------------------------------------

Function un.onInit
  Call un.ReadAccount
  ; An installation for everyone is the one that the machine's entry names.
  StrCpy $AllUsers 0
  ReadRegStr $0 HKLM "${UNINST_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 == $INSTDIR
    StrCpy $AllUsers 1
    ${If} $IsAdmin == 0
      ; Start the uninstaller again with administrator rights; this one ends.
      StrCpy $1 ""
      ${If} ${Silent}
        StrCpy $1 "/S"
      ${EndIf}
      ClearErrors
      ExecShell "runas" "$INSTDIR\Uninstall.exe" "$1"
      ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP \
          "${QUILLORA_PRODUCT} was installed for everyone; removing it needs administrator rights." /SD IDOK
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
      ${EndIf}
      Quit
    ${EndIf}
  ${EndIf}
  Call un.ApplyMode
FunctionEnd

Section "Uninstall"
  Call un.CloseProgram
  Delete "$INSTDIR\${EXE_NAME}"
  Call un.RemoveHookLibrary
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: whatever else is there (themes, say) is the user's.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${QUILLORA_PRODUCT}.lnk"
  ; The program's autostart shortcut is in the Startup folder of the user who turned it on.
  SetShellVarContext current
  Delete "$SMSTARTUP\${QUILLORA_PRODUCT}.lnk"
  Call un.ApplyMode
  ; The entry goes only when it names this installation.
  ReadRegStr $0 SHCTX "${UNINST_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    DeleteRegKey SHCTX "${UNINST_KEY}"
  ${EndIf}
  ; The data file, its backup and versions (Documents\Quillora) and the settings and
  ; session files (the local application data folder) stay: they are the user's.
SectionEnd
