// The drop-down list over a document of 10,000 snippets: reading every caption when
// the list opens, and one filter character (two in all) rebuilding the items, by the
// beginnings of the captions and by the beginnings of any words.
#include <benchmark/benchmark.h>

#include <iterator>

#include "foundation/Strings.h"
#include "library/CommonElements.h"
#include "support/TextFakes.h"
#include "text/Textor.h"
#include "typing/DropDownModel.h"

using namespace quillora;
using testing::TPlainTextor;

namespace {

constexpr int SnippetCount = 10000;

// Snippets beginning with two letters out of a small alphabet, so that a two-letter
// filter keeps a few hundred of them.
void Fill(TTextor& text)
{
    TTextorUpdate update(text);
    TTextorRange range;
    for (int i = 0; i < SnippetCount; ++i) {
        String snippet;
        snippet += static_cast<Char>(u'a' + i % 5);
        snippet += static_cast<Char>(u'a' + (i / 5) % 5);
        snippet += u" snippet " + IntToString(i) + u"\twith a tab and some words";
        text.InsertText(text.GetEnd(), snippet, nullptr, range);
        if (i + 1 < SnippetCount) text.SplitParagraph(text.GetEnd(), nullptr, range);
    }
}

void BM_DropDownOpenAndFilterTwoCharacters(benchmark::State& state)
{
    TPlainTextor text;
    Fill(text);
    TDropDownModel model;
    for (auto _ : state) {
        model.Open(text);
        model.HandleChar(u'B');
        model.HandleChar(u'c');
        benchmark::DoNotOptimize(model.Count());
    }
    state.counters["listed"] = model.Count();
}
BENCHMARK(BM_DropDownOpenAndFilterTwoCharacters)->Unit(benchmark::kMillisecond);

void BM_DropDownOneFilterCharacter(benchmark::State& state)
{
    TPlainTextor text;
    Fill(text);
    TDropDownModel model;
    model.Open(text);
    for (auto _ : state) {
        model.HandleChar(u'b');
        model.HandleChar(8);
        benchmark::DoNotOptimize(model.Count());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DropDownOneFilterCharacter)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// Snippets of eight to fifteen words out of a vocabulary of a few hundred, some with
// accents, every tenth with a comment of keywords: what a user's list of a few years
// looks like.
void FillWords(TTextor& text)
{
    static const char16_t* const stems[] = {u"regard", u"invoice", u"meeting", u"thank", u"address", u"schedule",
                                            u"café", u"résumé", u"project", u"order", u"deliver", u"support",
                                            u"request", u"review", u"report", u"signature", u"phone", u"email",
                                            u"monday", u"friday", u"confirm", u"attach", u"payment", u"account"};
    static const char16_t* const endings[] = {u"", u"s", u"ed", u"ing", u"er", u"ment", u"ly", u"ion", u"al", u"ist"};
    TTextorUpdate update(text);
    TTextorRange range;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int i = 0; i < SnippetCount; ++i) {
        String snippet;
        const int words = 8 + static_cast<int>(next() % 8);
        for (int w = 0; w < words; ++w) {
            if (w > 0) snippet += u' ';
            snippet += stems[next() % std::size(stems)];
            snippet += endings[next() % std::size(endings)];
            if (next() % 7 == 0) snippet += IntToString(static_cast<int>(next() % 100));
        }
        text.InsertText(text.GetEnd(), snippet, nullptr, range);
        if (i % 10 == 0) {
            auto* comment = TElement::NewElement<TElement_Comment>(nullptr);
            comment->SetTextIfChanged(u"sig key" + IntToString(i));
            text.InsertElement(text.GetEnd(), comment, nullptr, range);
        }
        if (i + 1 < SnippetCount) text.SplitParagraph(text.GetEnd(), nullptr, range);
    }
}

// One keystroke in the "Words" mode, from the token to the rebuilt items, on a list just
// opened (nothing found before): the first character (every snippet searched), a
// character that narrows the list, the first character of a second word. Backspace goes
// back to what the shorter filter found.
void BM_DropDownWordsKeystroke(benchmark::State& state)
{
    TPlainTextor text;
    FillWords(text);
    TDropDownModel model;
    const StringView typed = u"re sch";
    const size_t before = static_cast<size_t>(state.range(0));
    const StringView token = typed.substr(before, 1);
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model.Open(text, TFilterMode::Words);
        for (size_t i = 0; i < before; ++i) model.HandleToken(typed.substr(i, 1), 10);
        state.ResumeTiming();
        model.HandleToken(token, 10);
        listed = model.Count();
    }
    state.counters["listed"] = listed;
}
// After 0 characters ("r"), 1 ("e"), 3 ("s" of a second word).
BENCHMARK(BM_DropDownWordsKeystroke)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_DropDownWordsBackspace(benchmark::State& state)
{
    TPlainTextor text;
    FillWords(text);
    TDropDownModel model;
    model.Open(text, TFilterMode::Words);
    model.HandleToken(u"r", 10);
    model.HandleToken(u"e", 10);
    for (auto _ : state) {
        state.PauseTiming();
        model.HandleToken(u"s", 10);
        state.ResumeTiming();
        model.HandleToken(u"[BACKSPACE]", 10);
    }
}
BENCHMARK(BM_DropDownWordsBackspace)->Unit(benchmark::kMicrosecond);

} // namespace
