/*
 * Serves as the batch pick list for the program's run, built once through Instance and filled
 * afresh by openList from the rows of runQuery. The user picks by double-clicking an item,
 * pressing Select, or pressing Enter in the list, and each of these ends in cmdSelect_Click, which
 * passes the item's second column to choose. Cancel rejects the dialog without first validating
 * the field that has the focus.
 */
#include "records/frmSearchBatch.h"
#include "ui_frmSearchBatch.h"

#include "platform/FormEvents.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"

#include <QTreeWidgetItem>

namespace {

// Column widths are kept in twips and turned into pixels at the list's own DPI each time the list
// is opened.
const int reportDateTwips = 4150;
const int batchTwips = 1500;

int pixels(const QWidget *widget, int twips)
{
    return Twips::ToPixels(twips, widget->logicalDpiX());
}

} // namespace

frmSearchBatch &frmSearchBatch::Instance()
{
    return instanceOf<frmSearchBatch>();
}

frmSearchBatch::frmSearchBatch()
    : ui(std::make_unique<Ui::frmSearchBatch>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Fixes the window at the size the designer file gives it, so the user cannot resize it.
    setFixedSize(size());
    FormEvents::setCausesValidation(ui->cmdCancel, false);
    FormEvents::onKeyPress(ui->lvwList, [this](int &keyAscii) { lvwList_KeyPress(keyAscii); });
    connect(ui->lvwList, &QTreeWidget::itemDoubleClicked, this, &frmSearchBatch::cmdSelect_Click);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmSearchBatch::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmSearchBatch::~frmSearchBatch() = default;

void frmSearchBatch::openList()
{
    ui->lblHospital->clear();
    ui->lblTitle->setText(searchCaption());
    QTreeWidget *list = ui->lvwList;
    list->clear();
    list->setHeaderLabels({QStringLiteral("Report Date"), QStringLiteral("Batch")});
    list->setColumnWidth(0, pixels(list, reportDateTwips));
    list->setColumnWidth(1, pixels(list, batchTwips));

    Database::Recordset rows = runQuery();
    // With no rows there is nothing to pick, so Select stays disabled and only Cancel or the close
    // box ends the dialog.
    ui->cmdSelect->setEnabled(rows.recordCount() > 0);
    // Rows are added in the order the query returns them, with Description under "Report Date" and
    // Code under "Batch".
    for (; !rows.eof(); rows.moveNext()) {
        list->addTopLevelItem(new QTreeWidgetItem(
            {rows.text(QStringLiteral("Description")), rows.text(QStringLiteral("Code"))}));
    }
    ui->lblTotal->setText(QString::number(list->topLevelItemCount()));
    list->setFocus();
}

void frmSearchBatch::cmdSelect_Click()
{
    const QList<QTreeWidgetItem *> selected = ui->lvwList->selectedItems();
    // Column 1 holds the Code text, so the batch reaches choose and the date does not.
    if (!selected.isEmpty())
        choose(selected.front()->text(1));
}

void frmSearchBatch::lvwList_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    // Zeroing the key consumes Enter, so the list does not go on to handle it after the selection.
    keyAscii = 0;
    cmdSelect_Click();
}
