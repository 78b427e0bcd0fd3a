#pragma once

#include "records/SearchGridDialog.h"

#include <memory>

namespace Ui { class frmAssess; }

// The pick list of pending assessments: the assessment number in column 2, the payor's name in
// column 3, and the number of assessments listed. Typing in the search box lists again.
class frmAssess : public SearchGridDialog
{
    Q_OBJECT
public:
    static frmAssess &Instance();
    ~frmAssess() override;

private:
    friend class SearchDialog;
    frmAssess();

    std::unique_ptr<Ui::frmAssess> ui;
};
