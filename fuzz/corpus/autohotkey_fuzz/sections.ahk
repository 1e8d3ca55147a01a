/*
Block comment with ::not::a hotstring
*/
:*?B0C:omw::on my way
::sig2::
(LTrim Join`n
    Kind regards,
    Jane
)
::keys::+a{Space 3}{!}{{}{}}!x#y
::mod::^c^v
