#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "platform/Database.h"
#include "platform/FormEvents.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

namespace {

// Clears the list and fills it with an empty first entry, then the column of every row.
void fillList(QComboBox *list, Database::Recordset rows, const QString &column)
{
    list->clear();
    list->addItem(QString());
    for (; !rows.eof(); rows.moveNext())
        list->addItem(rows.text(column));
}

} // namespace

void frmDataEntry::LoadCards()
{
    fillList(ui->cboCard,
             Module1::gConnection.execute(
                 QStringLiteral("SELECT Card FROM BUILD_FILE..tbCoCard WHERE Status = 'A' ORDER BY CardID")),
             QStringLiteral("Card"));
    FormEvents::setListIndex(ui->cboCard, 0);
}

void frmDataEntry::LoadDraweeBanks()
{
    fillList(ui->txtDraweeBank,
             Module1::gConnection.execute(
                 QStringLiteral("SELECT Description FROM build_file..tbcobank ORDER BY Description")),
             QStringLiteral("Description"));
    FormEvents::setListIndex(ui->txtDraweeBank, 0);
}

// Both lists begin with an empty entry, so that no class or discount type stands chosen that
// nobody chose.
void frmDataEntry::LoadDiscountLists()
{
    Database::Recordset rows = Module1::gConnection.execute(
        QStringLiteral("SELECT RevenueID, ItemName FROM build_File..tbcorevenuecode "
                       "WHERE lgrp = 'D' AND cashieractive = 'Y' ORDER BY itemname"));
    ui->cboClass->clear();
    ui->cboDiscount->clear();
    ui->cboClass->addItem(QString());
    ui->cboDiscount->addItem(QString());
    for (; !rows.eof(); rows.moveNext()) {
        const QString entry =
            rows.text(QStringLiteral("RevenueID")) + QLatin1Char('-') + rows.text(QStringLiteral("ItemName"));
        ui->cboClass->addItem(entry);
        ui->cboDiscount->addItem(entry);
    }
    ui->cboClass->setEnabled(true);
    ui->cboDiscount->setEnabled(true);
}

// No VAT row leaves the divisor at 0, which the VAT computations take as no VAT.
void frmDataEntry::ReadVatDivisor()
{
    const Database::Recordset rows =
        Module1::gConnection.execute(QStringLiteral("SELECT vat FROM build_File..tbvat"));
    if (!rows.eof())
        mVatDivisor = VB::ToDoubleOrZero(rows.text(QStringLiteral("vat")));
}
