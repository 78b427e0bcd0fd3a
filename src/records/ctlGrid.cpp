#include "records/ctlGrid.h"

#include "platform/FlexGrid.h"
#include "platform/FormEvents.h"
#include "platform/FormHooks.h"
#include "platform/KeyCodes.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QString FormName = QStringLiteral("ctlGrid");

constexpr int BrowseButtonTwips = 255;

char32_t numberKey(char32_t key, const QString &textAround, QLatin1StringView allowed)
{
    if (key > 0x7f || !allowed.contains(QLatin1Char(char(key))))
        return 0;
    if (key == U'.' && textAround.contains(u'.'))
        return 0;
    return key;
}

// Keys that type nothing must not reach the grid: an arrow or Home would move its current cell
// away from the cell under the editor, and the entry would be written into the wrong cell.
bool typesCharacter(int keyCode, Qt::KeyboardModifiers shift)
{
    if (shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return keyCode < Qt::Key_Escape || keyCode == Qt::Key_Return;
}

} // namespace

ctlGrid::ctlGrid(QWidget *parent)
    : QWidget(parent)
    , grdGrid(new FlexGrid(this))
    , txtEntry(new QLineEdit(this))
    , cmdEntry(new QPushButton(QStringLiteral("..."), this))
{
    grdGrid->setObjectName(QStringLiteral("grdGrid"));
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();
    cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    cmdEntry->resize(Twips::ToPixels(BrowseButtonTwips, logicalDpiX()), cmdEntry->height());
    cmdEntry->hide();
    wireEvents();
    UserControl_Initialize();
}

void ctlGrid::wireEvents()
{
    FormEvents::onKeyPress(txtEntry,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtEntry_KeyPress"),
                                                      [this](int &keyAscii) { txtEntry_KeyPress(keyAscii); }));
    // QLineEdit raises textEdited before textChanged: an edit's handler still finds the text as
    // it stood before the edit here.
    connect(txtEntry, &QLineEdit::textChanged, this, [this](const QString &text) { m_editorText = text; });
    connect(txtEntry, &QLineEdit::textEdited, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("txtEntry_Change"), [this] { txtEntry_Edited(); }));
    FormEvents::onValidate(txtEntry, ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtEntry_Validate"),
                                                             [this](bool &cancel) { txtEntry_Validate(cancel); }));
    FormEvents::onGotFocus(txtEntry, ErrorTrap::Trapped(FormName, QStringLiteral("txtEntry_GotFocus"),
                                                        [this] { txtEntry_GotFocus(); }));

    FormEvents::onGotFocus(grdGrid, ErrorTrap::Trapped(FormName, QStringLiteral("grdGrid_GotFocus"),
                                                       [this] { grdGrid_GotFocus(); }));
    connect(grdGrid, &FlexGrid::Click, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("grdGrid_Click"), [this] { grdGrid_Click(); }));
    FormEvents::onKeyDown(grdGrid,
                          ErrorTrap::TrappedKeyDown(FormName, QStringLiteral("grdGrid_KeyDown"),
                                                    [this](int &keyCode, Qt::KeyboardModifiers shift) {
                                                        grdGrid_KeyDown(keyCode, shift);
                                                    }));
    FormEvents::onKeyPress(grdGrid,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("grdGrid_KeyPress"),
                                                      [this](int &keyAscii) { grdGrid_KeyPress(keyAscii); }));
    for (QScrollBar *bar : {grdGrid->horizontalScrollBar(), grdGrid->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &ctlGrid::grdGrid_Scroll);

    // The look-up button opens a pick list: it takes the focus without the editor's check, which
    // stays due until the entry is left for a control that checks.
    FormEvents::setCausesValidation(cmdEntry, false);
    connect(cmdEntry, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdEntry_Click"), [this] { cmdEntry_Click(); }));
    connect(qApp, &QApplication::focusChanged, this, &ctlGrid::UserControl_ExitFocus);
}

int ctlGrid::Cols() const
{
    return m_cols;
}

void ctlGrid::setCols(int vNewValue)
{
    grdGrid->setCols(vNewValue + grdGrid->FixedCols());
    m_cols = vNewValue;
    resizeColumnTables();
}

int ctlGrid::GetColWidth(int intCol) const
{
    return grdGrid->ColWidth(intCol);
}

void ctlGrid::SetColWidth(int intCol, int intWidth)
{
    grdGrid->setColWidth(intCol, intWidth);
}

QString ctlGrid::GetText(int intRow, int intCol) const
{
    return grdGrid->TextMatrix(intRow, intCol);
}

void ctlGrid::SetText(int intRow, int intCol, const QString &strText)
{
    grdGrid->setTextMatrix(intRow, intCol, strText);
}

int ctlGrid::Row() const
{
    return grdGrid->Row();
}

void ctlGrid::setRow(int vNewValue)
{
    grdGrid->setRow(vNewValue);
}

int ctlGrid::Col() const
{
    return grdGrid->Col();
}

void ctlGrid::setCol(int vNewValue)
{
    grdGrid->setCol(vNewValue);
}

QString ctlGrid::TextEntry() const
{
    return txtEntry->text();
}

void ctlGrid::setTextEntry(const QString &vNewValue)
{
    txtEntry->setText(vNewValue);
}

void ctlGrid::SetColumnBrowse(int intCol, bool blnBrowse)
{
    checkColumn(intCol);
    m_columnBrowse[intCol] = blnBrowse;
}

void ctlGrid::SetColumnLock(int intCol, bool blnLock)
{
    checkColumn(intCol);
    m_columnLocks[intCol] = blnLock;
}

void ctlGrid::SetColumnFilter(int intCol, qint32 intFilter)
{
    checkColumn(intCol);
    m_columnFilters[intCol] = intFilter;
}

int ctlGrid::Rows() const
{
    return grdGrid->Rows();
}

void ctlGrid::setRows(int vNewValue)
{
    grdGrid->setRows(vNewValue);
}

QSize ctlGrid::sizeHint() const
{
    return grdGrid->sizeHint();
}

void ctlGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

// The tables cover columns 0 to Cols; columns that remain keep their values, new ones start
// unlocked, without a look-up and unfiltered.
void ctlGrid::resizeColumnTables()
{
    m_columnLocks.resize(m_cols + 1);
    m_columnBrowse.resize(m_cols + 1);
    m_columnFilters.resize(m_cols + 1);
}

void ctlGrid::checkColumn(int intCol) const
{
    if (intCol < 0 || intCol > m_cols)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange,
                           RuntimeError::standardMessage(RuntimeError::SubscriptOutOfRange));
}

bool ctlGrid::allDataColumnsLocked() const
{
    for (int col = grdGrid->FixedCols(); col <= m_cols; ++col) {
        if (!m_columnLocks.at(col))
            return false;
    }
    return true;
}

QRect ctlGrid::currentCellRect() const
{
    const QRect cell = grdGrid->visualRect(grdGrid->model()->index(grdGrid->Row(), grdGrid->Col()));
    return QRect(grdGrid->viewport()->mapTo(this, cell.topLeft()), cell.size());
}

// The key as the current column's filter lets it into the editor, 0 when it is dropped; blanks
// and control characters always pass.
char32_t ctlGrid::filteredKey(char32_t key, const QString &textAround) const
{
    if (key <= U' ')
        return key;
    switch (m_columnFilters.at(grdGrid->Col())) {
    case FilterCapitals:
        return QChar::toUpper(key);
    case FilterSignedNumber:
        return numberKey(key, textAround, QLatin1StringView("1234567890.+-"));
    case FilterUnsignedNumber:
        return numberKey(key, textAround, QLatin1StringView("1234567890.+"));
    default:
        return key;
    }
}

// A number typed in a number column is written in the regional number format.
QString ctlGrid::cellText(const QString &entry) const
{
    const qint32 filter = m_columnFilters.at(grdGrid->Col());
    if (filter != FilterSignedNumber && filter != FilterUnsignedNumber)
        return entry;
    const std::optional<double> number = VB::ParseNumber(entry);
    return number ? VB::FormatNumber2(*number) : entry;
}

void ctlGrid::BeginCellEdit()
{
    txtEntry->hide();
    cmdEntry->hide();
    const int col = grdGrid->Col();
    if (m_columnLocks.at(col))
        return;
    // The grid may have been scrolled away from its current cell; the editor goes over the cell
    // only once the grid shows it.
    grdGrid->scrollTo(grdGrid->model()->index(grdGrid->Row(), col));
    txtEntry->setFont(grdGrid->font());
    const QRect cell = currentCellRect();
    if (m_columnBrowse.at(col)) {
        const int buttonWidth = cmdEntry->width();
        txtEntry->setGeometry(cell.left(), cell.top(), cell.width() - buttonWidth, cell.height());
        cmdEntry->setGeometry(cell.left() + cell.width() - buttonWidth, cell.top(), buttonWidth, cell.height());
        cmdEntry->show();
    } else {
        txtEntry->setGeometry(cell);
    }
    txtEntry->setText(grdGrid->Text());
    txtEntry->show();
    FormEvents::setFocus(txtEntry);
}

// Needs an unlocked data column: with none, the current cell stays where it is and no row is
// added, where the search would otherwise add rows for ever.
void ctlGrid::MoveToNextEditableCell()
{
    if (allDataColumnsLocked())
        return;
    int row = grdGrid->Row();
    int col = grdGrid->Col();
    do {
        if (col < m_cols) {
            ++col;
            continue;
        }
        if (row == grdGrid->Rows() - 1)
            grdGrid->setRows(grdGrid->Rows() + 1);
        ++row;
        col = grdGrid->FixedCols();
    } while (m_columnLocks.at(col));
    grdGrid->setRow(row);
    grdGrid->setCol(col);
}

// Enter leaves the editor for the grid once the key has been handled, through the editor's check
// as any move does; the grid, finding the advance flag set, goes on to the next cell. An Enter
// whose entry was refused is spent: leaving later by Tab or the mouse does not move on.
void ctlGrid::moveOnAfterEnter()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            ErrorTrap::HandleEvent(FormName, QStringLiteral("txtEntry_KeyPress"), [this] {
                if (txtEntry->hasFocus() && !FormEvents::setFocus(grdGrid))
                    m_lastKey = 0;
            });
        },
        Qt::QueuedConnection);
}

void ctlGrid::txtEntry_KeyPress(int &keyAscii)
{
    m_lastKey = keyAscii;
    if (keyAscii == vbKeyReturn) {
        // Swallowed, so that it cannot reach the host window's default button as well.
        keyAscii = 0;
        moveOnAfterEnter();
        return;
    }
    keyAscii = int(filteredKey(char32_t(keyAscii), txtEntry->text()));
}

// Text that comes in otherwise than by a typed key (pasted, dropped) passes the column's filter
// as typed keys do, so that no character outside the filter reaches the cell.
void ctlGrid::txtEntry_Edited()
{
    const QString before = m_editorText;
    const QString text = txtEntry->text();
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < text.size() && before.at(prefix) == text.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < text.size() - prefix
           && before.at(before.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
        ++suffix;
    const QString left = text.left(prefix);
    const QString right = text.right(suffix);
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
    QString kept;
    for (const char32_t key : inserted.toUcs4()) {
        if (const char32_t passed = filteredKey(key, left + kept + right))
            kept += QString::fromUcs4(&passed, 1);
    }
    if (kept == inserted)
        return;
    txtEntry->setText(left + kept + right);
    txtEntry->setCursorPosition(int(left.size() + kept.size()));
}

void ctlGrid::txtEntry_Validate(bool &cancel)
{
    const QString entry = txtEntry->text();
    if (!entry.isEmpty()) {
        emit ValidateEntry(cancel);
        if (cancel)
            return;
    }
    grdGrid->setText(cellText(entry));
    txtEntry->clear();
    emit AfterValidate();
    if (m_lastKey == vbKeyReturn)
        m_advance = true;
}

void ctlGrid::txtEntry_GotFocus()
{
    m_lastKey = 0;
    txtEntry->end(false);
}

void ctlGrid::grdGrid_GotFocus()
{
    if (m_firstFocus) {
        m_firstFocus = false;
        grdGrid_Click();
    }
    if (m_advance)
        grdGrid_Click();
}

void ctlGrid::grdGrid_Click()
{
    if (m_advance) {
        MoveToNextEditableCell();
        m_advance = false;
    }
    BeginCellEdit();
}

void ctlGrid::grdGrid_KeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    grdGrid_Click();
    if (!typesCharacter(keyCode, shift))
        keyCode = 0;
}

// Every character stops here: the grid would otherwise search its cells for it and move the
// current cell, and Enter would go on to the host window's default button.
void ctlGrid::grdGrid_KeyPress(int &keyAscii)
{
    if (keyAscii == vbKeyReturn)
        grdGrid_Click();
    keyAscii = 0;
}

void ctlGrid::grdGrid_Scroll()
{
    txtEntry->hide();
    cmdEntry->hide();
}

void ctlGrid::cmdEntry_Click()
{
    emit Browse();
}

// The focus leaving for another control of the same window; a message box or another window
// taking it for a while is no exit.
void ctlGrid::UserControl_ExitFocus(QWidget *old, QWidget *now)
{
    if (!old || !now || !isAncestorOf(old) || isAncestorOf(now) || formOf(now) != formOf(this))
        return;
    txtEntry->hide();
    cmdEntry->hide();
}

void ctlGrid::UserControl_Initialize()
{
    m_cols = grdGrid->Cols() - grdGrid->FixedCols();
    resizeColumnTables();
    m_firstFocus = true;
}

void ctlGrid::UserControl_Resize()
{
    grdGrid->setGeometry(0, 0, width(), height());
}
