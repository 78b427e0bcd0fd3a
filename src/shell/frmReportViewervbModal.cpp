/*
 * Builds the modal viewer with a maximize button. Every ending passes through done, which runs
 * Form_Unload before QDialog::done ends the modal loop and returns the result.
 */
#include "shell/frmReportViewervbModal.h"
#include "ui_frmReportViewervbModal.h"

frmReportViewervbModal::frmReportViewervbModal(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmReportViewervbModal>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    TrapViewerErrors(ui->CRViewer1, QStringLiteral("frmReportViewervbModal"));
}

frmReportViewervbModal::~frmReportViewervbModal() = default;

ReportEngine::ReportViewer *frmReportViewervbModal::CRViewer1() const
{
    return ui->CRViewer1;
}

void frmReportViewervbModal::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}
