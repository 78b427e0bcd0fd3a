#pragma once

#include "shell/CollectorDialog.h"

#include <memory>

namespace Ui { class frmCollectorEntry; }

// "Log In as Different Collector": the receipts that follow are issued for another collector,
// whose environment is confirmed at once.
class frmCollectorEntry : public CollectorDialog
{
    Q_OBJECT
public:
    explicit frmCollectorEntry(QWidget *parent = nullptr);
    ~frmCollectorEntry() override;

private:
    void cmdProceed_Click();

    std::unique_ptr<Ui::frmCollectorEntry> ui;
};
