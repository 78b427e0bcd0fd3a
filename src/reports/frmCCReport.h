#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class frmCCReport; }
namespace Database { class Recordset; }

// "Credit Card Report": the card transactions of a day, a preview of the next batch, the final run
// that makes that batch, or the reprint of a batch picked by its number, printed in the report
// viewer beside the main window. No menu or button of the program opens it.
class frmCCReport : public QDialog
{
    Q_OBJECT
public:
    explicit frmCCReport(QWidget *parent = nullptr);
    ~frmCCReport() override;

private:
    void wireEvents();
    void Form_Load();
    void dtpReportDate_GotFocus();
    void txtBatch_Validate(bool &cancel);
    void txtBatch_KeyPress(int &keyAscii);
    void cmdBatch_Click();
    void cmdView_Click();
    // The procedure of the first option selected; its answer names what the report prints.
    Database::Recordset PrepareReport();
    void PrintReport(const Database::Recordset &prepared);

    std::unique_ptr<Ui::frmCCReport> ui;
};
