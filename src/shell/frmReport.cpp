/*
 * Builds the report window around its viewer, with a maximize button and an Options menu whose
 * Exit closes it; callers reach the viewer through crvReport.
 */
#include "shell/frmReport.h"
#include "ui_frmReport.h"

#include "shell/ReportViewerWindow.h"

frmReport::frmReport(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmReport>())
{
    ui->setupUi(this);
    ui->layViewer->setMenuBar(ui->mnuBar);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    TrapViewerErrors(ui->crvReport, QStringLiteral("frmReport"));
    connect(ui->mnuExit, &QAction::triggered, this, &frmReport::mnuExit_Click);
}

frmReport::~frmReport() = default;

ReportEngine::ReportViewer *frmReport::crvReport() const
{
    return ui->crvReport;
}

void frmReport::mnuExit_Click()
{
    close();
}
