#pragma once

#include <QString>

// What the record object needs of the two windows that it serves. The switchboard and the
// record form implement these; the record object finds them in the forms registry.

// The switchboard: the key in the hidden fourth column of the item selected in its current
// list. Raises platform::Error when there is no current list (the Statistics tab), no selected
// item or no fourth column.
class SelectedRebateSource {
public:
    virtual ~SelectedRebateSource() = default;
    virtual QString SelectedRebateID() = 0;
};

// The record form's key box txtFields(18).
class RebateKeyBox {
public:
    virtual ~RebateKeyBox() = default;
    virtual QString RebateKeyText() = 0;
    // A first save whose key was taken moved on to the next free second; the box shows that.
    virtual void SetRebateKeyText(const QString& key) = 0;
};
