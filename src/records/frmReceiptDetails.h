#pragma once

#include "records/SearchGridDialog.h"

#include <memory>

namespace Ui { class frmReceiptDetails; }

// The pick list of a receipt's items: the item's code in the hidden column 1, its description in
// column 3, the amounts of columns 4 to 6 in the number format. The search box only shows the
// description of the current row; the list is the one the window opened with.
class frmReceiptDetails : public SearchGridDialog
{
    Q_OBJECT
public:
    static frmReceiptDetails &Instance();
    ~frmReceiptDetails() override;

private:
    friend class SearchDialog;
    frmReceiptDetails();

    std::unique_ptr<Ui::frmReceiptDetails> ui;
};
