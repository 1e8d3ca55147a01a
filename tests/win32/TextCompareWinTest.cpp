// The user's locale finds text with case and accents ignored, as the list's word and
// anywhere filters ask it to.
#include <gtest/gtest.h>

#include "foundation/TextCompare.h"

using namespace quillora;

namespace {

TEST(WinTextCompare, FindIgnoresCaseAndAccentsThroughTheLocale)
{
    TTextSpan found;
    ASSERT_TRUE(FindIgnoringCaseAndAccents(u"Un Café crème", u"CAFE", 0, false, found));
    EXPECT_EQ(found, (TTextSpan{3, 4}));
    ASSERT_TRUE(FindIgnoringCaseAndAccents(u"Un Café crème", u"creme", 0, false, found));
    EXPECT_EQ(found, (TTextSpan{8, 5}));
    // Only where it starts at the given place.
    EXPECT_FALSE(FindIgnoringCaseAndAccents(u"best regards", u"reg", 0, true, found));
    ASSERT_TRUE(FindIgnoringCaseAndAccents(u"best regards", u"REG", 5, true, found));
    EXPECT_EQ(found, (TTextSpan{5, 3}));
    EXPECT_FALSE(FindIgnoringCaseAndAccents(u"best regards", u"xyz", 0, false, found));
    EXPECT_FALSE(FindIgnoringCaseAndAccents(u"best regards", u"", 0, false, found));
}

} // namespace
