#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class frmReport; }
namespace ReportEngine { class ReportViewer; }

// A plain modal report window that the caller fills itself: it sets the caption, gives the viewer
// crvReport its report and tells it to view it, then shows the window modally. The report stays
// the caller's; Options > Exit closes the window.
class frmReport : public QDialog
{
    Q_OBJECT
public:
    explicit frmReport(QWidget *parent = nullptr);
    ~frmReport() override;

    ReportEngine::ReportViewer *crvReport() const;

private:
    void mnuExit_Click();

    std::unique_ptr<Ui::frmReport> ui;
};
