#pragma once

#include "shell/ReportViewerWindow.h"

#include <QDialog>
#include <memory>

namespace Ui { class frmReportViewervbModal; }

// The report viewer shown modally: the caller waits until it is closed, which releases the
// current report.
class frmReportViewervbModal : public QDialog, public ReportViewerWindow
{
    Q_OBJECT
public:
    explicit frmReportViewervbModal(QWidget *parent = nullptr);
    ~frmReportViewervbModal() override;

    ReportEngine::ReportViewer *CRViewer1() const;

    // Every way out (close box, Esc) ends here.
    void done(int result) override;

protected:
    ReportEngine::ReportViewer *reportControl() const override { return CRViewer1(); }

private:
    std::unique_ptr<Ui::frmReportViewervbModal> ui;
};
