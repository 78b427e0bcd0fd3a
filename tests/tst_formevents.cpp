/*
 * Tests the FormEvents layer on a small Qt window. It covers the validation that runs before focus
 * leaves a field by each route, Enter turned into Tab by a form-level key preview, key-press
 * handlers that rewrite or swallow characters, Click raised by list, check box and option changes,
 * and the Hourglass cursor guard. frmTest's handlers record what they see in events, keys and the
 * counters. Each test drives the window with QTest and compares those records and the focused
 * widget afterwards. init builds a fresh window for every test and waits until txtName holds the
 * focus, so every case starts from the same field.
 */
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

#include "PendingEvents.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

// A window wired the way the program's windows are: a name field whose check takes letters only,
// a code field that types capitals and refuses the apostrophe, Enter as Tab through the key
// preview, a list, a check box, two option buttons, Save (causes validation) and Cancel (does not).
class frmTest : public QWidget
{
public:
    // Controls are created and laid out in this order, which Qt also uses as the default Tab
    // order: Tab from txtName reaches txtCode, and Shift+Tab from txtName wraps round to
    // cmdCancel, as the test rows expect.
    frmTest()
    {
        auto *layout = new QVBoxLayout(this);
        txtName = add<QLineEdit>(layout, "txtName");
        txtCode = add<QLineEdit>(layout, "txtCode");
        cboKind = add<QComboBox>(layout, "cboKind");
        cboKind->addItems({"Cash", "Cheque"});
        chkSenior = add<QCheckBox>(layout, "chkSenior");
        chkSenior->setText("Senior");
        optCash = add<QRadioButton>(layout, "optCash");
        optCash->setChecked(true);
        optCheque = add<QRadioButton>(layout, "optCheque");
        cmdSave = add<QPushButton>(layout, "cmdSave");
        cmdSave->setText("&Save");
        cmdCancel = add<QPushButton>(layout, "cmdCancel");
        cmdCancel->setText("&Cancel");

        // The form-level handlers act as a key preview: they see each key before the focused
        // control's own handlers do, as previewSeesKeysBeforeTheControl checks.
        FormEvents::onKeyDown(this, [this](int &keyCode, Qt::KeyboardModifiers) { Form_KeyDown(keyCode); });
        FormEvents::onKeyPress(this, [this](int &keyAscii) { Form_KeyPress(keyAscii); });
        // Setting cancel to true keeps focus in txtName, and the LostFocus and next GotFocus
        // handlers are then not raised.
        FormEvents::onValidate(txtName, [this](bool &cancel) { txtName_Validate(cancel); });
        FormEvents::onGotFocus(txtName, [this] { events << "txtName_GotFocus"; });
        FormEvents::onLostFocus(txtName, [this] { events << "txtName_LostFocus"; });
        FormEvents::onGotFocus(txtCode, [this] { events << "txtCode_GotFocus"; });
        FormEvents::onKeyDown(txtCode, [this](int &keyCode, Qt::KeyboardModifiers) { txtCode_KeyDown(keyCode); });
        FormEvents::onKeyPress(txtCode, [this](int &keyAscii) { txtCode_KeyPress(keyAscii); });
        FormEvents::onClick(cboKind, [this] { ++kindClicks; });
        FormEvents::onClick(chkSenior, [this] { ++seniorClicks; });
        FormEvents::onClick(optCash, [this] { ++cashClicks; });
        FormEvents::onClick(optCheque, [this] { ++chequeClicks; });
        // Focusing Cancel does not run txtName's check but leaves it due, so a later click on Save
        // still runs it once.
        FormEvents::setCausesValidation(cmdCancel, false);
        // Save's click is connected directly, so saveClicks counts only clicks that got past the
        // check.
        connect(cmdSave, &QPushButton::clicked, this, [this] { ++saveClicks; });
        connect(cmdCancel, &QPushButton::clicked, this, [this] { ++cancelClicks; });
    }

    QLineEdit *txtName;
    QLineEdit *txtCode;
    QComboBox *cboKind;
    QCheckBox *chkSenior;
    QRadioButton *optCash;
    QRadioButton *optCheque;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;

    // Order of Validate, LostFocus and GotFocus calls, compared whole by focusEventsFollowTheCheck
    // and aCheckShowingAMessageDoesNotRecurse.
    QStringList events;
    // Order of KeyDown and KeyPress calls at form and control level, each with the key it saw.
    QStringList keys;
    // When set, a refused check also shows a message box, to test that the box taking focus does
    // not start a second check.
    bool explainRefusal = false;
    // Counts every call to the check, refused or accepted.
    int checks = 0;
    int saveClicks = 0;
    int cancelClicks = 0;
    int kindClicks = 0;
    int seniorClicks = 0;
    int cashClicks = 0;
    int chequeClicks = 0;

private:
    // Makes the control a child of the window and names it, so tests can compare
    // focusWidget()->objectName() with the strings in their data rows.
    template <class Control>
    Control *add(QVBoxLayout *layout, const char *name)
    {
        auto *control = new Control(this);
        control->setObjectName(name);
        layout->addWidget(control);
        return control;
    }

    // Refuses any text holding a non-letter: "A1" fails on '1'. An empty text passes, because
    // all_of over an empty range is true, which the row "unchanged text is checked too" relies on.
    void txtName_Validate(bool &cancel)
    {
        ++checks;
        events << "txtName_Validate";
        const QString text = txtName->text();
        cancel = !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
        if (cancel && explainRefusal)
            MsgBox("Letters only.", vbExclamation);
    }

    void Form_KeyDown(int keyCode) { keys << "Form_KeyDown " + QKeySequence(keyCode).toString(); }

    // Return is turned into a Tab sent through FormEvents. Zeroing keyAscii swallows the key so
    // the field never receives it. The Tab arrives only after this handler returns (see
    // enterMovesOnOnlyAfterTheHandlerReturns).
    void Form_KeyPress(int &keyAscii)
    {
        keys << "Form_KeyPress " + QString(QChar(keyAscii));
        if (keyAscii == vbKeyReturn) {
            FormEvents::sendTab();
            keyAscii = 0;
        }
    }

    void txtCode_KeyDown(int keyCode) { keys << "txtCode_KeyDown " + QKeySequence(keyCode).toString(); }

    void txtCode_KeyPress(int &keyAscii)
    {
        keys << "txtCode_KeyPress " + QString(QChar(keyAscii));
        // The apostrophe becomes 0 and is dropped. Every other character is upper-cased, so
        // "o'neil" shows as "ONEIL", while digits and blanks pass unchanged.
        keyAscii = keyAscii == '\'' ? 0 : int(QChar::toUpper(char32_t(keyAscii)));
    }
};

// Each way focus can leave txtName. ShiftTab reaches Cancel and ClickOwnField stays put, and these
// are the two that raise no check.
enum class Way { Tab, ShiftTab, Enter, ClickSave, ClickOwnField, AltS, SetFocusInCode };
Q_DECLARE_METATYPE(Way)

class tst_FormEvents : public QObject
{
    Q_OBJECT

    std::unique_ptr<frmTest> form;

    void leaveName(Way way)
    {
        switch (way) {
        case Way::Tab: QTest::keyClick(form->txtName, Qt::Key_Tab); break;
        case Way::ShiftTab: QTest::keyClick(form->txtName, Qt::Key_Tab, Qt::ShiftModifier); break;
        case Way::Enter: QTest::keyClick(form->txtName, Qt::Key_Return); break;
        case Way::ClickSave: QTest::mouseClick(form->cmdSave, Qt::LeftButton); break;
        case Way::ClickOwnField: QTest::mouseClick(form->txtName, Qt::LeftButton); break;
        case Way::AltS: QTest::keyClick(form->txtName, Qt::Key_S, Qt::AltModifier); break;
        // Focus moved through FormEvents rather than QWidget::setFocus, and the rows expect this
        // to run the check like a user's move.
        case Way::SetFocusInCode: FormEvents::setFocus(form->txtCode); break;
        }
        // Queued Tabs run; an access key clicks when Qt's click animation ends.
        runPendingEvents();
        QTRY_VERIFY(!form->cmdSave->isDown());
    }

private slots:
    // A new window per test means every counter and list starts at zero.
    void init()
    {
        form = std::make_unique<frmTest>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_COMPARE(QApplication::focusWidget(), form->txtName);
        // Drops what the first focus on txtName recorded, so each test sees only its own events.
        form->events.clear();
    }

    void cleanup()
    {
        // Clearing the handler keeps a scripted message answer from leaking into the next test.
        form.reset();
        MessageService::setHandler({});
    }

    // For each route, the row gives the text, the expected focus and the expected counts. "A1" by
    // ClickSave is refused once, focus stays in txtName and Save's click never counts. "Ann" by
    // ClickSave passes, and Save gets focus and one click.
    void theCheckStandsBeforeEveryWayOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("saveClicks");

        QTest::newRow("Tab, refused") << "A1" << Way::Tab << "txtName" << 1 << 0;
        QTest::newRow("Tab, accepted") << "Ann" << Way::Tab << "txtCode" << 1 << 0;
        QTest::newRow("unchanged text is checked too") << "" << Way::Tab << "txtCode" << 1 << 0;
        QTest::newRow("Enter, refused") << "A1" << Way::Enter << "txtName" << 1 << 0;
        QTest::newRow("Enter, accepted") << "Ann" << Way::Enter << "txtCode" << 1 << 0;
        QTest::newRow("click on Save, refused") << "A1" << Way::ClickSave << "txtName" << 1 << 0;
        QTest::newRow("click on Save, accepted") << "Ann" << Way::ClickSave << "cmdSave" << 1 << 1;
        QTest::newRow("Alt+S, refused") << "A1" << Way::AltS << "txtName" << 1 << 0;
        QTest::newRow("Alt+S, accepted") << "Ann" << Way::AltS << "cmdSave" << 1 << 1;
        QTest::newRow("focus set in code, refused") << "A1" << Way::SetFocusInCode << "txtName" << 1 << 0;
        QTest::newRow("focus set in code, accepted") << "Ann" << Way::SetFocusInCode << "txtCode" << 1 << 0;
        QTest::newRow("Shift+Tab to Cancel, no check") << "A1" << Way::ShiftTab << "cmdCancel" << 0 << 0;
        QTest::newRow("click in the field itself, no check") << "A1" << Way::ClickOwnField << "txtName" << 0 << 0;
    }

    void theCheckStandsBeforeEveryWayOut()
    {
        QFETCH(QString, text);
        QFETCH(Way, way);
        QFETCH(QString, focusAfter);
        QFETCH(int, checks);
        QFETCH(int, saveClicks);

        form->txtName->setText(text);
        leaveName(way);

        // Names are compared, so the expected widget can be written in the data row as a string.
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        QCOMPARE(form->checks, checks);
        // Polled, because the Alt+S click lands only after Qt's click animation.
        QTRY_COMPARE(form->saveClicks, saveClicks);
        // Neither the check nor leaving the field may change its text.
        QCOMPARE(form->txtName->text(), text);
    }

    void enterMovesOnOnlyAfterTheHandlerReturns()
    {
        form->txtName->setText("Ann");
        // Straight after the key the focus has not moved and the check has not run, because the
        // Tab sent by Form_KeyPress is queued. Once the event loop runs it, the check runs once
        // and focus reaches txtCode.
        QTest::keyClick(form->txtName, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->txtName);
        QCOMPARE(form->checks, 0);
        QTRY_COMPARE(QApplication::focusWidget(), form->txtCode);
        QCOMPARE(form->checks, 1);
    }

    void cancelTakesTheFocusAndLeavesTheCheckDue_data()
    {
        QTest::addColumn<QString>("textAtSave");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<int>("saveClicks");

        QTest::newRow("still wrong at Save") << "A1" << "txtName" << 0;
        QTest::newRow("corrected before Save") << "Ann" << "cmdSave" << 1;
    }

    // Cancel takes focus with no check. Clicking Save then runs the still-due check once. A
    // refusal brings focus back to txtName, not to Cancel, and Save's click is dropped.
    void cancelTakesTheFocusAndLeavesTheCheckDue()
    {
        QFETCH(QString, textAtSave);
        QFETCH(QString, focusAfter);
        QFETCH(int, saveClicks);

        form->txtName->setText("A1");
        QTest::mouseClick(form->cmdCancel, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->cmdCancel);
        QCOMPARE(form->cancelClicks, 1);
        QCOMPARE(form->checks, 0);

        form->txtName->setText(textAtSave);
        QTest::mouseClick(form->cmdSave, Qt::LeftButton);
        QCOMPARE(form->checks, 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        QCOMPARE(form->saveClicks, saveClicks);
    }

    void focusEventsFollowTheCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("accepted") << "Ann"
                                  << QStringList{"txtName_Validate", "txtName_LostFocus", "txtCode_GotFocus"};
        QTest::newRow("refused") << "A1" << QStringList{"txtName_Validate"};
    }

    // LostFocus and the next field's GotFocus are raised only after an accepted check. A refusal
    // records Validate alone.
    void focusEventsFollowTheCheck()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, events);

        form->txtName->setText(text);
        QTest::keyClick(form->txtName, Qt::Key_Tab);
        QCOMPARE(form->events, events);
    }

    void aCheckShowingAMessageDoesNotRecurse_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("scripted answer") << false;
        QTest::newRow("message box on screen") << true;
    }

    // In both rows the refusal shows exactly one message. The box taking focus must not run the
    // check a second time or raise LostFocus.
    void aCheckShowingAMessageDoesNotRecurse()
    {
        QFETCH(bool, onScreen);

        int shown = 0;
        // Polls every 20 ms for a modal box and closes it, standing in for a user pressing OK on a
        // real box.
        QTimer closer;
        if (onScreen) {
            connect(&closer, &QTimer::timeout, this, [&shown] {
                if (QWidget *box = QApplication::activeModalWidget()) {
                    ++shown;
                    box->close();
                }
            });
            closer.start(20);
        } else {
            // The scripted handler answers vbOK without a box ever reaching the screen.
            MessageService::setHandler([&shown](const MessageBoxRequest &) {
                ++shown;
                return vbOK;
            });
        }
        form->explainRefusal = true;
        form->txtName->setText("A1");

        QTest::mouseClick(form->cmdSave, Qt::LeftButton);
        // The offscreen platform has no window manager to give the window back its activation
        // when the box closes; a desktop does.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        QCOMPARE(QApplication::focusWidget(), form->txtName);
        QCOMPARE(shown, 1);
        QCOMPARE(form->checks, 1);
        QCOMPARE(form->saveClicks, 0);
        QCOMPARE(form->events, QStringList{"txtName_Validate"});
    }

    void keyPressMayReplaceOrSwallowTheCharacter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        QTest::newRow("small letters") << "abc" << "ABC";
        QTest::newRow("apostrophe refused") << "o'neil" << "ONEIL";
        QTest::newRow("digits and blanks pass") << "a1 b" << "A1 B";
    }

    // Each typed character goes through txtCode_KeyPress before it is inserted, so what is shown
    // is the rewritten text.
    void keyPressMayReplaceOrSwallowTheCharacter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);

        QVERIFY(FormEvents::setFocus(form->txtCode));
        QTest::keyClicks(form->txtCode, typed);
        QCOMPARE(form->txtCode->text(), shown);
    }

    void previewSeesKeysBeforeTheControl()
    {
        QVERIFY(FormEvents::setFocus(form->txtCode));
        QTest::keyClick(form->txtCode, Qt::Key_A);
        // KeyPress carries the character "a", not the key name "A", and txtCode_KeyPress sees it
        // before upper-casing it.
        QCOMPARE(form->keys, (QStringList{"Form_KeyDown A", "txtCode_KeyDown A", "Form_KeyPress a",
                                          "txtCode_KeyPress a"}));
    }

    void enterOnAFocusedButtonClicksIt_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("keypad Enter") << Qt::Key_Enter;
    }

    // On a focused button, Return and keypad Enter click it. The empty keys list shows the form
    // preview never saw them, so they were not turned into a Tab, and focus stays on Save.
    void enterOnAFocusedButtonClicksIt()
    {
        QFETCH(Qt::Key, key);

        QVERIFY(FormEvents::setFocus(form->cmdSave));
        form->keys.clear();
        QTest::keyClick(form->cmdSave, key);
        runPendingEvents();
        QCOMPARE(form->saveClicks, 1);
        QCOMPARE(form->keys, QStringList());
        QCOMPARE(QApplication::focusWidget(), form->cmdSave);
    }

    // setListIndex raises Click even when the index does not change, while addItem raises none.
    // With three items (indices 0 to 2), index 3 throws InvalidPropertyValue and leaves both the
    // index and the count as they were.
    void setListIndexRaisesClickEveryTime()
    {
        FormEvents::setListIndex(form->cboKind, 1);
        QCOMPARE(form->kindClicks, 1);
        FormEvents::setListIndex(form->cboKind, 1);
        QCOMPARE(form->kindClicks, 2);
        QCOMPARE(form->cboKind->currentIndex(), 1);

        form->cboKind->addItem("Card");
        QCOMPARE(form->kindClicks, 2);

        QVERIFY(FormEvents::setFocus(form->cboKind));
        QTest::keyClick(form->cboKind, Qt::Key_Down);
        QCOMPARE(form->cboKind->currentIndex(), 2);
        QCOMPARE(form->kindClicks, 3);

        try {
            FormEvents::setListIndex(form->cboKind, 3);
            QFAIL("an index past the list was taken");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.number(), long(RuntimeError::InvalidPropertyValue));
        }
        QCOMPARE(form->cboKind->currentIndex(), 2);
        QCOMPARE(form->kindClicks, 3);
    }

    // Click is raised only on a change: a second setChecked(true) adds nothing. The mouse click at
    // x 8, half height, unchecks the box and counts. Turning optCheque on unchecks optCash, yet
    // cashClicks stays 0.
    void checkBoxesAndOptionsRaiseClickOnChange()
    {
        form->chkSenior->setChecked(true);
        form->chkSenior->setChecked(true);
        QCOMPARE(form->seniorClicks, 1);
        QTest::mouseClick(form->chkSenior, Qt::LeftButton, {}, QPoint(8, form->chkSenior->height() / 2));
        QVERIFY(!form->chkSenior->isChecked());
        QCOMPARE(form->seniorClicks, 2);

        form->optCheque->setChecked(true);
        form->optCheque->setChecked(true);
        QCOMPARE(form->chequeClicks, 1);
        QCOMPARE(form->cashClicks, 0);
    }

    // Nested guards keep the wait cursor until the outermost one ends. A guard left by an
    // exception also gives the pointer back.
    void hourglassGivesThePointerBackOnEveryWayOut()
    {
        {
            Hourglass outer;
            {
                Hourglass inner;
            }
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        try {
            Hourglass during;
            throw RuntimeError(RuntimeError::ApplicationDefined, "failed");
        } catch (const RuntimeError &) {
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

CASHIER_TEST_MAIN(tst_FormEvents)
#include "tst_formevents.moc"
