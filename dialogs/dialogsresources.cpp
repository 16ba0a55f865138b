/*
 * Registers both resource sets from outside any namespace, as Q_INIT_RESOURCE requires.
 */
#include "dialogs/dialogsresources.h"

#include <QtGlobal>

void InitDialogsResources()
{
    Q_INIT_RESOURCE(dialogs);
    Q_INIT_RESOURCE(tips);
}
