#include "foundation/KnotMemory.h"

#include <atomic>
#include <new>

namespace quillora {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
// Each block starts with the chunk it was cut from (none: a block of its own).
constexpr std::size_t HeaderSize = 8;
// Larger blocks are allocations of their own.
constexpr std::size_t LargestChunkBlock = ChunkSize / 8;

struct TChunk {
    // One reference per block in use, and one while the chunk is still being cut.
    std::atomic<long> References{1};
};
constexpr std::size_t ChunkHeader = (sizeof(TChunk) + 15) / 16 * 16;

void Release(TChunk* chunk) noexcept
{
    if (chunk->References.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        chunk->~TChunk();
        ::operator delete(static_cast<void*>(chunk));
    }
}

// The chunk being cut on this thread, while a reading scope is open.
struct TCutter {
    int Scopes = 0;
    TChunk* Chunk = nullptr;
    std::size_t Used = 0;

    void Close() noexcept
    {
        if (Chunk) Release(Chunk);
        Chunk = nullptr;
        Used = 0;
    }
    ~TCutter() { Close(); }
};

thread_local TCutter cutter;

} // namespace

void* AllocateKnotMemory(std::size_t size)
{
    const std::size_t total = (HeaderSize + size + 7) / 8 * 8;
    if (cutter.Scopes > 0 && total <= LargestChunkBlock) {
        if (!cutter.Chunk || cutter.Used + total > ChunkSize) {
            void* raw = ::operator new(ChunkSize);
            cutter.Close();
            cutter.Chunk = new (raw) TChunk();
            cutter.Used = ChunkHeader;
        }
        char* block = reinterpret_cast<char*>(cutter.Chunk) + cutter.Used;
        cutter.Used += total;
        cutter.Chunk->References.fetch_add(1, std::memory_order_relaxed);
        *reinterpret_cast<TChunk**>(block) = cutter.Chunk;
        return block + HeaderSize;
    }
    char* block = static_cast<char*>(::operator new(total));
    *reinterpret_cast<TChunk**>(block) = nullptr;
    return block + HeaderSize;
}

void FreeKnotMemory(void* memory) noexcept
{
    if (!memory) return;
    char* block = static_cast<char*>(memory) - HeaderSize;
    if (TChunk* chunk = *reinterpret_cast<TChunk**>(block)) Release(chunk);
    else ::operator delete(block);
}

TKnotChunkScope::TKnotChunkScope() { ++cutter.Scopes; }

TKnotChunkScope::~TKnotChunkScope()
{
    if (--cutter.Scopes == 0) cutter.Close();
}

} // namespace quillora
