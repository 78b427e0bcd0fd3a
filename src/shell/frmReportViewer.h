#pragma once

#include "shell/ReportViewerWindow.h"

#include <QWidget>
#include <memory>

namespace Ui { class frmReportViewer; }

// The report viewer that stays open beside the other windows (inside the main frame's workspace);
// it deletes itself when closed, releasing the current report.
class frmReportViewer : public QWidget, public ReportViewerWindow
{
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget *parent = nullptr);
    ~frmReportViewer() override;

    ReportEngine::ReportViewer *CRViewer1() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    ReportEngine::ReportViewer *reportControl() const override { return CRViewer1(); }

private:
    std::unique_ptr<Ui::frmReportViewer> ui;
};
