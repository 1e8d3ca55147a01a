#pragma once
// Where knots and their parameters live. Outside a scope each is an allocation of its own;
// while a whole tree is built in one go (TKnotChunkScope on this thread: a text read, a
// document saved) they are cut from chunks of 64 KB, one after the other, so that a large
// tree does not go to the allocator once per knot. A chunk goes back when the last knot or parameter cut from it is freed:
// a tree freed in reading order returns its memory as it goes, and a knot kept from a
// freed tree keeps only its own chunk.

#include <cstddef>

namespace quillora {

// Memory for one knot or parameter (`size` bytes), and its release.
void* AllocateKnotMemory(std::size_t size);
void FreeKnotMemory(void* block) noexcept;

// Knots and parameters made on this thread during the scope come from chunks. Meant for
// trees that are freed as a whole: a knot kept from one keeps its chunk.
class TKnotChunkScope {
public:
    TKnotChunkScope();
    ~TKnotChunkScope();
    TKnotChunkScope(const TKnotChunkScope&) = delete;
    TKnotChunkScope& operator=(const TKnotChunkScope&) = delete;
};

// Blocks freed on this thread during the batch go back to their chunks together: a tree
// freed as a whole settles each chunk's count once per run of its blocks, not per block.
class TKnotFreeBatch {
public:
    TKnotFreeBatch();
    ~TKnotFreeBatch();
    TKnotFreeBatch(const TKnotFreeBatch&) = delete;
    TKnotFreeBatch& operator=(const TKnotFreeBatch&) = delete;
};

} // namespace quillora
