/*
 * Runs the patient pick list as a modal dialog that is kept for the program's run. Show resets the
 * result and fills the search-type list and the captions. It then checks the box with its signal
 * blocked, puts in the starting search text, lists once and runs the modal loop. Each listing
 * builds the procedure call from PatientQuery by swapping the markers, and reads the rows before
 * it touches the grid. Choosing a row by the button, by a double click or by Enter in the grid
 * always goes through cmdSelect_Click. That happens only while Select is enabled, which a listing
 * with no rows turns off.
 */
#include "records/frmPatientList.h"
#include "ui_frmPatientList.h"

#include "platform/FlexGrid.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/KeyCodes.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The form name ErrorTrap is given with each handler's name.
const QString FormName = QStringLiteral("frmPatientList");

// The fixed column and the first five columns of the result, in twips.
const QList<int> ColumnWidths = {200, 1000, 2000, 2000, 2000, 1500};

// Entries of the search-type list, in the order the list holds them.
const int LastNameSearch = 0;
// Any other index searches by last name, since LoadList sends type "1" only for this one.
const int AdmissionSearch = 1;

// Bold 9.75-point Arial in the system's selection colours; setAutoFillBackground is what makes the
// label paint the Window colour set here.
void styleHeading(QLabel *heading)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    heading->setFont(font);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
    heading->setPalette(palette);
    heading->setAutoFillBackground(true);
}

} // namespace

frmPatientList &frmPatientList::Instance()
{
    // A QPointer goes null once the window is deleted at quit, so a later call builds a new window
    // rather than returning a dangling reference.
    static QPointer<frmPatientList> window;
    if (!window) {
        window = new frmPatientList;
        // The window has no parent, so this connection is what deletes it.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    return *window;
}

frmPatientList::frmPatientList()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmPatientList>())
{
    ui->setupUi(this);
    // The size the form was designed at becomes the only size.
    setFixedSize(size());
    styleHeading(ui->lblTitle);
    // The fixed column is narrower than a header section is by default.
    ui->grdPatientList->horizontalHeader()->setMinimumSectionSize(1);
    ui->grdPatientList->setSelectionByRow(true);
    ui->grdPatientList->setWordWrap(false);
    wireEvents();
}

void frmPatientList::wireEvents()
{
    FormEvents::onKeyDown(ui->txtSearch,
                          ErrorTrap::TrappedKeyDown(FormName, QStringLiteral("txtSearch_KeyDown"),
                                                    [this](int &keyCode, Qt::KeyboardModifiers) {
                                                        txtSearch_KeyDown(keyCode);
                                                    }));
    FormEvents::onKeyPress(ui->txtSearch,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtSearch_KeyPress"),
                                                      [this](int &keyAscii) { txtSearch_KeyPress(keyAscii); }));
    FormEvents::onClick(ui->chkCurrent, ErrorTrap::Trapped(FormName, QStringLiteral("chkCurrent_Click"),
                                                           [this] { chkCurrent_Click(); }));
    connect(ui->grdPatientList, &FlexGrid::DblClick, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("grdPatientList_DblClick"),
                               [this] { grdPatientList_DblClick(); }));
    FormEvents::onKeyPress(ui->grdPatientList,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("grdPatientList_KeyPress"),
                                                      [this](int &keyAscii) { grdPatientList_KeyPress(keyAscii); }));
    connect(ui->cmdSelect, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdSelect_Click"), [this] { cmdSelect_Click(); }));
    FormEvents::setCausesValidation(ui->cmdClose, false);
    // reject leaves Valid false and ResultCode empty, as Form_Load set them.
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

frmPatientList::~frmPatientList() = default;

QString frmPatientList::ResultCode() const
{
    return m_resultCode;
}

bool frmPatientList::Valid() const
{
    return m_valid;
}

void frmPatientList::setPatientRecord(const QString &text)
{
    m_patientRecord = text;
}

void frmPatientList::setListCaption(const QString &caption)
{
    m_listCaption = caption;
}

void frmPatientList::setPatientQuery(const DatabaseCommand &query)
{
    m_patientQuery = query;
}

void frmPatientList::setCurrentCaption(const QString &caption)
{
    m_currentCaption = caption;
}

void frmPatientList::setEnableAddPatient(bool enable)
{
    m_enableAddPatient = enable;
}

// One pass over the values, so that a value that happens to be a marker stays as it is.
DatabaseCommand frmPatientList::spPatientList(const QString &strCurrent, const QString &strType,
                                              const QString &strCriteria) const
{
    QVariantList values = m_patientQuery.values();
    for (QVariant &value : values) {
        // Only string values can be markers; numbers and other types pass unchanged.
        if (value.typeId() != QMetaType::QString)
            continue;
        const QString marker = value.toString();
        // Only an exact match counts: "#1" is replaced, while "#12" or " #1" is sent as it stands.
        if (marker == CurrentMarker)
            value = strCurrent;
        else if (marker == TypeMarker)
            value = strType;
        else if (marker == CriteriaMarker)
            value = strCriteria;
    }
    return DatabaseCommand(m_patientQuery.procedure(), values);
}

void frmPatientList::Show()
{
    Form_Load();
    // The focus is set before exec, so the search box has it when the window appears.
    ui->txtSearch->setFocus();
    exec();
}

void frmPatientList::Form_Load()
{
    // Cleared on every showing, so that closing the window does not report the previous choice.
    m_resultCode.clear();
    m_valid = false;
    // Cleared first; otherwise the two entries would be added again at each showing.
    ui->cboSearchType->clear();
    ui->cboSearchType->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    ui->cboSearchType->setCurrentIndex(LastNameSearch);
    setWindowTitle(m_listCaption);
    ui->lblTitle->setText(QStringLiteral("    ") + m_listCaption);
    ui->chkCurrent->setVisible(!m_currentCaption.isEmpty());
    if (!m_currentCaption.isEmpty())
        ui->chkCurrent->setText(m_currentCaption);
    {
        // The list is loaded once below, with the search text of this showing.
        const QSignalBlocker quiet(ui->chkCurrent);
        ui->chkCurrent->setChecked(true);
    }
    ui->txtSearch->setText(m_patientRecord);
    LoadList();
}

// The rows are read before the list changes, so that a failure leaves the previous list.
void frmPatientList::LoadList()
{
    const Hourglass wait;
    // With the box checked, "Admission #" chosen and " 1234 " typed, the call gets "1", "1" and
    // "1234".
    const QString current = ui->chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QString type =
        ui->cboSearchType->currentIndex() == AdmissionSearch ? QStringLiteral("1") : QStringLiteral("0");
    const Database::Recordset rows =
        spPatientList(current, type, ui->txtSearch->text().trimmed()).run(Module1::gConnection);
    FlexGrid *grid = ui->grdPatientList;
    // The grid's signals stay blocked until either return.
    const QSignalBlocker quiet(grid);
    if (rows.recordCount() == 0) {
        // Two rows leave the heading row and one empty row; Clear then empties their text.
        grid->setRows(2);
        setColumns();
        grid->Clear();
        // With Select disabled, a double click and Enter in the grid do nothing.
        ui->cmdSelect->setEnabled(false);
        return;
    }
    // Updates stay off while rows are bound, so the grid repaints once at the end.
    grid->setUpdatesEnabled(false);
    bind(rows);
    // setColumns comes after bind, so the count and widths set here are the last ones applied.
    setColumns();
    grid->setUpdatesEnabled(true);
    ui->cmdSelect->setEnabled(true);
}

// Only the columns the list shows are filled; row 1 becomes the current row.
void frmPatientList::bind(Database::Recordset rows)
{
    FlexGrid *grid = ui->grdPatientList;
    // ColumnWidths includes the fixed column, so five result columns are bound.
    grid->BindRows(rows, int(ColumnWidths.size()) - 1);
    // Row 1 is the first row under the heading row.
    grid->setRow(1);
    grid->setCol(1);
}

void frmPatientList::setColumns()
{
    FlexGrid *grid = ui->grdPatientList;
    // Six columns, of which column 0 is the 200-twip fixed column.
    grid->setCols(int(ColumnWidths.size()));
    for (int column = 0; column < ColumnWidths.size(); ++column)
        grid->setColWidth(column, ColumnWidths.at(column));
}

void frmPatientList::cmdSelect_Click()
{
    const FlexGrid *grid = ui->grdPatientList;
    m_resultCode = grid->TextMatrix(grid->Row(), 1);
    m_valid = true;
    accept();
}

void frmPatientList::txtSearch_KeyDown(int &keyCode)
{
    switch (keyCode) {
    // The key is swallowed and the first data row becomes current; the focus moves only when the
    // grid is shown.
    case Qt::Key_Down:
        keyCode = 0;
        ui->grdPatientList->setRow(1);
        if (ui->grdPatientList->isVisible())
            ui->grdPatientList->setFocus();
        break;
    // Enter lists again with the box's current text instead of moving the caret.
    case Qt::Key_Return:
        keyCode = 0;
        LoadList();
        break;
    default:
        break;
    }
}

void frmPatientList::txtSearch_KeyPress(int &keyAscii)
{
    // Every typed character is turned to upper case before it reaches the box.
    keyAscii = int(QChar::toUpper(char32_t(keyAscii)));
}

void frmPatientList::chkCurrent_Click()
{
    LoadList();
}

void frmPatientList::grdPatientList_DblClick()
{
    if (ui->cmdSelect->isEnabled())
        cmdSelect_Click();
}

void frmPatientList::grdPatientList_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    // The key is swallowed whether or not a row can be chosen.
    keyAscii = 0;
    if (ui->cmdSelect->isEnabled())
        cmdSelect_Click();
}
