/*
 * Builds the non-modal viewer window, which is set to delete itself once closed. Each close runs
 * Form_Unload before the base close handling, and callers reach the viewer through CRViewer1.
 */
#include "shell/frmReportViewer.h"
#include "ui_frmReportViewer.h"

#include <QCloseEvent>

frmReportViewer::frmReportViewer(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmReportViewer>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    TrapViewerErrors(ui->CRViewer1, QStringLiteral("frmReportViewer"));
}

frmReportViewer::~frmReportViewer() = default;

ReportEngine::ReportViewer *frmReportViewer::CRViewer1() const
{
    return ui->CRViewer1;
}

void frmReportViewer::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}
