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

    // True once the new collector's environment was confirmed: the collector and the session's
    // environment have changed.
    bool CollectorChanged() const { return m_collectorChanged; }

private:
    void cmdProceed_Click();

    std::unique_ptr<Ui::frmCollectorEntry> ui;
    bool m_collectorChanged = false;
};
