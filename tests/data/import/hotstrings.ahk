; AutoHotkey hotstrings: one-line, continuation section, escapes, key names.
#Hotstring EndChars -()[]{}:;'"/\,.?!`n `t
::btw::by the way
:*:sig@::Best regards,{Enter}Jane Doe
::tbl::Name`tValue ; a comment that is not typed
:R:raw::50% off {Enter} stays as text
::addr::
(
Jane Doe
1 Main Street
)
::nav::Hello{Left 2}{BS}{Del}{Home}{End}^{Left}^{Right}{Up}{Down}{Tab}{Right}
::cafe::Café `; ok
::fkey::Press {F1} now
:X:run::Run notepad.exe
::date::
FormatTime, now,, yyyy-MM-dd
SendInput %now%
return
^j::Send, Hotkeys are not snippets
