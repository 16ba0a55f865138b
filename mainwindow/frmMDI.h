#pragma once

#include "platform/form.h"

class QMdiArea;

// The program's frame window: it holds every child window.
class frmMDI : public platform::Form {
    Q_OBJECT
public:
    frmMDI();

protected:
    void Form_Load() override;

private:
    QMdiArea* mArea;
};
