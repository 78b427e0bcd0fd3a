/*
 * Sets up the assessment pick list: the constructor builds the designed form, then passes its
 * eight widgets and this layout to setUp, with column 1 given width 0; Instance returns what
 * instanceOf yields.
 */
#include "records/frmAssess.h"
#include "ui_frmAssess.h"

frmAssess &frmAssess::Instance()
{
    return instanceOf<frmAssess>();
}

frmAssess::frmAssess()
    : ui(std::make_unique<Ui::frmAssess>())
{
    ui->setupUi(this);
    setUp({ui->lblTitle, ui->lblSTitle, ui->lblHospital, ui->txtSearchStr, ui->cmdSelect, ui->cmdCancel,
           ui->grdDispWindow, ui->lblTotal},
          {.codeColumn = 2,
           .mirrorColumn = 3,
           .columnWidths = {{0, 200}, {1, 0}, {3, 3000}, {5, 3000}, {6, 1500}},
           .searchable = true,
           .amountColumns = {}});
}

frmAssess::~frmAssess() = default;
