#pragma once

#include "records/SearchDialog.h"

#include <memory>

namespace Ui { class frmSearchBatch; }

// The pick list of credit-card report batches: a list of "Report Date" and "Batch" from the
// query's columns Description (a date and time shown as a date) and Code, and no search. Select
// takes the selected item's batch; with no item selected it does nothing.
class frmSearchBatch : public SearchDialog
{
    Q_OBJECT
public:
    static frmSearchBatch &Instance();
    ~frmSearchBatch() override;

private:
    friend class SearchDialog;
    frmSearchBatch();

    void openList() override;
    void cmdSelect_Click();
    void lvwList_KeyPress(int &keyAscii);

    std::unique_ptr<Ui::frmSearchBatch> ui;
};
