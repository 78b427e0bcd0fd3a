#include "shell/frmCollectorEntry.h"
#include "ui_frmCollectorEntry.h"

#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

#include <QScopeGuard>
#include <utility>

namespace {

const QString FormName = QStringLiteral("frmCollectorEntry");

} // namespace

frmCollectorEntry::frmCollectorEntry(QWidget *parent)
    : CollectorDialog(parent), ui(std::make_unique<Ui::frmCollectorEntry>())
{
    ui->setupUi(this);
    setUp(FormName, {ui->txtCollectorID, ui->txtCollectorName, ui->cmdProceed, ui->cmdCancel},
          QStringLiteral("Collector not found on file."));
    connect(ui->cmdProceed, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdProceed_Click"), [this] { cmdProceed_Click(); }));
}

frmCollectorEntry::~frmCollectorEntry() = default;

// The environment dialog reads and writes the rows of the new collector. The new collector is
// kept only when that environment is confirmed: otherwise the receipts would carry the new
// collector's ID with the previous collector's OR series.
void frmCollectorEntry::cmdProceed_Click()
{
    const QString previous = std::exchange(Module1::gCashierID, ui->txtCollectorID->text());
    auto keepPrevious = qScopeGuard([&previous] { Module1::gCashierID = previous; });
    accept();
    if (Module1::ShowCashierOptions()) {
        keepPrevious.dismiss();
        m_collectorChanged = true;
    }
}
