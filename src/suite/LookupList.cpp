/*
 * Picks one entry of a listing, either at once by its exact code or from a modal list. find first
 * calls the listing's procedure with the trimmed code and takes a single-row result as the answer.
 * Otherwise it calls the procedure again with an empty code and loads those rows into a
 * QStandardItemModel. The rows are shown through LookupListFilter, which narrows them by the
 * search box text. Each change of the text re-filters, makes the first visible row current and
 * refreshes the OK button. Up, Down, PageUp and PageDown typed in the search box go to the grid.
 * An accepted dialog returns the selected row's texts, one per column.
 */
#include "LookupList.h"

#include "ui_LookupList.h"
#include "platform/ModalDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <utility>

// Keeps the rows whose searched columns contain the text, taken literally: what the cashier types
// is never a pattern.
class LookupListFilter : public QSortFilterProxyModel
{
public:
    LookupListFilter(QList<int> searched, QObject *parent)
        : QSortFilterProxyModel(parent), m_searched(std::move(searched))
    {
    }

    void setText(const QString &text)
    {
        m_text = text;
        // invalidateFilter reruns filterAcceptsRow over every source row with the new text.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        // An empty search text keeps every row.
        if (m_text.isEmpty())
            return true;
        // Only the searched columns are tested, case-insensitively as a substring: "ram" keeps a
        // row whose last name is "Abraham".
        for (int column : m_searched) {
            const QString value = sourceModel()->index(sourceRow, column, sourceParent).data().toString();
            if (value.contains(m_text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

private:
    QList<int> m_searched;
    QString m_text;
};

namespace {

// Gives the indices of the searched columns, for example {0, 1} for Company, Company name and a
// Class column that is not searched.
QList<int> searchedColumns(const QList<LookupList::Column> &columns)
{
    QList<int> searched;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].searched)
            searched.append(i);
    }
    return searched;
}

// Reads the recordset's current row only, one text per column in listing order.
QStringList textsOf(const Database::Recordset &entry, const QList<LookupList::Column> &columns)
{
    QStringList texts;
    for (const LookupList::Column &column : columns)
        texts.append(entry.text(column.field));
    return texts;
}

// Home, End, Left and Right are not list moves, so they stay with the search box's cursor.
bool isListMove(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

QStringList LookupList::find(const Database::Connection &connection, const Listing &listing,
                             const QVariantList &leadingValues, const QString &code, const QString &hospital)
{
    // A code that trims to empty skips the exact query and goes straight to the list.
    const QString typed = code.trimmed();
    if (!typed.isEmpty()) {
        const Database::Recordset exact =
            connection.callProcedure(listing.procedure, leadingValues + QVariantList{typed});
        // Only exactly one row counts as a match. No rows, or two or more, fall through to the
        // list, with the typed text as its filter.
        if (exact.recordCount() == 1)
            return textsOf(exact, listing.columns);
    }
    LookupList list(hospital, listing.title, listing.columns, QApplication::activeWindow());
    list.setEntries(connection.callProcedure(listing.procedure, leadingValues + QVariantList{QString()}));
    // The entries must be loaded first: setting the text fires textChanged, which filters the
    // loaded rows.
    list.setCriteria(typed);
    // A cancelled list returns an empty list, which callers read as nothing found.
    if (ModalDialog::Exec(list) != QDialog::Accepted)
        return {};
    return list.picked();
}

LookupList::LookupList(const QString &hospital, const QString &title, const QList<Column> &columns,
                       QWidget *parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::LookupList>()),
      m_columns(columns),
      m_entries(new QStandardItemModel(0, int(columns.size()), this)),
      m_shown(new LookupListFilter(searchedColumns(columns), this))
{
    ui->setupUi(this);
    setWindowTitle(title);
    ui->lblHospital->setText(hospital);
    ui->lblTitle->setText(title);
    for (int i = 0; i < columns.size(); ++i)
        m_entries->setHeaderData(i, Qt::Horizontal, columns[i].caption);
    m_shown->setSourceModel(m_entries);
    ui->grdList->setModel(m_shown);
    // Needed so that eventFilter sees the search box's keys and can pass list moves to the grid.
    ui->txtSearch->installEventFilter(this);
    ui->txtSearch->setFocus();

    connect(ui->txtSearch, &QLineEdit::textChanged, this, &LookupList::txtSearch_Change);
    connect(ui->grdList, &QAbstractItemView::doubleClicked, this, &LookupList::grdList_DblClick);
    // The grid's selection model exists only after setModel, so this connection must come after
    // it.
    connect(ui->grdList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LookupList::selectionChanged);
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

LookupList::~LookupList() = default;

void LookupList::setEntries(Database::Recordset entries)
{
    // Rows from an earlier call are removed, so repeated calls do not add to each other.
    m_entries->removeRows(0, m_entries->rowCount());
    for (entries.moveFirst(); !entries.eof(); entries.moveNext()) {
        QList<QStandardItem *> row;
        for (const QString &text : textsOf(entries, m_columns))
            row.append(new QStandardItem(text));
        m_entries->appendRow(row);
    }
    ui->grdList->resizeColumnsToContents();
    // Re-filters the new rows against the current text and makes the first visible row current at
    // once.
    txtSearch_Change();
}

void LookupList::setCriteria(const QString &criteria)
{
    ui->txtSearch->setText(criteria.trimmed());
}

QStringList LookupList::picked() const
{
    const QModelIndexList rows = ui->grdList->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return {};
    // The selection is in filtered rows, so it is mapped back to the model's own row. For example,
    // filtered row 0 may be source row 5.
    const QModelIndex source = m_shown->mapToSource(rows.front());
    QStringList texts;
    for (int column = 0; column < m_entries->columnCount(); ++column)
        texts.append(m_entries->item(source.row(), column)->text());
    return texts;
}

// The keys that move through the list work from the search box, so that the cashier can narrow the
// list and choose without leaving it.
bool LookupList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->txtSearch && event->type() == QEvent::KeyPress
        && isListMove(static_cast<QKeyEvent *>(event))) {
        // The same key event goes to the grid, and returning true keeps the search box from also
        // handling it.
        QCoreApplication::sendEvent(ui->grdList, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LookupList::txtSearch_Change()
{
    m_shown->setText(ui->txtSearch->text().trimmed());
    ui->grdList->clearSelection();
    // With no visible rows nothing is current, so the OK button ends up disabled.
    if (m_shown->rowCount() > 0)
        ui->grdList->setCurrentIndex(m_shown->index(0, 0));
    // Called directly because clearing and moving may change nothing and so emit no selection
    // signal.
    selectionChanged();
}

void LookupList::grdList_DblClick()
{
    // A double-click that leaves no row selected is ignored, so accept never returns an empty pick
    // this way.
    if (ui->grdList->selectionModel()->hasSelection())
        accept();
}

void LookupList::selectionChanged()
{
    ui->cmdOK->setEnabled(ui->grdList->selectionModel()->hasSelection());
}
