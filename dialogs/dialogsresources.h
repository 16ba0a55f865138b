#pragma once

// The pictures of the dialogs (resources/dialogs.qrc) and the tips (resources/tips.qrc), which
// live in this static library and must be registered before their first use.
void InitDialogsResources();
