#include "shell/Modules.h"

#include "elements/Unaccepted.h"
#include "library/CommonElements.h"
#include "library/DataElement.h"
#include "typing/MacroElements.h"

namespace quillora {

void InitializeModules()
{
    static bool done = false;
    if (done) return;
    done = true;
    TElement_Unaccepted::Register();
    // Each module registers its classes, images and palette items; the key elements come
    // first in the palette's groups.
    InitializeMacroElements();
    InitializeCommonElements();
    InitializeDataElements();
}

} // namespace quillora
