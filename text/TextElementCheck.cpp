// The content checks of a text element: which characters its text may hold, how it may
// begin and end, whether it must be a number, and how many elements it must embed.
#include "elements/ValueChecks.h"
#include "foundation/NumberParse.h"
#include "foundation/StringIds.h"
#include "text/CharClasses.h"
#include "text/TextElement.h"

namespace quillora {

namespace {

// IsPathForbidden takes the same set without "/", ":" and "\", so a path may hold those three
// while a file name may not.
bool IsFileNameForbidden(Char c) { return StringView(u"\"*/:<>?\\|").find(c) != StringView::npos; }
bool IsPathForbidden(Char c) { return StringView(u"\"*<>?|").find(c) != StringView::npos; }

// A decimal number with "." as separator and no thousands separator: spaces around, a
// sign, digits with at most one ".", an exponent.
bool IsFloatText(StringView text)
{
    // i and n close in from both ends; after the spaces are trimmed, the part between must be
    // consumed exactly, which the final i == n decides.
    size_t i = 0, n = text.size();
    while (i < n && text[i] == u' ') ++i;
    while (n > i && text[n - 1] == u' ') --n;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    // Either the whole or the fraction part sets digits, so ".5" and "5." pass while "." or "-"
    // alone fail.
    bool digits = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i, digits = true;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i, digits = true;
    }
    if (!digits) return false;
    // An exponent needs at least one digit: "1e5" and "2E-3" pass, "1e" and "1e+" fail.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
        bool exponent = false;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i, exponent = true;
        if (!exponent) return false;
    }
    // Anything left over, such as "1,5", "1.2.3" or "5 kg", fails here.
    return i == n;
}

} // namespace

void TTextorElement::CheckText()
{
    const uint32_t options = textOptions_;
    // Only the exact value skips the checks: toAnyText with any further bit, such as toInteger,
    // still runs them.
    if (options == toNoChecks) return;
    TElementMessages& messages = GetMessages();
    // Each broken rule adds one invalid-value message for this element to its messages.
    auto report = [&](int stringId, std::vector<String> args = {}) {
        AddElementMessage(messages, mkInvalidValue, stringId, ID(), args);
    };
    bool hasText = false, letters = false, digits = false, underscores = false, spaces = false, tabs = false,
         lineFeeds = false, symbols = false, nonLatin = false;
    Char fileNameBad = 0, pathBad = 0;
    String text;
    // checkRun records which kinds of character a run holds and appends it to text, which the
    // number and space checks read as a whole.
    auto checkRun = [&](StringView run) {
        hasText = true;
        text += run;
        for (Char c : run) {
            const bool letter = IsLetterCode(c);
            if (letter) {
                letters = true;
                // Any letter outside A to Z and a to z counts as non-Latin.
                if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) nonLatin = true;
            } else if (IsDigitCode(c)) {
                digits = true;
            } else if (c == u'_') {
                underscores = true;
            } else if (c == u' ') {
                spaces = true;
            } else if (c == u'\t') {
                tabs = true;
            } else if (c == u'\r' || c == u'\n') {
                lineFeeds = true;
            } else {
                symbols = true;
            }
            // A letter above 0xFF also counts as bad for file names and paths; only the first bad
            // character is kept, to be quoted in the message.
            const bool wide = letter && c > 0xFF;
            if (!fileNameBad && (IsFileNameForbidden(c) || wide)) fileNameBad = c;
            if (!pathBad && (IsPathForbidden(c) || wide)) pathBad = c;
        }
    };
    // A text kept as a plain string is one run (none when empty), as it would be in the text.
    int firstTextChar = -1; // none: the text does not begin with characters
    // A text still held as a plain string is checked as it stands, so validating never makes the
    // text object.
    if (!HasTextObject()) {
        if (!PlainText().empty()) {
            checkRun(PlainText());
            firstTextChar = PlainText()[0];
        }
    } else {
        for (TParagraph* p = Text().FirstParagraph(); p; p = p->Next()) {
            // The CR LF between paragraphs goes into text but sets no flag; lineFeeds comes only
            // from CR or LF characters inside runs.
            if (p != Text().FirstParagraph()) text += u"\r\n";
            for (TPortion* portion = p->FirstPortion(); portion; portion = portion->Next()) {
                // A tab-stop portion adds its length in tabs to text without setting tabs; element
                // portions add nothing.
                if (&portion->GetClass() == &TTabStopsPortion::Class()) {
                    text.append(static_cast<size_t>(portion->Length()), u'\t');
                    continue;
                }
                if (&portion->GetClass() != &TTextPortion::Class()) continue;
                checkRun(static_cast<TTextPortion*>(portion)->Text());
            }
        }
        TPortion* first = Text().FirstParagraph() ? Text().FirstParagraph()->FirstPortion() : nullptr;
        // firstTextChar stays -1 when the text begins with an element or another non-character
        // portion, which skips the letter-first check.
        if (first && &first->GetClass() == &TTextPortion::Class()) firstTextChar = static_cast<TTextPortion*>(first)->Text()[0];
    }
    // With no character bits at all, any text gives one message and no other check runs.
    if (!(options & toTextMask)) {
        if (hasText) report(sidTextNotAllowed);
        return;
    }
    if (letters && !(options & toLetters)) report(sidLetters);
    if (digits && !(options & toDigits)) report(sidDigits);
    if (underscores && !(options & toUnderscore)) report(sidUnderscores);
    if (spaces && !(options & toSpaces)) report(sidSpaces);
    if (tabs && !(options & toTabs)) report(sidTabs);
    if (lineFeeds && !(options & toLineBreaks)) report(sidLineFeeds);
    if (symbols && !(options & toSymbols)) report(sidSymbols);
    if ((options & toLetterFirst) && firstTextChar >= 0) {
        if (!IsLetterCode(static_cast<Char>(firstTextChar)) && firstTextChar != u'_') report(sidLetterFirst);
    }
    if ((options & toFileNameChars) && fileNameBad) report(sidFileNameChars, {String(1, fileNameBad)});
    if ((options & toPathChars) && pathBad) report(sidPathChars, {String(1, pathBad)});
    if ((options & toLatinLetters) && nonLatin) report(sidLatinLetters);
    if (options & (toInteger | toFloat)) {
        StringView number = text;
        // Only one "%" is dropped: "12%" is checked as "12", while "12%%" keeps a "%" and fails.
        if ((options & toPercent) && !number.empty() && number.back() == u'%') number.remove_suffix(1);
        int32_t value = 0;
        // The message quotes the whole text, any "%" included, not the trimmed number.
        if ((options & toInteger) && !TryParseInt32(number, value)) report(sidInteger, {text});
        if ((options & toFloat) && !IsFloatText(number)) report(sidFloat, {text});
    }
    // The edge-space checks apply only where spaces are allowed; otherwise sidSpaces has already
    // reported them.
    if (options & toSpaces) {
        if ((options & toNoLeadingSpace) && !text.empty() && text.front() == u' ') report(sidLeadingSpace);
        if ((options & toNoTrailingSpace) && !text.empty() && text.back() == u' ') report(sidTrailingSpace);
    }
}

void TTextorElement::CheckValue()
{
    TVisualElement::CheckValue();
    CheckText();
    if (textOptions_ & (toElementRequired | toSingleElement)) {
        // The count stops at 2, enough for both rules: three enabled embedded elements give 2,
        // which trips toSingleElement.
        const int count = CountEmbeddedElements();
        if ((textOptions_ & toElementRequired) && count == 0)
            AddElementMessage(GetMessages(), mkInvalidValue, sidElementRequired, ID());
        if ((textOptions_ & toSingleElement) && count > 1)
            AddElementMessage(GetMessages(), mkInvalidValue, sidSingleElement, ID());
    }
}

} // namespace quillora
