/*
 * Drives a ctlGrid inside a small host dialog with real key presses and mouse clicks, then checks
 * which cell the control edits, where its inline editor and look-up button sit, what text reaches
 * the grid, and which of its signals fired. init() builds a new frmGridHost for every test, with
 * three columns and three rows, and waits until the field before the grid has the focus. Each test
 * then starts editing through tabIntoGrid(). The helper accessors find the control's inner grid,
 * editor and look-up button by object name. The host's counters record ValidateEntry,
 * AfterValidate, Browse and default-button clicks, so a test can tell whether an entry was
 * checked, taken, refused or passed on to the dialog.
 */
#include "TestMain.h"
#include "Control.h"
#include "RaisedErrors.h"
#include "PendingEvents.h"
#include "TestHelpers.h"

#include "platform/FlexGrid.h"
#include "platform/FormEvents.h"
#include "platform/MsgBox.h"
#include "records/ctlGrid.h"
#include "shell/ErrorTrap.h"

#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <memory>

// A host dialog: a field before the grid and its default button after it, in that tab order, so
// that an Enter the grid lets through clicks the button. The host refuses the entry `refused`
// (with a message box when `explainRefusal`), counts the control's events and answers a look-up
// with `chosen`.
class frmGridHost : public QDialog
{
public:
    // The widgets are created in this order so that Qt's default tab chain runs field, grid,
    // button. Because the button is the dialog's default, any Return that the control does not
    // consume clicks it and raises afterClicks.
    frmGridHost()
    {
        resize(520, 260);
        txtBefore = new QLineEdit(this);
        txtBefore->setObjectName("txtBefore");
        txtBefore->setGeometry(0, 0, 200, 24);
        grid = new ctlGrid(this);
        grid->setObjectName("ctlGrid1");
        grid->setGeometry(0, 30, 520, 190);
        cmdAfter = new QPushButton("After", this);
        cmdAfter->setObjectName("cmdAfter");
        cmdAfter->setGeometry(0, 230, 100, 24);
        cmdAfter->setDefault(true);

        // The handler counts every check, refused ones included. It refuses only when the
        // control's whole entry text equals `refused`, so "bad" is refused while "bad1" or ""
        // would pass.
        connect(grid, &ctlGrid::ValidateEntry, this, [this](bool &Cancel) {
            ++validations;
            Cancel = grid->TextEntry() == refused;
            if (Cancel && explainRefusal)
                MsgBox("Not allowed.", vbExclamation);
        });
        connect(grid, &ctlGrid::AfterValidate, this, [this] { ++afterValidates; });
        // The handler answers a look-up by writing `chosen` straight into the entry, as a real
        // look-up would. No validation runs at this point, which
        // theLookUpButtonStandsBesideTheEditorAndChecksNothing relies on.
        connect(grid, &ctlGrid::Browse, this, [this] {
            ++browses;
            grid->setTextEntry(chosen);
        });
        connect(cmdAfter, &QPushButton::clicked, this, [this] { ++afterClicks; });
    }

    QLineEdit *txtBefore;
    ctlGrid *grid;
    QPushButton *cmdAfter;

    // This is compared with the entry text as a whole, with no trimming and no case folding.
    QString refused = "bad";
    QString chosen = "CODE";
    // When this is true, a refusal also opens a modal message box from inside the ValidateEntry
    // handler. aRefusedEntryKeepsTheEditorAsTyped must close that box with a timer.
    bool explainRefusal = false;
    // These counters are never reset within a test. They start at zero because init() builds a new
    // host for each test.
    int validations = 0;
    int afterValidates = 0;
    int browses = 0;
    int afterClicks = 0;
};

// These are the ways leave() ends an edit. ClickOtherCell clicks cell (2,2), which lies away from
// (1,1), where the tests that use it are editing.
enum class Way { Enter, Tab, ShiftTab, ClickButton, ClickOtherCell };
Q_DECLARE_METATYPE(Way)

class tst_ctlGrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<frmGridHost> host;

    // These accessors reach the control's inner parts through the object names the control gives
    // them.
    ctlGrid *grid() const { return host->grid; }
    FlexGrid *flex() const { return control<FlexGrid>(grid(), "grdGrid"); }
    QLineEdit *editor() const { return control<QLineEdit>(grid(), "txtEntry"); }
    QPushButton *lookUp() const { return control<QPushButton>(grid(), "cmdEntry"); }

    // Where the cell lies in the control.
    QRect cellRect(int row, int col) const
    {
        // visualRect() is in viewport coordinates. Only the top-left corner is mapped into the
        // control's coordinates, which are the coordinates verifyEditingAt compares the editor's
        // geometry against.
        const QRect cell = flex()->visualRect(flex()->model()->index(row, col));
        return QRect(flex()->viewport()->mapTo(grid(), cell.topLeft()), cell.size());
    }

    // The result stays in viewport coordinates, because the mouse clicks that use it are sent to
    // the viewport itself.
    QPoint cellCentre(int row, int col) const
    {
        return flex()->visualRect(flex()->model()->index(row, col)).center();
    }

    // The grid's first focus, by Tab from the field before it, starts editing the current cell.
    void tabIntoGrid()
    {
        QTest::keyClick(host->txtBefore, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), editor());
    }

    // The key goes to whichever widget has the focus now. Pending events are then run, so work the
    // key queued, such as a move to another cell, is finished before the test checks anything.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        runPendingEvents();
    }

    // The text is typed into the editor even if it lacks the focus. The Return then goes through
    // press() to the focused widget.
    void typeAndEnter(const QString &text)
    {
        QTest::keyClicks(editor(), text);
        press(Qt::Key_Return);
    }

    void leave(Way way)
    {
        switch (way) {
        case Way::Enter: press(Qt::Key_Return); break;
        case Way::Tab: press(Qt::Key_Tab); break;
        case Way::ShiftTab: press(Qt::Key_Tab, Qt::ShiftModifier); break;
        case Way::ClickButton: QTest::mouseClick(host->cmdAfter, Qt::LeftButton); break;
        case Way::ClickOtherCell: QTest::mouseClick(flex()->viewport(), Qt::LeftButton, {}, cellCentre(2, 2)); break;
        }
    }

    // Besides the current cell and the focus, this checks that the editor covers exactly the cell
    // and lies wholly inside the viewport. That only holds if the grid has scrolled the edited
    // cell into view.
    void verifyEditingAt(int row, int col)
    {
        QCOMPARE(grid()->Row(), row);
        QCOMPARE(grid()->Col(), col);
        QVERIFY(editor()->isVisible());
        QCOMPARE(QApplication::focusWidget(), editor());
        QCOMPARE(editor()->geometry(), cellRect(row, col));
        const QRect viewport(flex()->viewport()->mapTo(grid(), QPoint(0, 0)), flex()->viewport()->size());
        QVERIFY(viewport.contains(editor()->geometry()));
    }

private slots:
    // Each test gets a new host, so column locks, filters and counters start clear. Waiting for
    // activation and for the focus on txtBefore matters because press() sends its keys to the
    // focused widget.
    void init()
    {
        host = std::make_unique<frmGridHost>();
        grid()->setCols(3);
        grid()->setRows(3);
        host->show();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        QTRY_COMPARE(QApplication::focusWidget(), host->txtBefore);
    }

    void cleanup() { host.reset(); }

    // A new control has one column. Shrinking from 7 to 5 columns keeps the settings of the
    // columns that remain. The inner grid always holds one column more than Cols reports, here 6
    // for 5.
    void startsWithTheDesignedColumnsAndKeepsColumnSettingsThroughCols()
    {
        ctlGrid fresh;
        QCOMPARE(fresh.Cols(), 1);

        grid()->setCols(7);
        grid()->SetColumnLock(5, true);
        grid()->SetColumnFilter(3, ctlGrid::FilterSignedNumber);
        grid()->setCols(5);
        QCOMPARE(flex()->Cols(), 6);
        // Columns run from 1 to Cols. Column 6 and column -1 are out of range for each per-column
        // setter tried here.
        QCOMPARE(raisedNumber([this] { grid()->SetColumnLock(6, true); }), long(RuntimeError::SubscriptOutOfRange));
        QCOMPARE(raisedNumber([this] { grid()->SetColumnBrowse(-1, true); }), long(RuntimeError::SubscriptOutOfRange));
        QCOMPARE(raisedNumber([this] { grid()->SetColumnFilter(6, 1); }), long(RuntimeError::SubscriptOutOfRange));
        // A negative count raises an error and leaves the column count at 5.
        QVERIFY(raisedNumber([this] { grid()->setCols(-1); }) != 0);
        QCOMPARE(grid()->Cols(), 5);

        grid()->setCol(3);
        tabIntoGrid();
        typeAndEnter("a1");
        // Worked example: the signed-number filter set on column 3 before the shrink still
        // applies. It drops the "a" and writes "1" as "1.00", after which Enter moves on to (1,4).
        QCOMPARE(grid()->GetText(1, 3), "1.00");
        typeAndEnter("x");
        // From column 4, Enter skips column 5, whose lock survived the shrink. It then wraps to
        // row 2, column 1.
        verifyEditingAt(2, 1);
    }

    // `rows` is the row count before the edit. With 3 rows, editing ends within the grid. With 2
    // rows, Enter on (1,3) needs row 2, so the control adds it and Rows() becomes 3.
    void enterGoesOnToTheNextUnlockedCell_data()
    {
        QTest::addColumn<QList<int>>("locked");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("nextRow");
        QTest::addColumn<int>("nextCol");

        QTest::newRow("next column") << QList<int>{} << 3 << 1 << 1 << 2;
        QTest::newRow("over a locked column") << QList<int>{2} << 3 << 1 << 1 << 3;
        QTest::newRow("last column wraps to the next row") << QList<int>{} << 3 << 3 << 2 << 1;
        QTest::newRow("locked rest of the row wraps") << QList<int>{3} << 3 << 2 << 2 << 1;
        QTest::newRow("last row gets a new row") << QList<int>{} << 2 << 3 << 2 << 1;
        // The new row starts at its first unlocked column. With columns 1 and 2 locked, that is
        // (2,3).
        QTest::newRow("new row, locked first columns") << QList<int>{1, 2} << 2 << 3 << 2 << 3;
    }

    void enterGoesOnToTheNextUnlockedCell()
    {
        QFETCH(QList<int>, locked);
        QFETCH(int, rows);
        QFETCH(int, startCol);
        QFETCH(int, nextRow);
        QFETCH(int, nextCol);

        grid()->setRows(rows);
        for (int col : locked)
            grid()->SetColumnLock(col, true);
        grid()->setCol(startCol);
        tabIntoGrid();
        verifyEditingAt(1, startCol);

        typeAndEnter("abc");

        QCOMPARE(grid()->GetText(1, startCol), "abc");
        QCOMPARE(host->validations, 1);
        QCOMPARE(host->afterValidates, 1);
        // The count is 3 in every row of data: the 3-row cases add no row and the 2-row cases add
        // exactly one.
        QCOMPARE(grid()->Rows(), 3);
        verifyEditingAt(nextRow, nextCol);
        QCOMPARE(editor()->text(), "");
        // The Enter is consumed by the control and never reaches the dialog's default button.
        QCOMPARE(host->afterClicks, 0);
    }

    void theEditorFollowsTheCellIntoNewRows()
    {
        // Each Enter on the last row adds a row, so 12 entries starting from Rows() = 2 end with
        // 14. verifyEditingAt's viewport check then needs the grid to scroll down with the editor
        // as the rows are added.
        grid()->setCols(1);
        grid()->setRows(2);
        tabIntoGrid();
        for (int row = 1; row <= 12; ++row) {
            typeAndEnter(QString::number(row));
            verifyEditingAt(row + 1, 1);
        }
        QCOMPARE(grid()->Rows(), 14);
        QCOMPARE(grid()->GetText(12, 1), "12");
    }

    void theGridShowsTheCellItEdits()
    {
        grid()->setRows(14);
        grid()->SetText(1, 1, "one");
        tabIntoGrid();
        // Shift+Tab moves the focus from the editor to the inner grid, while the editor stays
        // shown.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(editor()->isVisible());

        // Scrolling cell (1,1) out of sight hides the editor instead of leaving it over the wrong
        // cell. A key on the grid then reopens (1,1) and scrolls it back into view.
        flex()->verticalScrollBar()->setValue(flex()->verticalScrollBar()->maximum());
        QVERIFY(editor()->isHidden());
        press(Qt::Key_Down);
        verifyEditingAt(1, 1);
        QCOMPARE(editor()->text(), "one");
    }

    // `filter` is the number given to SetColumnFilter and `cell` is the cell's text before
    // editing. `shown` is the editor's text after typing and pasting, and `written` is what Enter
    // stores. Filters 1, 2 and 3 act as the row names say, while 0 and 7 let everything through. A
    // signed or unsigned entry that reads as a number is written with group separators and two
    // decimals. Other entries are stored as shown.
    void keyFilters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");

        QTest::newRow("capitals") << 1 << "" << "abc 1-x" << "" << "ABC 1-X" << "ABC 1-X";
        QTest::newRow("signed: one point only") << 2 << "" << "1.2.3" << "" << "1.23" << "1.23";
        QTest::newRow("signed: letters dropped") << 2 << "" << "-1a2b" << "" << "-12" << "-12.00";
        QTest::newRow("signed: regional form") << 2 << "" << "1234.5" << "" << "1234.5" << "1,234.50";
        QTest::newRow("signed: not a number") << 2 << "" << "1-2" << "" << "1-2" << "1-2";
        QTest::newRow("signed: blank accepted") << 2 << "" << "1 2" << "" << "1 2" << "1 2";
        QTest::newRow("unsigned: minus dropped") << 3 << "" << "-5" << "" << "5" << "5.00";
        QTest::newRow("unsigned: plus kept") << 3 << "" << "+7x" << "" << "+7" << "7.00";
        QTest::newRow("free text") << 0 << "" << "a.b-c" << "" << "a.b-c" << "a.b-c";
        QTest::newRow("unknown filter is free") << 7 << "" << "ab" << "" << "ab" << "ab";
        QTest::newRow("capitals, pasted after typing") << 1 << "" << "a" << "bc" << "ABC" << "ABC";
        // Worked example: pasting "x2.3-y" after "1." drops both letters and the second point but
        // keeps the minus. The result, "1.23-", does not read as a number, so it is written
        // unchanged.
        QTest::newRow("signed, pasted after a point") << 2 << "" << "1." << "x2.3-y" << "1.23-" << "1.23-";
        QTest::newRow("unsigned, pasted") << 3 << "" << "" << "-9,000" << "9000" << "9,000.00";
        // The cell's existing text is not filtered again. "1,234.509" still reads as a number, and
        // two decimals round it to "1,234.51".
        QTest::newRow("signed, a shown number edited") << 2 << "1,234.50" << "9" << "" << "1,234.509" << "1,234.51";
        // The capitals filter acts only on what is typed, so the cell's existing small letters
        // stay.
        QTest::newRow("capitals, small letters kept") << 1 << "abc" << "d" << "" << "abcD" << "abcD";
    }

    void keyFilters()
    {
        QFETCH(int, filter);
        QFETCH(QString, cell);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, written);

        grid()->SetColumnFilter(1, filter);
        grid()->SetText(1, 1, cell);
        tabIntoGrid();
        QTest::keyClicks(editor(), typed);
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            // Ctrl+V pastes from the system clipboard, so pasted text goes through the same filter
            // as typed keys.
            QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(editor()->text(), shown);

        press(Qt::Key_Return);
        QCOMPARE(grid()->GetText(1, 1), written);
    }

    void aRefusedEntryKeepsTheEditorAsTyped_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("explained");

        QTest::newRow("Enter") << Way::Enter << false;
        QTest::newRow("Tab") << Way::Tab << false;
        QTest::newRow("Shift+Tab") << Way::ShiftTab << false;
        QTest::newRow("click on a button") << Way::ClickButton << false;
        QTest::newRow("click on another cell") << Way::ClickOtherCell << false;
        QTest::newRow("Enter, message box on screen") << Way::Enter << true;
        QTest::newRow("click on a button, message box on screen") << Way::ClickButton << true;
    }

    void aRefusedEntryKeepsTheEditorAsTyped()
    {
        QFETCH(Way, way);
        QFETCH(bool, explained);

        grid()->SetText(1, 1, "old");
        tabIntoGrid();
        QCOMPARE(editor()->text(), "old");
        // Selecting everything first makes the typing replace "old" instead of adding to it.
        editor()->selectAll();
        QTest::keyClicks(editor(), "bad");

        int shown = 0;
        // The box is modal and opens inside leave(), so only a timer can close it while its event
        // loop runs. The timer polls every 20 ms and counts each box it closes.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&shown] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                ++shown;
                box->close();
            }
        });
        host->explainRefusal = explained;
        if (explained)
            closer.start(20);
        leave(way);
        // The offscreen platform has no window manager to give the window back its activation
        // when the box closes.
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));

        QCOMPARE(shown, explained ? 1 : 0);

        // Whatever the way out, the entry is checked exactly once. After that, nothing moves: no
        // AfterValidate, no button click, the cell keeps "old", and the editor keeps "bad" at
        // (1,1), even when the click was on (2,2).
        QCOMPARE(host->validations, 1);
        QCOMPARE(host->afterValidates, 0);
        QCOMPARE(host->afterClicks, 0);
        QCOMPARE(grid()->GetText(1, 1), "old");
        QCOMPARE(editor()->text(), "bad");
        verifyEditingAt(1, 1);
    }

    void leavingOtherwiseThanByEnterDoesNotMoveOn_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<bool>("editorShown");

        // Tab and a click on the button hand the focus to cmdAfter and close the editor. Shift+Tab
        // hands it to the inner grid and leaves the editor shown.
        QTest::newRow("Tab") << Way::Tab << "cmdAfter" << false;
        QTest::newRow("Shift+Tab") << Way::ShiftTab << "grdGrid" << true;
        QTest::newRow("click on a button") << Way::ClickButton << "cmdAfter" << false;
    }

    void leavingOtherwiseThanByEnterDoesNotMoveOn()
    {
        QFETCH(Way, way);
        QFETCH(QString, focusAfter);
        QFETCH(bool, editorShown);

        tabIntoGrid();
        // The empty entry at (1,1) is taken without a check, and Enter moves on to (1,2). That
        // makes "abc" the second entry taken, hence two AfterValidate signals.
        press(Qt::Key_Return);
        // Put there as a look-up would, so that the Enter is the last key the editor had.
        grid()->setTextEntry("abc");
        leave(way);

        QCOMPARE(grid()->GetText(1, 2), "abc");
        QCOMPARE(host->afterValidates, 2);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        QCOMPARE(editor()->isVisible(), editorShown);
        QCOMPARE(editor()->text(), "");
        // Giving the inner grid the focus again must not move the current cell either. The Enter
        // at (1,1) has already been used, so (1,2) stays current.
        QVERIFY(FormEvents::setFocus(flex()));
        QCOMPARE(grid()->Row(), 1);
        QCOMPARE(grid()->Col(), 2);
    }

    // An Enter whose entry was refused is spent: the entry taken later by a click stays put.
    void aRefusedEnterDoesNotMoveOnLater()
    {
        // "bad" is refused, so this Enter leaves the editor at (1,1).
        tabIntoGrid();
        QTest::keyClicks(editor(), "bad");
        press(Qt::Key_Return);
        verifyEditingAt(1, 1);

        // This click takes "good" and lets the click reach the button. The Row and Col checks
        // after it show that the earlier Enter did not come back into effect.
        grid()->setTextEntry("good");
        QTest::mouseClick(host->cmdAfter, Qt::LeftButton);
        QCOMPARE(host->afterClicks, 1);
        QCOMPARE(grid()->GetText(1, 1), "good");

        QVERIFY(FormEvents::setFocus(flex()));
        QCOMPARE(grid()->Row(), 1);
        QCOMPARE(grid()->Col(), 1);
    }

    void aFailingHostCheckKeepsTheEntry()
    {
        // The recorder collects the messages the error trap shows, so the test can read the prompt
        // text.
        MessageRecorder messages;
        connect(grid(), &ctlGrid::ValidateEntry, this,
                [](bool &) { throw RuntimeError(RuntimeError::DatabaseStatement, "look-up failed"); });
        tabIntoGrid();
        QTest::keyClicks(editor(), "abc");
        press(Qt::Key_Tab);
        QFile::remove(ErrorTrap::LogFilePath());

        // The thrown error is shown once, as a message that includes its description. The cell
        // stays empty, and the editor keeps "abc" at (1,1), just as after a refusal.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].prompt.contains("look-up failed"));
        QCOMPARE(grid()->GetText(1, 1), "");
        QCOMPARE(editor()->text(), "abc");
        verifyEditingAt(1, 1);
    }

    void anEmptyEntryEmptiesTheCellUnchecked()
    {
        grid()->SetText(1, 1, "old");
        tabIntoGrid();
        // Select all and Backspace leave the entry empty before the Enter.
        editor()->selectAll();
        press(Qt::Key_Backspace);
        press(Qt::Key_Return);

        // An empty entry skips ValidateEntry entirely, yet it still fires AfterValidate, clears
        // "old" and moves on to (1,2).
        QCOMPARE(host->validations, 0);
        QCOMPARE(host->afterValidates, 1);
        QCOMPARE(grid()->GetText(1, 1), "");
        verifyEditingAt(1, 2);
    }

    void theLookUpButtonStandsBesideTheEditorAndChecksNothing()
    {
        // Only column 2 has a look-up, so the button is hidden at (1,1) and appears once Enter
        // reaches (1,2).
        grid()->SetColumnBrowse(2, true);
        tabIntoGrid();
        QVERIFY(lookUp()->isHidden());
        press(Qt::Key_Return);

        const QRect cell = cellRect(1, 2);
        const int buttonWidth = lookUp()->width();
        QVERIFY(lookUp()->isVisible());
        // The button sits at the cell's right edge at full cell height, and the editor is narrowed
        // by the button's width. Because QRect::right() is inclusive, the button's left edge is
        // right() - width + 1. For a cell 0..99 wide and a 20-pixel button, the button spans
        // 80..99 and the editor 0..79.
        QCOMPARE(lookUp()->geometry(),
                 QRect(cell.right() - buttonWidth + 1, cell.top(), buttonWidth, cell.height()));
        QCOMPARE(editor()->geometry(), QRect(cell.topLeft(), QSize(cell.width() - buttonWidth, cell.height())));
        QCOMPARE(QApplication::focusWidget(), editor());

        QTest::mouseClick(lookUp(), Qt::LeftButton);
        // The look-up fires Browse once and checks nothing. "CODE" goes into the editor only, not
        // into the cell.
        QCOMPARE(host->browses, 1);
        QCOMPARE(host->validations, 0);
        QCOMPARE(editor()->text(), "CODE");
        QCOMPARE(grid()->GetText(1, 2), "");

        // Back in the editor, typing adds to the chosen value.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), editor());
        QTest::keyClicks(editor(), "X");
        QCOMPARE(editor()->text(), "CODEX");

        // Clicking (1,3) takes "CODEX" with one check and moves the editor to (1,3). Column 3 has
        // no look-up, so the button hides there.
        QTest::mouseClick(flex()->viewport(), Qt::LeftButton, {}, cellCentre(1, 3));
        QCOMPARE(host->validations, 1);
        QCOMPARE(grid()->GetText(1, 2), "CODEX");
        verifyEditingAt(1, 3);
        QVERIFY(lookUp()->isHidden());
    }

    // The host locks the last open column when its entry is taken: Enter then finds no cell to
    // go to and stays, adding no rows.
    void enterWithEveryColumnLockedStays()
    {
        grid()->SetColumnLock(2, true);
        grid()->SetColumnLock(3, true);
        // This lock is set inside AfterValidate, after (1,1)'s entry is taken but before the
        // control looks for the next cell. By the time it looks, all three columns are locked.
        connect(grid(), &ctlGrid::AfterValidate, this, [this] { grid()->SetColumnLock(1, true); });
        tabIntoGrid();
        typeAndEnter("a");

        QCOMPARE(grid()->GetText(1, 1), "a");
        QCOMPARE(grid()->Rows(), 3);
        QCOMPARE(grid()->Row(), 1);
        QCOMPARE(grid()->Col(), 1);
        // With no unlocked cell to go to, the editor closes and the focus stays on the inner grid.
        QVERIFY(editor()->isHidden());
        QCOMPARE(QApplication::focusWidget(), flex());

        // A further Enter on the inner grid opens no editor and adds no row.
        press(Qt::Key_Return);
        QVERIFY(editor()->isHidden());
        QCOMPARE(grid()->Rows(), 3);
    }

    void aKeyOnTheGridEditsTheCellWhereTheGridIs_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Down") << Qt::Key_Down;
        QTest::newRow("End") << Qt::Key_End;
        // X is the first letter of "x-ray" in (2,1), so a grid that jumped to a matching cell
        // would leave (1,1). The test shows it stays.
        QTest::newRow("a letter a cell below starts with") << Qt::Key_X;
        QTest::newRow("Enter") << Qt::Key_Return;
    }

    void aKeyOnTheGridEditsTheCellWhereTheGridIs()
    {
        QFETCH(Qt::Key, key);

        grid()->SetText(1, 1, "one");
        grid()->SetText(2, 1, "x-ray");
        tabIntoGrid();
        // Leaving the editor by Shift+Tab puts the focus on the inner grid, with (1,1) still
        // current.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), flex());

        press(key);
        // Each key reopens the editor at the grid's current cell with that cell's text, rather
        // than acting on the grid first. Down, End and the letter therefore do not move the
        // current cell.
        verifyEditingAt(1, 1);
        QCOMPARE(editor()->text(), "one");
        QCOMPARE(host->afterValidates, 1);
        QCOMPARE(host->afterClicks, 0);
    }
};

CASHIER_TEST_MAIN(tst_ctlGrid)
#include "tst_ctlgrid.moc"
