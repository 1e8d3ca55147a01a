// Typed parameter access of knots: numbers, truth values, colours, binary data, fonts
// and form placement.
#include <gtest/gtest.h>

#include "foundation/Knot.h"
#include "foundation/NumberParse.h"
#include "foundation/Service.h"

namespace quillora {
namespace {

// TryParseInt32 accepts leading spaces (a tab fails), one optional sign and a hex prefix of "$",
// "x", "X", "0x" or "0X", and fails on any trailing character. Hex text may fill all 32 bits, so
// "$FFFFFFFF" gives -1, while decimal outside INT32_MIN..INT32_MAX fails, as do nine hex digits.
TEST(NumberParseTest, FollowsThePlatformRules)
{
    struct Case {
        const char16_t* Text;
        bool Ok;
        int32_t Value;
    };
    const Case cases[] = {
        {u"0", true, 0},          {u"42", true, 42},         {u"  -7", true, -7},        {u"+7", true, 7},
        {u"$1F", true, 31},       {u"x1f", true, 31},        {u"X10", true, 16},         {u"0x10", true, 16},
        {u"0X10", true, 16},      {u"-$10", true, -16},      {u"$FFFFFFFF", true, -1},   {u"2147483647", true, 2147483647},
        {u"-2147483648", true, INT32_MIN},
        {u"2147483648", false, 0}, {u"-2147483649", false, 0}, {u"$100000000", false, 0}, {u"", false, 0},
        {u" ", false, 0},         {u"-", false, 0},          {u"$", false, 0},           {u"0x", false, 0},
        {u"12a", false, 0},       {u"12 ", false, 0},        {u"\t1", false, 0},         {u"1.5", false, 0},
        {u"--1", false, 0},       {u"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        // Preset to a value no case expects, so a success that leaves value unwritten fails the
        // check below.
        int32_t value = 12345;
        EXPECT_EQ(TryParseInt32(c.Text, value), c.Ok) << StringToUtf8(c.Text);
        if (c.Ok) {
            EXPECT_EQ(value, c.Value) << StringToUtf8(c.Text);
        }
    }
}

// Every typed read below works on this one parsed knot; "none" is a bare name with no value and
// "big" does not fit in 32 bits.
class KnotTypedTest : public testing::Test {
protected:
    void SetUp() override
    {
        knot.LoadFromText(u"<k i=42 neg=-5 hex=$10 bad=12a big=99999999999 one=1 zero=0 yes=true none "
                          u"c1=#1a2b3c c2=1A2B3C c3=navy c4=12345 c5=#12345G c6=White/>");
        ASSERT_FALSE(knot.Corrupt());
    }
    TKnot knot;
};

TEST_F(KnotTypedTest, ReadInteger)
{
    EXPECT_EQ(knot.ReadInteger(u"i", 7), 42);
    EXPECT_EQ(knot.ReadInteger(u"neg", 7), -5);
    EXPECT_EQ(knot.ReadInteger(u"hex", 7), 16);
    // Unparsable text, overflow, a valueless parameter and a missing one all give back the
    // default.
    EXPECT_EQ(knot.ReadInteger(u"bad", 7), 7);
    EXPECT_EQ(knot.ReadInteger(u"big", 7), 7);
    EXPECT_EQ(knot.ReadInteger(u"none", 7), 7);
    EXPECT_EQ(knot.ReadInteger(u"missing", 7), 7);
    // The range is inclusive: 42 lies outside 0..41 and gives the default 7, but is kept for
    // 42..50.
    EXPECT_EQ(knot.ReadInteger(u"i", 7, 0, 41), 7);
    EXPECT_EQ(knot.ReadInteger(u"i", 7, 42, 50), 42);
    EXPECT_EQ(knot.ReadInteger(u"neg", 7, 0, 0), -5); // Min = Max: no range
    // Equal bounds skip the check whatever their value, so 3..3 still lets -5 through.
    EXPECT_EQ(knot.ReadInteger(u"neg", 7, 3, 3), -5);
    // A read that falls back to the default still marks the parameter visited.
    EXPECT_TRUE(knot.FindParam(u"bad")->Visited());
}

TEST_F(KnotTypedTest, ReadBoolAndString)
{
    EXPECT_TRUE(knot.ReadBool(u"one", false));
    EXPECT_FALSE(knot.ReadBool(u"zero", true));
    // "true" is not taken as a truth value: with either default the default comes back, while "1"
    // and "0" read as true and false.
    EXPECT_TRUE(knot.ReadBool(u"yes", true));
    EXPECT_FALSE(knot.ReadBool(u"yes", false));
    EXPECT_FALSE(knot.ReadBool(u"missing", false));
    // A valueless parameter reads as empty text rather than the default.
    EXPECT_EQ(knot.ReadString(u"none", u"d"), u"");
    EXPECT_EQ(knot.ReadString(u"missing", u"d"), u"d");
    // FindParam leaves the visited mark alone; ParamExists sets it.
    EXPECT_FALSE(knot.FindParam(u"c1")->Visited());
    EXPECT_TRUE(knot.ParamExists(u"c1"));
    EXPECT_TRUE(knot.FindParam(u"c1")->Visited());
    EXPECT_FALSE(knot.ParamExists(u"missing"));
}

TEST_F(KnotTypedTest, ReadColor)
{
    // Hex with or without "#" and colour names are read regardless of letter case; five digits, a
    // non-hex digit or no value give the default.
    EXPECT_EQ(knot.ReadColor(u"c1", clNone), RGBColor(0x1A, 0x2B, 0x3C));
    EXPECT_EQ(knot.ReadColor(u"c2", clNone), RGBColor(0x1A, 0x2B, 0x3C));
    EXPECT_EQ(knot.ReadColor(u"c3", clNone), clNavy);
    EXPECT_EQ(knot.ReadColor(u"c4", clNone), clNone);
    EXPECT_EQ(knot.ReadColor(u"c5", clNone), clNone);
    EXPECT_EQ(knot.ReadColor(u"c6", clNone), clWhite);
    EXPECT_EQ(knot.ReadColor(u"none", clRed), clRed);
}

// Resolves system colour index 15 to 123456 and every other index to 0, so a written system colour
// shows which resolver answered.
class FixedColors : public TSystemColorResolver {
public:
    TColor SystemColor(int index) const override { return index == 15 ? RGBColor(0x12, 0x34, 0x56) : 0; }
};

TEST(KnotColorTest, WriteColorByNameOrHex)
{
    TKnot k(u"k");
    {
        FixedColors colors;
        // Installs colors as the resolver for the enclosing block only; the block ends before
        // colors is destroyed.
        TProvide<TSystemColorResolver> provideColors(colors);
        k.WriteColor(u"a", clNavy);
        k.WriteColor(u"b", RGBColor(0x1A, 0x2B, 0x3C));
        // clBtnFace comes out as the resolver's 123456, not as a name.
        k.WriteColor(u"c", clBtnFace);
        // With koColorHash a named colour is still written by name; only hex gets the "#".
        k.SetIncludedOptions(koColorHash);
        k.WriteColor(u"d", clNavy);
        k.WriteColor(u"e", RGBColor(0xAB, 0xCD, 0xEF));
        // SetIncludedOptions replaces koColorHash, so koColorNoNames writes Navy as bare hex
        // 000080.
        k.SetIncludedOptions(koColorNoNames);
        k.WriteColor(u"f", clNavy);
    }
    EXPECT_EQ(k.SaveToText(), u"<k a=\"Navy\" b=\"1A2B3C\" c=\"123456\" d=\"Navy\" e=\"#ABCDEF\" f=\"000080\"/>\r\n");
    // Every named colour reads back as itself.
    for (TColor c : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime,
                     clYellow, clBlue, clFuchsia, clAqua, clWhite}) {
        TColor back = clNone;
        // Both argument forms of ColorToString must read back through StringToColor.
        EXPECT_TRUE(StringToColor(ColorToString(c, false, false), back));
        EXPECT_EQ(back, c);
        EXPECT_TRUE(StringToColor(ColorToString(c, true, true), back));
        EXPECT_EQ(back, c);
    }
    EXPECT_EQ(ColorToString(clWindow, false, false), u"FFFFFF"); // the provided resolver again
}

TEST(KnotStreamTest, BinaryValues)
{
    TKnot k(u"k");
    TMemoryStream bytes(std::vector<uint8_t>{0x00, 0xFF});
    bytes.SetPosition(1);
    k.WriteStream(u"s", bytes); // the whole stream, whatever its position
    EXPECT_EQ(k.ReadString(u"s"), u"00FF");

    TKnot read;
    read.LoadFromText(u"<k a=00ff b=ABC c=12zz d=\"\" e/>");
    TMemoryStream out(std::vector<uint8_t>{9, 9, 9});
    out.SetPosition(2);
    // A successful read replaces the stream's contents and rewinds it: three bytes at position 2
    // become 00 FF at position 0.
    EXPECT_TRUE(read.ReadStream(u"a", out));
    EXPECT_EQ(out.Bytes(), (std::vector<uint8_t>{0x00, 0xFF}));
    EXPECT_EQ(out.Position(), 0u);

    // Failures differ: an odd length leaves the stream as it was, while non-hex digits of even
    // length empty it; a valueless or missing parameter returns true without touching it.
    TMemoryStream untouched(std::vector<uint8_t>{7});
    EXPECT_FALSE(read.ReadStream(u"b", untouched)); // odd length
    EXPECT_EQ(untouched.Bytes(), std::vector<uint8_t>{7});
    EXPECT_TRUE(read.ReadStream(u"e", untouched)); // no value
    EXPECT_TRUE(read.ReadStream(u"missing", untouched));
    EXPECT_EQ(untouched.Bytes(), std::vector<uint8_t>{7});
    EXPECT_FALSE(read.ReadStream(u"c", untouched)); // not hexadecimal: emptied
    EXPECT_EQ(untouched.Size(), 0u);
    EXPECT_TRUE(read.ReadStream(u"d", untouched)); // empty text: empty stream
    EXPECT_EQ(untouched.Size(), 0u);

    TMemoryStream copy;
    // Bytes written by WriteStream read back whole.
    EXPECT_TRUE(k.ReadStream(u"s", copy));
    EXPECT_EQ(copy.Bytes(), (std::vector<uint8_t>{0x00, 0xFF}));
}

TEST(KnotStreamTest, ChangingTheKindFreesTheValue)
{
    TKnot k(u"k");
    TMemoryStream bytes(std::vector<uint8_t>{1});
    k.WriteStream(u"p", bytes);
    TKnotParam* p = k.FindParam(u"p");
    ASSERT_NE(p->Stream(), nullptr);
    // Changing the kind from binary to text frees the owned stream and starts from empty text.
    p->SetKind(pkText);
    EXPECT_EQ(p->Stream(), nullptr);
    EXPECT_EQ(p->Text(), u"");
    p->SetText(u"x");
    // Going to pkNone drops the text, so TextForm is empty too.
    p->SetKind(pkNone);
    EXPECT_EQ(p->Text(), u"");
    EXPECT_EQ(p->TextForm(), u"");
}

TEST(KnotFontTest, WritesAndReadsFonts)
{
    TFontData font;
    font.Name = u"Segoe UI";
    font.Size = 11;
    font.Color = clMaroon;
    font.Style = fsBold | fsUnderline | fsStrikeOut;
    font.Charset = 204;
    TKnot k(u"Font");
    // Style is written as one letter per set flag (here B, U, S), charset 204 by its identifier
    // and the colour by name.
    k.WriteFont(font);
    EXPECT_EQ(k.SaveToText(),
              u"<Font Name=\"Segoe UI\" Size=\"11\" Color=\"Maroon\" Style=\"BUS\" Charset=\"RUSSIAN_CHARSET\"/>\r\n");
    TFontData back;
    // Preset Style and Charset differ from font, so the equality below shows ReadFont overwrites
    // both.
    back.Style = fsItalic;
    back.Charset = 0;
    k.ReadFont(back);
    EXPECT_EQ(back, font);

    // No style, and a character set without identifier.
    TFontData plain;
    plain.Charset = 3;
    TKnot p(u"Font");
    // An empty style and a charset with no identifier (3) write no parameter at all.
    p.WriteFont(plain);
    EXPECT_EQ(p.FindParam(u"Style"), nullptr);
    EXPECT_EQ(p.FindParam(u"Charset"), nullptr);

    // Missing values keep the font's own; a missing or unknown charset gives the default.
    TKnot partial;
    // "x" is not a number, so Size keeps 9; unknown letters in Style are skipped and I, B give
    // italic and bold; the unknown charset gives DefaultCharset, not the font's 0.
    partial.LoadFromText(u"<Font Size=x Style=xIxB Charset=NOPE_CHARSET/>");
    TFontData f;
    f.Name = u"Keep";
    f.Size = 9;
    f.Charset = 0;
    partial.ReadFont(f);
    EXPECT_EQ(f.Name, u"Keep");
    EXPECT_EQ(f.Size, 9);
    EXPECT_EQ(f.Style, fsBold | fsItalic);
    EXPECT_EQ(f.Charset, DefaultCharset);
    TKnot noStyle;
    noStyle.LoadFromText(u"<Font charset=ansi_charset/>");
    f.Style = fsUnderline;
    // With no Style parameter the font's own style survives.
    noStyle.ReadFont(f);
    EXPECT_EQ(f.Style, fsUnderline);
}

// The placement code sees a form only through these overrides: fields set its border, maximize
// state and bounds, the desktop is fixed at 1000 by 800, and DpiAt records the bounds it is asked
// about.
class FakeForm : public TPlacementForm {
public:
    TFormBorderKind Border = TFormBorderKind::Sizeable;
    bool MaximizeButton = true;
    bool IsMaximized = false;
    bool Explicit = false;
    TFormBounds Box{10, 20, 300, 200};
    // The resolution of the monitor the form is on, and of the one it lands on (0: the same).
    int FormDpi = 96;
    int LandingDpi = 0;
    // Mutable because DpiAt is const but must record its argument.
    mutable TFormBounds AskedAt;

    TFormBorderKind BorderKind() const override { return Border; }
    int Dpi() const override { return FormDpi; }
    int DpiAt(const TFormBounds& bounds) const override
    {
        AskedAt = bounds;
        return LandingDpi ? LandingDpi : FormDpi;
    }
    bool HasMaximizeButton() const override { return MaximizeButton; }
    bool Maximized() const override { return IsMaximized; }
    void Maximize() override { IsMaximized = true; }
    TFormBounds Bounds() const override { return Box; }
    void SetBounds(const TFormBounds& b) override { Box = b; }
    int DesktopWidth() const override { return 1000; }
    int DesktopHeight() const override { return 800; }
    void SetExplicitPlacement() override { Explicit = true; }
};

String Placement(const FakeForm& form)
{
    // Writes the form's placement into a fresh knot and returns the knot's text.
    TKnot k(u"F");
    k.WriteFormPlacement(form);
    return k.SaveToText();
}

TEST(KnotFormPlacementTest, WritesWhatTheBorderAllows)
{
    FakeForm form;
    // A sizeable form with a maximize button stores the flag and its bounds; once maximized, only
    // the flag.
    EXPECT_EQ(Placement(form), u"<F Maximized=\"0\" Left=\"10\" Top=\"20\" Width=\"300\" Height=\"200\"/>\r\n");
    form.IsMaximized = true;
    EXPECT_EQ(Placement(form), u"<F Maximized=\"1\"/>\r\n");
    // Without the button no flag is written; a Dialog border then stores the position alone.
    form.MaximizeButton = false;
    EXPECT_EQ(Placement(form), u"<F Left=\"10\" Top=\"20\" Width=\"300\" Height=\"200\"/>\r\n");
    form.Border = TFormBorderKind::Dialog;
    EXPECT_EQ(Placement(form), u"<F Left=\"10\" Top=\"20\"/>\r\n");
    // None and SizeToolWindow borders store full bounds like a sizeable one.
    for (TFormBorderKind kind : {TFormBorderKind::None, TFormBorderKind::SizeToolWindow}) {
        form.Border = kind;
        EXPECT_EQ(Placement(form), u"<F Left=\"10\" Top=\"20\" Width=\"300\" Height=\"200\"/>\r\n");
    }
}

TEST(KnotFormPlacementTest, ReadsWithinTheDesktop)
{
    TKnot k;
    k.LoadFromText(u"<F Maximized=1 Left=50 Top=60 Width=400 Height=300/>");
    FakeForm form;
    // Maximized=1 maximizes and leaves the bounds and explicit placement untouched; with 0 the
    // stored bounds are applied and the placement marked explicit.
    k.ReadFormPlacement(form);
    EXPECT_TRUE(form.IsMaximized);
    EXPECT_FALSE(form.Explicit);
    EXPECT_EQ(form.Box, (TFormBounds{10, 20, 300, 200}));

    k.LoadFromText(u"<F Maximized=0 Left=50 Top=60 Width=400 Height=300/>");
    FakeForm normal;
    k.ReadFormPlacement(normal);
    EXPECT_FALSE(normal.IsMaximized);
    EXPECT_TRUE(normal.Explicit);
    EXPECT_EQ(normal.Box, (TFormBounds{50, 60, 400, 300}));

    // Off the desktop: the position stays; a fixed border keeps the size.
    k.LoadFromText(u"<F Left=700 Top=-1 Width=400 Height=300/>");
    FakeForm dialog;
    dialog.Border = TFormBorderKind::Dialog;
    // Left=700 fits a dialog kept at width 300 (700+300 = 1000) but not a 400-wide form, which
    // keeps its Left of 10; Top -1 lies off the desktop, so both keep Top 20.
    k.ReadFormPlacement(dialog);
    EXPECT_EQ(dialog.Box, (TFormBounds{700, 20, 300, 200}));
    FakeForm wide;
    k.ReadFormPlacement(wide);
    EXPECT_EQ(wide.Box, (TFormBounds{10, 20, 400, 300}));
    // A form as wide as the desktop can only be at 0.
    k.LoadFromText(u"<F Left=5 Top=0 Width=1000/>");
    FakeForm full;
    // With width 1000, Left=5 would overrun, so Left stays 10; Top 0 is applied and the missing
    // Height keeps 200.
    k.ReadFormPlacement(full);
    EXPECT_EQ(full.Box, (TFormBounds{10, 0, 1000, 200}));

    // Without "Left" nothing is placed.
    k.LoadFromText(u"<F Top=5 Width=10/>");
    FakeForm untouched;
    k.ReadFormPlacement(untouched);
    EXPECT_FALSE(untouched.Explicit);
    EXPECT_EQ(untouched.Box, (TFormBounds{10, 20, 300, 200}));
}

TEST(KnotFormPlacementTest, SizesAreKeptIn96DpiUnitsOfTheMonitor)
{
    // Written at 150 %: the position as it is, the size in 96-dpi units.
    FakeForm wide;
    wide.FormDpi = 144;
    wide.Box = {30, 40, 401, 324};
    // 401*96/144 = 267.3 gives 267 and 324*96/144 = 216; Left and Top are stored unscaled.
    EXPECT_EQ(Placement(wide), u"<F Maximized=\"0\" Left=\"30\" Top=\"40\" Width=\"267\" Height=\"216\"/>\r\n");

    // Read back on the monitor the stored place lands on, at its scale; the stored size
    // (missing: the current size) decides the monitor with the position.
    struct Case {
        const char16_t* Text;
        int FormDpi;
        int LandingDpi;
        TFormBounds Asked;
        TFormBounds Placed;
    };
    // Stored sizes scale by landing dpi/96 with rounding: 267*1.5 = 400.5 gives 401, 267*1.25 =
    // 333.75 gives 334. With no stored size, the current 300x200 at 144 dpi asks with 200x133 and
    // places 300x200 (133*1.5 = 199.5 gives 200). In the last case 400x300 at 192 dpi becomes
    // 800x600; 500+800 overruns 1000, so Left keeps 10, while 40+600 fits.
    const Case cases[] = {
        {u"<F Left=30 Top=40 Width=267 Height=216/>", 96, 144, {30, 40, 267, 216}, {30, 40, 401, 324}},
        {u"<F Left=30 Top=40 Width=267 Height=216/>", 144, 96, {30, 40, 267, 216}, {30, 40, 267, 216}},
        {u"<F Left=30 Top=40 Width=267 Height=216/>", 120, 120, {30, 40, 267, 216}, {30, 40, 334, 270}},
        {u"<F Left=30 Top=40 Width=267 Height=216/>", 192, 192, {30, 40, 267, 216}, {30, 40, 534, 432}},
        {u"<F Left=30 Top=40/>", 144, 144, {30, 40, 200, 133}, {30, 40, 300, 200}},
        // Too large for the desktop at the landing scale: the position stays.
        {u"<F Left=500 Top=40 Width=400 Height=300/>", 96, 192, {500, 40, 400, 300}, {10, 40, 800, 600}},
    };
    for (const Case& c : cases) {
        TKnot k;
        k.LoadFromText(c.Text);
        FakeForm form;
        form.FormDpi = c.FormDpi;
        form.LandingDpi = c.LandingDpi;
        k.ReadFormPlacement(form);
        EXPECT_EQ(form.AskedAt, c.Asked) << StringToUtf8(c.Text) << " " << c.FormDpi;
        EXPECT_EQ(form.Box, c.Placed) << StringToUtf8(c.Text) << " " << c.FormDpi;
    }
}

} // namespace
} // namespace quillora
