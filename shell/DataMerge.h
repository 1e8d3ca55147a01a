#pragma once
// The three-way merge of two versions of the snippet document that grew apart from one
// base: the document this program holds (local) and the data file that another program
// wrote meanwhile (remote: a sync client, the program on another machine, an editor).
//
// The documents are compared by paragraphs (each non-empty paragraph is a snippet): a
// paragraph is the run of content nodes between two "Br" nodes of the root, and two
// paragraphs are the same when their nodes are written the same. What one side added,
// removed or changed against the base is applied; the same change on both sides is
// taken once; where both sides changed the same paragraphs differently, both versions
// are kept next to each other (the local one first) and the place is reported as a
// conflict. Nothing of either side is lost: a paragraph that one side changed and the
// other removed is kept in its changed form.

#include <vector>

#include "foundation/Knot.h"
#include "foundation/Strings.h"

namespace quillora {

// The paragraphs of a document's root: each the list of its content nodes (never a
// "Br"); a root without any content node has none.
std::vector<std::vector<TKnot*>> SplitParagraphs(TKnot& root);
// The number of snippets of a document's root: its paragraphs that hold anything.
int CountSnippets(TKnot& root);

// Where both sides changed the same place differently: paragraph indexes in the merged
// document of the local version and, right after it, of the remote one.
struct TMergeConflict {
    int LocalFirst = 0;
    int LocalCount = 0;
    int RemoteFirst = 0;
    int RemoteCount = 0;
};

struct TMergeResult {
    std::vector<TMergeConflict> Conflicts;
    // The merged paragraphs are those of the local document (nothing to take over) or of
    // the remote one (nothing to add to it).
    bool SameAsLocal = false;
    bool SameAsRemote = false;
};

// Merges the documents `local` and `remote` that both come from `base` into `merged`:
// the root of `local` (its name and parameters) with the merged paragraphs, separated
// by "Br" nodes. The three trees are only read.
TMergeResult MergeDocuments(TKnot& base, TKnot& local, TKnot& remote, TKnot& merged);

// The index in `to` of paragraph `index` of `from`, for keeping the caret where the
// paragraph still is: the same paragraph when `to` kept it, else the place after the
// nearest kept paragraph before it; clamped to the paragraphs of `to`.
int MapParagraphIndex(TKnot& from, TKnot& to, int index);

} // namespace quillora
