/*
 * Sets up the receipt-items pick list the way frmAssess and frmSearch set up theirs: the designed
 * form's eight widgets and a column layout go to setUp. Unlike those two, it is built with
 * searchable false and with amount columns listed.
 */
#include "records/frmReceiptDetails.h"
#include "ui_frmReceiptDetails.h"

frmReceiptDetails &frmReceiptDetails::Instance()
{
    return instanceOf<frmReceiptDetails>();
}

frmReceiptDetails::frmReceiptDetails()
    : ui(std::make_unique<Ui::frmReceiptDetails>())
{
    ui->setupUi(this);
    setUp({ui->lblTitle, ui->lblSTitle, ui->lblHospital, ui->txtSearchStr, ui->cmdSelect, ui->cmdCancel,
           ui->grdDispWindow, ui->lblTotal},
          {.codeColumn = 1,
           .mirrorColumn = 3,
           .columnWidths = {{0, 200}, {1, 0}, {2, 1500}, {3, 4150}, {4, 1000}, {5, 1000}, {6, 1000}},
           .searchable = false,
           .amountColumns = {4, 5, 6}});
}

frmReceiptDetails::~frmReceiptDetails() = default;
