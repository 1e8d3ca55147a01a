#include "foundation/KnotName.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>

namespace quillora {

namespace {

// Names longer than this, and any beyond this many, are not shared.
constexpr size_t SharedNameLength = 64;
constexpr size_t SharedNameCount = 4096;

struct TNameTable {
    std::mutex Lock;
    std::map<String, std::unique_ptr<TKnotName>, std::less<>> Names;
};

TNameTable& Table()
{
    static TNameTable* table = new TNameTable; // lives as long as the names it hands out
    return *table;
}

uint32_t HashName(StringView text)
{
    uint32_t h = 2166136261u;
    for (Char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// The last names looked up on this thread, by hash: a shared name never goes away, so a
// slot stays right once filled, and the table's lock is taken only for a name not seen here.
constexpr size_t CacheSlots = 256;
thread_local std::array<const TKnotName*, CacheSlots> recentNames {};

} // namespace

const TKnotName* TKnotName::Get(StringView text)
{
    if (text.empty()) return Empty();
    if (text.size() > SharedNameLength) return new TKnotName(String(text), false);
    const TKnotName*& slot = recentNames[HashName(text) & (CacheSlots - 1)];
    if (slot && slot->text_ == text) return slot;
    TNameTable& table = Table();
    std::lock_guard<std::mutex> lock(table.Lock);
    auto found = table.Names.find(text);
    if (found != table.Names.end()) return slot = found->second.get();
    if (table.Names.size() >= SharedNameCount) return new TKnotName(String(text), false);
    auto name = std::make_unique<TKnotName>(String(text), true);
    const TKnotName* shared = name.get();
    table.Names.emplace(String(text), std::move(name));
    return slot = shared;
}

} // namespace quillora
