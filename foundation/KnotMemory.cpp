#include "foundation/KnotMemory.h"

#include <atomic>
#include <mutex>
#include <new>

namespace quillora {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
// Each block starts with the chunk it was cut from (none: a block of its own).
constexpr std::size_t HeaderSize = 8;
// Larger blocks are allocations of their own.
constexpr std::size_t LargestChunkBlock = ChunkSize / 8;

// While a chunk is being cut its count stands this much higher than the blocks in use,
// so that blocks freed meanwhile never bring it to zero; the cutter counts the blocks it
// cuts without touching the shared count, and settles the difference when it lets the
// chunk go.
constexpr long CuttingBias = 1L << 30;

struct TChunk {
    // The blocks in use, plus CuttingBias less the blocks cut while the chunk is being cut.
    std::atomic<long> References{CuttingBias};
};
constexpr std::size_t ChunkHeader = (sizeof(TChunk) + 15) / 16 * 16;

// Chunks that went back are kept for the next tree, up to a few megabytes: trees are
// built again and again (every save builds one), and memory handed back to the system
// after each would have to be faulted in again page by page.
constexpr std::size_t SpareChunkLimit = 32;

struct TSpareChunks {
    std::mutex Lock;
    void* Chunks[SpareChunkLimit];
    std::size_t Count = 0;
};

TSpareChunks& Spares()
{
    static TSpareChunks* spares = new TSpareChunks; // chunks may go back until the very end
    return *spares;
}

void* NewChunkMemory()
{
    TSpareChunks& spares = Spares();
    {
        std::lock_guard<std::mutex> lock(spares.Lock);
        if (spares.Count > 0) return spares.Chunks[--spares.Count];
    }
    return ::operator new(ChunkSize);
}

void Release(TChunk* chunk, long count = 1) noexcept
{
    if (chunk->References.fetch_sub(count, std::memory_order_acq_rel) == count) {
        chunk->~TChunk();
        void* memory = static_cast<void*>(chunk);
        TSpareChunks& spares = Spares();
        {
            std::lock_guard<std::mutex> lock(spares.Lock);
            if (spares.Count < SpareChunkLimit) {
                spares.Chunks[spares.Count++] = memory;
                return;
            }
        }
        ::operator delete(memory);
    }
}

// The chunk being cut on this thread, while a reading scope is open.
struct TCutter {
    int Scopes = 0;
    TChunk* Chunk = nullptr;
    std::size_t Used = 0;
    long Cut = 0; // the blocks cut from Chunk

    void Close() noexcept
    {
        if (Chunk) Release(Chunk, CuttingBias - Cut);
        Chunk = nullptr;
        Used = 0;
        Cut = 0;
    }
    ~TCutter() { Close(); }
};

thread_local TCutter cutter;

// The blocks freed in a batch on this thread and not yet given back: `Count` of `Chunk`.
struct TFreeBatch {
    int Depth = 0;
    TChunk* Chunk = nullptr;
    long Count = 0;

    void Flush() noexcept
    {
        if (Chunk) Release(Chunk, Count);
        Chunk = nullptr;
        Count = 0;
    }
};

thread_local TFreeBatch freeBatch;

} // namespace

void* AllocateKnotMemory(std::size_t size)
{
    const std::size_t total = (HeaderSize + size + 7) / 8 * 8;
    if (cutter.Scopes > 0 && total <= LargestChunkBlock) {
        if (!cutter.Chunk || cutter.Used + total > ChunkSize) {
            void* raw = NewChunkMemory();
            cutter.Close();
            cutter.Chunk = new (raw) TChunk();
            cutter.Used = ChunkHeader;
        }
        char* block = reinterpret_cast<char*>(cutter.Chunk) + cutter.Used;
        cutter.Used += total;
        ++cutter.Cut;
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
    TChunk* chunk = *reinterpret_cast<TChunk**>(block);
    if (!chunk) {
        ::operator delete(block);
    } else if (freeBatch.Depth > 0) {
        if (chunk != freeBatch.Chunk) {
            freeBatch.Flush();
            freeBatch.Chunk = chunk;
        }
        ++freeBatch.Count;
    } else {
        Release(chunk);
    }
}

TKnotChunkScope::TKnotChunkScope() { ++cutter.Scopes; }

TKnotChunkScope::~TKnotChunkScope()
{
    if (--cutter.Scopes == 0) cutter.Close();
}

TKnotFreeBatch::TKnotFreeBatch() { ++freeBatch.Depth; }

TKnotFreeBatch::~TKnotFreeBatch()
{
    if (--freeBatch.Depth == 0) freeBatch.Flush();
}

} // namespace quillora
