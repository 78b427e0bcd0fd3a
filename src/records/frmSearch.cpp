/*
 * Finds one record by its code through a caller-named stored procedure, and falls back to the
 * shared search list when the code does not match exactly. Each call passes a selector and a text.
 * Selector 1 is tried first and kept when it yields exactly one row. Selector 2 is read for a
 * RecCount field. Selector 0 with CriteriaMarker becomes the list's query, and the chosen code is
 * then fetched again with selector 1.
 */
#include "records/frmSearch.h"
#include "ui_frmSearch.h"

#include "platform/MsgBox.h"
#include "shell/Module1.h"

namespace {

Database::Recordset search(const QString &procedure, const QString &selector, const QString &text)
{
    return DatabaseCommand(procedure, {selector, text}).run(Module1::gConnection);
}

void itemDoesNotExist()
{
    MsgBox(QStringLiteral("Item does not exists."), vbExclamation);
}

} // namespace

frmSearch &frmSearch::Instance()
{
    return instanceOf<frmSearch>();
}

frmSearch::frmSearch()
    : ui(std::make_unique<Ui::frmSearch>())
{
    ui->setupUi(this);
    setUp({ui->lblTitle, ui->lblSTitle, ui->lblHospital, ui->txtSearchStr, ui->cmdSelect, ui->cmdCancel,
           ui->grdDispWindow, ui->lblTotal},
          {.codeColumn = 2,
           .mirrorColumn = 1,
           .columnWidths = {{0, 200}, {1, 4150}, {2, 1500}},
           .searchable = true,
           .amountColumns = {}});
}

frmSearch::~frmSearch() = default;

std::optional<Database::Recordset> frmSearch::PickRecord(const QString &procedure, const QString &caption,
                                                         const QString &code)
{
    Database::Recordset record = search(procedure, QStringLiteral("1"), code);
    // Both no row and several rows go on to the count below.
    if (record.recordCount() == 1)
        return record;
    // A RecCount of zero or less ends here with the message, and the list is not shown.
    if (search(procedure, QStringLiteral("2"), code).field(QStringLiteral("RecCount")).toLongLong() <= 0) {
        itemDoesNotExist();
        return std::nullopt;
    }
    frmSearch &list = Instance();
    list.setSearchCaption(caption);
    list.setCriteria(code);
    list.setQuery(DatabaseCommand(procedure, {QStringLiteral("0"), CriteriaMarker}));
    list.Show();
    // A cancelled list returns nothing and shows no message.
    if (!list.Valid())
        return std::nullopt;
    // The code may have gone between the listing and the choice.
    record = search(procedure, QStringLiteral("1"), list.ResultCode());
    // Here any row will do; this check is eof, not a count of exactly one.
    if (record.eof()) {
        itemDoesNotExist();
        return std::nullopt;
    }
    return record;
}
