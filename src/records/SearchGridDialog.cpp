/*
 * Runs a pick list whose rows sit in a FlexGrid. setUp runs once per window; it stores the
 * controls and the roles (code, mirror and amount columns, widths, whether typing searches) and
 * wires the events. openList runs on each showing and lists the rows with the box cleared. Typing
 * in the search box makes txtSearchStr_Change re-run the query with the box's text as criteria.
 * Moving to another grid row copies its mirror column into the box. m_keyTyped separates typing
 * from those program-made changes, so only typing re-queries. Select, Return or a double-click
 * chooses the code column of the current row.
 */
#include "records/SearchGridDialog.h"

#include "platform/FlexGrid.h"
#include "platform/FormEvents.h"
#include "platform/KeyCodes.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace {

// The title band: the caption over a band of the selection colour.
void styleTitleBand(QLabel *band, QLabel *caption, QLabel *hospital)
{
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, bandPalette.color(QPalette::Highlight));
    // The band's own text takes the background colour too, so only the colour shows.
    bandPalette.setColor(QPalette::WindowText, bandPalette.color(QPalette::Highlight));
    band->setPalette(bandPalette);
    band->setAutoFillBackground(true);
    for (QLabel *label : {caption, hospital}) {
        QPalette palette = label->palette();
        // The captions use the highlighted-text colour, so they stand out on the band.
        palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
        label->setPalette(palette);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

} // namespace

SearchGridDialog::SearchGridDialog(QWidget *parent)
    : SearchDialog(parent)
{
}

void SearchGridDialog::setUp(const Controls &controls, const Roles &roles)
{
    m_controls = controls;
    m_roles = roles;
    // Fixes the window at the size it has when setUp is called.
    setFixedSize(size());
    styleTitleBand(controls.lblTitle, controls.lblSTitle, controls.lblHospital);

    FlexGrid *grid = controls.grdDispWindow;
    grid->setSelectionByRow(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    QFont headings = grid->horizontalHeader()->font();
    headings.setBold(true);
    grid->horizontalHeader()->setFont(headings);

    QLineEdit *box = controls.txtSearchStr;
    // Even read-only, the box still gets KeyDown, so Down and Return work in a list that cannot be
    // searched.
    box->setReadOnly(!roles.searchable);
    FormEvents::onKeyDown(box, [this](int &keyCode, Qt::KeyboardModifiers) { txtSearchStr_KeyDown(keyCode); });
    if (roles.searchable) {
        FormEvents::onKeyPress(box, [this](int &keyAscii) { txtSearchStr_KeyPress(keyAscii); });
        FormEvents::onGotFocus(box, [box] { box->selectAll(); });
    }
    connect(box, &QLineEdit::textChanged, this, &SearchGridDialog::txtSearchStr_Change);

    connect(grid, &FlexGrid::RowColChange, this, &SearchGridDialog::grdDispWindow_RowColChange);
    connect(grid, &FlexGrid::DblClick, this, &SearchGridDialog::grdDispWindow_DblClick);
    FormEvents::onKeyPress(grid, [this](int &keyAscii) { grdDispWindow_KeyPress(keyAscii); });

    FormEvents::setCausesValidation(controls.cmdCancel, false);
    connect(controls.cmdSelect, &QPushButton::clicked, this, &SearchGridDialog::cmdSelect_Click);
    connect(controls.cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SearchGridDialog::openList()
{
    m_controls.lblHospital->setText(Module1::gHospitalName);
    setWindowTitle(searchCaption());
    m_controls.lblTitle->setText(searchCaption());
    m_controls.lblSTitle->setText(searchCaption());
    {
        // Blocked, so clearing the box does not start a new listing.
        const QSignalBlocker quiet(m_controls.txtSearchStr);
        m_controls.txtSearchStr->clear();
    }
    m_keyTyped = false;
    // A failure here reaches Show's caller.
    RefreshList();

    FlexGrid *grid = m_controls.grdDispWindow;
    // Applied after the listing, when the grid has its columns; a width for a column past the last
    // is skipped.
    for (const auto &[column, twips] : m_roles.columnWidths) {
        if (column < grid->Cols())
            grid->setColWidth(column, twips);
    }
    setFirstShownColumnCurrent();
    m_controls.txtSearchStr->setFocus();
}

// The current cell stays out of hidden columns, where the keys could not move it.
void SearchGridDialog::setFirstShownColumnCurrent()
{
    FlexGrid *grid = m_controls.grdDispWindow;
    int column = 1;
    // Stops at the last column even if that one is hidden too. With 4 columns where 1 and 2 have
    // width 0, column 3 becomes current.
    while (column < grid->Cols() - 1 && grid->ColWidth(column) == 0)
        ++column;
    if (column < grid->Cols()) {
        // Blocked, so the move does not copy text into the search box.
        const QSignalBlocker quiet(grid);
        grid->setCol(column);
    }
}

void SearchGridDialog::RefreshList()
{
    bind(runQuery());
    // An empty list disables Select, which also stops the double-click and Return in the grid.
    m_controls.cmdSelect->setEnabled(m_dataRows > 0);
    m_controls.lblTotal->setText(QString::number(m_dataRows));
    // Runs after each binding, which puts raw text back in the cells.
    formatAmounts();
}

// A new binding starts at the first row, as a fresh list does; that is no move of the user's, so
// the search box keeps what was typed.
void SearchGridDialog::bind(Database::Recordset rows)
{
    FlexGrid *grid = m_controls.grdDispWindow;
    const QSignalBlocker quiet(grid);
    // Data rows are 1 through the record count. Setting m_mirroredRow to the starting row keeps
    // that row's text out of the box.
    grid->BindRows(rows);
    m_dataRows = rows.recordCount();
    if (m_dataRows > 0)
        grid->setRow(1);
    m_mirroredRow = grid->Row();
}

void SearchGridDialog::formatAmounts()
{
    FlexGrid *grid = m_controls.grdDispWindow;
    for (int column : m_roles.amountColumns) {
        if (column >= grid->Cols())
            continue;
        for (int row = 1; row <= m_dataRows; ++row) {
            // A cell that does not parse as a number is left as it is.
            if (const auto amount = VB::ParseNumber(grid->TextMatrix(row, column)))
                grid->setTextMatrix(row, column, VB::FormatNumber2(*amount));
        }
    }
}

int SearchGridDialog::topVisibleRow() const
{
    const int row = m_controls.grdDispWindow->rowAt(0);
    // rowAt(0) returns the row at the top of the view; anything below 1 falls back to the first
    // data row.
    return row < 1 ? 1 : row;
}

void SearchGridDialog::cmdSelect_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("cmdSelect_Click"), [this] {
        if (m_dataRows == 0)
            return;
        const FlexGrid *grid = m_controls.grdDispWindow;
        // With no current data row, the first row is chosen.
        const int row = grid->Row() < 1 ? 1 : grid->Row();
        choose(grid->TextMatrix(row, m_roles.codeColumn));
    });
}

void SearchGridDialog::txtSearchStr_KeyDown(int &keyCode)
{
    switch (keyCode) {
    case Qt::Key_Down:
        // Setting keyCode to 0 swallows the key, so the box does nothing more with it.
        keyCode = 0;
        if (m_dataRows > 0)
            m_controls.grdDispWindow->setRow(topVisibleRow());
        m_controls.grdDispWindow->setFocus();
        break;
    case Qt::Key_Return:
        keyCode = 0;
        if (m_dataRows > 0) {
            m_controls.grdDispWindow->setRow(topVisibleRow());
            // Chooses the top visible row, not the row that was current before.
            cmdSelect_Click();
        }
        break;
    default:
        // Marks typing only when the list is searchable; the textChanged that follows does the
        // search.
        m_keyTyped = m_roles.searchable;
        break;
    }
}

void SearchGridDialog::txtSearchStr_KeyPress(int &keyAscii)
{
    // Search text is typed in capitals.
    keyAscii = int(QChar::toUpper(char32_t(keyAscii)));
}

// A failure to list again keeps the previous list.
void SearchGridDialog::txtSearchStr_Change()
{
    if (!m_keyTyped)
        return;
    // The mark clears on every exit, so later program-made text changes do not re-query.
    const auto clearMark = qScopeGuard([this] { m_keyTyped = false; });
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("txtSearchStr_Change"), [this] {
        setCriteria(m_controls.txtSearchStr->text());
        RefreshList();
    });
}

void SearchGridDialog::grdDispWindow_RowColChange()
{
    const FlexGrid *grid = m_controls.grdDispWindow;
    // A column-only move, the header row or a repeat of the mirrored row leaves the box alone.
    if (grid->Row() == m_mirroredRow || grid->Row() < 1)
        return;
    m_mirroredRow = grid->Row();
    if (m_roles.mirrorColumn < grid->Cols())
        m_controls.txtSearchStr->setText(grid->TextMatrix(grid->Row(), m_roles.mirrorColumn));
}

void SearchGridDialog::grdDispWindow_DblClick()
{
    // Acts only while Select is enabled, i.e. when the list has rows.
    if (m_controls.cmdSelect->isEnabled())
        cmdSelect_Click();
}

void SearchGridDialog::grdDispWindow_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    // Swallows Return before choosing, so the grid does not act on it too.
    keyAscii = 0;
    if (m_controls.cmdSelect->isEnabled())
        cmdSelect_Click();
}
