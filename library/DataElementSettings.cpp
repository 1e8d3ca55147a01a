/*
 * Builds the "Data" settings group as a tree of properties: five editor groups, one for each kind
 * of picture, each made with this group as its owner and each holding a default-action choice and
 * a custom-editor path. On the first run only, the bitmap group's custom editor is preset to the
 * system folder's paint program, and every notification then goes on to the base class.
 */
#include "library/DataElementSettings.h"

#include "foundation/Utils.h"

namespace quillora {

TExternalEditorSettings::TExternalEditorSettings(TProperty* owner, String key)
    : TProperty(owner, std::move(key)),
      defaultAction_(new TEnumProperty(this, u"DefaultAction", {u"", u"CustomEditor", u"None"})),
      customEditor_(new TStringProperty(this, u"CustomEditor"))
{
}

TDataElementSettings::TDataElementSettings(TProperty* owner)
    : TProperty(owner, u"Data"),
      bitmaps_(new TExternalEditorSettings(this, u"ExternalEditorBitmaps")),
      icons_(new TExternalEditorSettings(this, u"ExternalEditorIcons")),
      cursors_(new TExternalEditorSettings(this, u"ExternalEditorCursors")),
      metafiles_(new TExternalEditorSettings(this, u"ExternalEditorMetafiles")),
      other_(new TExternalEditorSettings(this, u"ExternalEditorOther"))
{
}

intptr_t TDataElementSettings::Notification(int notify, intptr_t param1, intptr_t param2)
{
    // Only pnFirstRun sets a value, and only when the system folder is known. The folder text is
    // joined to the file name with no separator added. Every notification, this one included,
    // still reaches TProperty.
    if (notify == pnFirstRun)
        if (const String system = GetSystemFolder(); !system.empty())
            bitmaps_->CustomEditor().SetValue(system + u"mspaint.exe");
    return TProperty::Notification(notify, param1, param2);
}

} // namespace quillora
