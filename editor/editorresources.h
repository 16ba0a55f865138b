#pragma once

// The pictures of the record form and its aids (resources/editor.qrc), which live in this static
// library and must be registered before their first use.
void InitEditorResources();
