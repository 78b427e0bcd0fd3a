#pragma once

#include "shell/CollectorDialog.h"

#include <memory>

namespace Ui { class frmHeadCashier; }

// "Update Head Cashier": the head cashier of the cash options, stored at once.
class frmHeadCashier : public CollectorDialog
{
    Q_OBJECT
public:
    explicit frmHeadCashier(QWidget *parent = nullptr);
    ~frmHeadCashier() override;

private:
    void Form_Load();
    void cmdProceed_Click();

    std::unique_ptr<Ui::frmHeadCashier> ui;
};
