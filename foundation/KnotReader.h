#pragma once
// The parser of knot texts: one forward pass over the text that builds the tree without
// recursion, over UTF-16 or straight over the bytes of UTF-8. TKnot::LoadFromText,
// LoadFromStream and LoadFromFile are its public face.

#include "foundation/Knot.h"

namespace quillora {

class TKnotReader {
public:
    // Parses `text` into `root`, which must be cleared; returns false when the text is
    // faulty (whatever could be read stays in the tree).
    static bool Parse(TKnot& root, StringView text);
    // The same over UTF-8 bytes (without their byte-order mark): the tree is the one that
    // the decoded text gives.
    static bool ParseUtf8(TKnot& root, std::string_view bytes);

private:
    template <class Unit>
    class Parser;
};

} // namespace quillora
