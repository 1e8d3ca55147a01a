// Loading and saving a scheme's document: knots and files.
#include <string>

#include "elements/Element.h"
#include "elements/Filer.h"
#include "elements/Scheme.h"
#include "foundation/Exceptions.h"
#include "foundation/Knot.h"
#include "foundation/KnotMemory.h"
#include "foundation/SaveTemporaries.h"
#include "foundation/Utils.h"

namespace quillora {

void TScheme::LoadFromKnot(TElement* element, int mode, TKnot* knot)
{
    TSchemeLoader loader(this, messages_, knot, 0, mode);
    if (element) element->LoadFromKnot(&loader, knot);
    loader.Finish();
}

void TScheme::LoadFromReadKnot(TElement* element, int mode, TKnot* knot)
{
    TSchemeLoader loader(this, messages_, knot, 0, mode);
    loader.SetReleasesReadKnots(true);
    if (element) element->LoadFromKnot(&loader, knot);
    loader.Finish();
}

void TScheme::LoadFromFile(const String& fileName)
{
    TBusyCursor busy;
    SetFileName(fileName);
    TKnot knot;
    knot.LoadFromFile(fileName);
    LoadFromReadKnot(root_.get(), smDocument, &knot);
}

void TScheme::SaveToKnot(TElement* element, int mode, TKnot* knot, int options)
{
    TSchemeSaver saver(mode, knot, options);
    knot->SetName(schemeName_);
    saver.WriteFormatVersion();
    if (element) element->SaveToKnot(&saver, knot);
}

void TScheme::SaveToFile(const String& fileName, bool asCopy, std::string* written)
{
    TBusyCursor busy;
    String remembered = fileName_;
    SetFileName(fileName);
    try {
        // Binary data is referenced, not copied: the knot is written out at once. The
        // tree lives only for this save, so its knots are cut from chunks.
        std::string text;
        {
            TKnotChunkScope chunks;
            TKnot knot;
            SaveToKnot(root_.get(), smDocument, &knot, soStreamRefs);
            text = knot.SaveToBytes(TTextEncoding::Utf8);
        }
        WriteFileSafely(fileName, text);
        if (written) *written = std::move(text);
    } catch (...) {
        SetFileName(remembered);
        throw;
    }
    if (asCopy) SetFileName(remembered);
}

} // namespace quillora
