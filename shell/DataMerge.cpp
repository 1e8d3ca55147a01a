#include "shell/DataMerge.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include <dtl/dtl.hpp>

namespace quillora {

namespace {

constexpr StringView BrName = u"Br";

using TParagraph = std::vector<TKnot*>;

// A node's content apart from how it is laid out in a file: its name, its parameters
// in order and its children, each escaped so that no two contents give one key.
void AppendKey(TKnot& node, String& key)
{
    auto add = [&key](StringView text) {
        for (Char c : text) {
            if (c == u'\\' || c == u'<' || c == u'>' || c == u'=' || c == u';') key += u'\\';
            key += c;
        }
    };
    add(node.Name());
    key += u'<';
    for (TKnotParam* param = node.FirstParam(); param; param = param->Next()) {
        add(param->Name());
        key += u'=';
        add(param->TextForm());
        key += u';';
    }
    for (TKnot* child = node.FirstKnot(); child; child = child->NextKnot()) AppendKey(*child, key);
    key += u'>';
}

// Numbers paragraphs by their content: equal paragraphs get equal numbers.
class TParagraphKeys {
public:
    std::vector<int> Keys(const std::vector<TParagraph>& paragraphs)
    {
        std::vector<int> keys;
        keys.reserve(paragraphs.size());
        for (const TParagraph& paragraph : paragraphs) {
            String text;
            for (TKnot* node : paragraph) AppendKey(*node, text);
            auto [it, added] = ids_.try_emplace(std::move(text), int(ids_.size()));
            keys.push_back(it->second);
        }
        return keys;
    }

private:
    std::unordered_map<String, int> ids_;
};

// For each element of `from`, the index of the element of `to` it is kept as in a
// longest common subsequence of the two; -1 when it is not kept.
std::vector<int> MatchKept(const std::vector<int>& from, const std::vector<int>& to)
{
    std::vector<int> match(from.size(), -1);
    // Equal ends need no search (and most changes touch a few paragraphs).
    size_t head = 0;
    while (head < from.size() && head < to.size() && from[head] == to[head]) {
        match[head] = int(head);
        ++head;
    }
    size_t tail = 0;
    while (tail < from.size() - head && tail < to.size() - head &&
           from[from.size() - 1 - tail] == to[to.size() - 1 - tail]) {
        match[from.size() - 1 - tail] = int(to.size() - 1 - tail);
        ++tail;
    }
    const std::vector<int> a(from.begin() + long(head), from.end() - long(tail));
    const std::vector<int> b(to.begin() + long(head), to.end() - long(tail));
    if (a.empty() || b.empty()) return match;
    dtl::Diff<int> diff(a, b);
    diff.compose();
    for (const auto& [value, info] : diff.getSes().getSequence())
        if (info.type == dtl::SES_COMMON) match[head + size_t(info.beforeIdx - 1)] = int(head + size_t(info.afterIdx - 1));
    return match;
}

bool SameKeys(const std::vector<int>& keys, size_t first, size_t end, const std::vector<int>& other, size_t otherFirst,
              size_t otherEnd)
{
    return end - first == otherEnd - otherFirst && std::equal(keys.begin() + long(first), keys.begin() + long(end),
                                                              other.begin() + long(otherFirst));
}

void CopyParams(const TKnot& from, TKnot& to)
{
    for (TKnotParam* param = from.FirstParam(); param; param = param->Next()) {
        TKnotParam* copy = to.AddParam(param->Name());
        switch (param->Kind()) {
        case pkText: copy->SetText(param->Text()); break;
        case pkStream: copy->SetStream(*param->Stream()); break;
        case pkStreamRef: copy->SetStreamRef(param->Stream()); break;
        case pkNone: break;
        }
    }
}

} // namespace

std::vector<std::vector<TKnot*>> SplitParagraphs(TKnot& root)
{
    // A root without content holds no paragraph at all (a file that did not exist).
    if (!root.HasChildren()) return {};
    std::vector<TParagraph> paragraphs(1);
    for (TKnot* node = root.FirstKnot(); node; node = node->NextKnot()) {
        if (node->Name() == BrName)
            paragraphs.emplace_back();
        else
            paragraphs.back().push_back(node);
    }
    return paragraphs;
}

int CountSnippets(TKnot& root)
{
    int count = 0;
    for (const TParagraph& paragraph : SplitParagraphs(root)) {
        for (TKnot* node : paragraph)
            // An empty run of characters holds nothing; any other node is an element.
            if (node->Name() != u"Chars" || !node->ReadString(u"Value").empty()) {
                ++count;
                break;
            }
    }
    return count;
}

TMergeResult MergeDocuments(TKnot& base, TKnot& local, TKnot& remote, TKnot& merged)
{
    const std::vector<TParagraph> b = SplitParagraphs(base), l = SplitParagraphs(local), r = SplitParagraphs(remote);
    TParagraphKeys numbering;
    const std::vector<int> bk = numbering.Keys(b), lk = numbering.Keys(l), rk = numbering.Keys(r);
    const std::vector<int> toLocal = MatchKept(bk, lk), toRemote = MatchKept(bk, rk);

    TMergeResult result;
    // The merged paragraphs: the side (0 local, 1 remote) and index of each.
    std::vector<std::pair<int, size_t>> out;
    auto take = [&](int side, size_t first, size_t end) {
        for (size_t i = first; i < end; ++i) out.push_back({side, i});
    };
    size_t i = 0, li = 0, ri = 0;
    while (i < b.size() || li < l.size() || ri < r.size()) {
        // A paragraph that both sides kept in place.
        if (i < b.size() && toLocal[i] == int(li) && toRemote[i] == int(ri)) {
            take(0, li, li + 1);
            ++i, ++li, ++ri;
            continue;
        }
        // The next paragraph of the base that both sides kept ends the unstable stretch.
        size_t next = i;
        while (next < b.size() && (toLocal[next] < 0 || toRemote[next] < 0)) ++next;
        const size_t lEnd = next < b.size() ? size_t(toLocal[next]) : l.size();
        const size_t rEnd = next < b.size() ? size_t(toRemote[next]) : r.size();
        const bool localSame = SameKeys(lk, li, lEnd, bk, i, next);
        const bool remoteSame = SameKeys(rk, ri, rEnd, bk, i, next);
        if (localSame) {
            take(1, ri, rEnd);
        } else if (remoteSame || SameKeys(lk, li, lEnd, rk, ri, rEnd)) {
            take(0, li, lEnd);
        } else {
            // Both sides changed this stretch. What they agree on at its ends is taken
            // once; in between the local version, then what the remote one holds besides.
            size_t head = 0, tail = 0;
            while (li + head < lEnd && ri + head < rEnd && lk[li + head] == rk[ri + head]) ++head;
            while (li + head + tail < lEnd && ri + head + tail < rEnd && lk[lEnd - 1 - tail] == rk[rEnd - 1 - tail])
                ++tail;
            take(0, li, li + head);
            const size_t localFirst = out.size();
            take(0, li + head, lEnd - tail);
            const std::unordered_set<int> localKeys(lk.begin() + long(li + head), lk.begin() + long(lEnd - tail));
            const size_t remoteFirst = out.size();
            for (size_t j = ri + head; j < rEnd - tail; ++j)
                if (!localKeys.count(rk[j])) out.push_back({1, j});
            // Paragraphs added on both sides next to each other are no conflict.
            if (next > i && out.size() > localFirst)
                result.Conflicts.push_back({int(localFirst), int(remoteFirst - localFirst), int(remoteFirst),
                                            int(out.size() - remoteFirst)});
            take(0, lEnd - tail, lEnd);
        }
        i = next, li = lEnd, ri = rEnd;
    }

    std::vector<int> outKeys;
    outKeys.reserve(out.size());
    for (auto [side, index] : out) outKeys.push_back(side == 0 ? lk[index] : rk[index]);
    result.SameAsLocal = outKeys == lk;
    result.SameAsRemote = outKeys == rk;

    merged.Clear();
    merged.SetName(local.Name());
    CopyParams(local, merged);
    for (size_t n = 0; n < out.size(); ++n) {
        if (n > 0) merged.AddKnot(BrName)->SetIncludedOptions(koInline);
        const TParagraph& paragraph = out[n].first == 0 ? l[out[n].second] : r[out[n].second];
        for (TKnot* node : paragraph) merged.AddKnot(node->Name())->Assign(*node);
    }
    return result;
}

int MapParagraphIndex(TKnot& from, TKnot& to, int index)
{
    const std::vector<TParagraph> a = SplitParagraphs(from), b = SplitParagraphs(to);
    TParagraphKeys numbering;
    const std::vector<int> match = MatchKept(numbering.Keys(a), numbering.Keys(b));
    const int last = std::max(0, int(b.size()) - 1);
    if (index < 0) return 0;
    if (index >= int(match.size())) return last;
    if (match[size_t(index)] >= 0) return match[size_t(index)];
    for (int k = index - 1; k >= 0; --k)
        if (match[size_t(k)] >= 0) return std::min(match[size_t(k)] + 1, last);
    return 0;
}

} // namespace quillora
