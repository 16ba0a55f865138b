/*
 * Registers the Qt resource set named editor, from the global namespace because Q_INIT_RESOURCE
 * does not work inside another.
 */
#include "editor/editorresources.h"

#include <QtGlobal>

void InitEditorResources()
{
    Q_INIT_RESOURCE(editor);
}
