/*
 * Drives the cashier's data-entry window through its receipt-type box, payor ID and payor name
 * fields. Each slot checks how a choice enables, disables and fills controls, the first grid line
 * and the global type letter gTransactionType. Every slot and data row gets a fresh window from
 * init and loses it in cleanup; startSession runs once before them all. Expected control states
 * are written as compact "name|text|state" cells that Expected::parse splits, and modal pick lists
 * and message boxes are answered through ModalDriver callbacks and the messages recorder, whose
 * answer must be set before the action that raises a prompt. The last two slots call the record
 * layer's look-ups directly, without the window.
 */
#include "TestMain.h"
#include "EntryWindowDriver.h"
#include "ModalDriver.h"

#include "entry/DataEntryColumns.h"
#include "entry/frmDataEntry.h"
#include "platform/FlexGrid.h"
#include "platform/FormEvents.h"
#include "records/clsMain.h"
#include "shell/Module1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace DataEntryColumns;
using namespace Module1;

namespace {

// The focus highlight colour: the type box's button colour and the payor field's base colour are
// compared against it while the control holds the focus.
const QColor Cyan(0x00, 0xFF, 0xFF);
// The hint expected while the type box has the focus, compared character for character, so any
// change to the window's wording must be copied here.
const QString TypeHint =
    "[C] Cash Transactions | [D] Deposit/Partial Payment | [I] Inpatient - Bills | [O] Outpatient - Bills";
// What a field held before the receipt type was chosen, to tell a kept text from a written one.
const QString Before = "PREV";

// One control's state after the receipt-type switch, written "name|text|state": the text "~" is
// the text it held before, and the state "+" enabled, "-" disabled, "=" as it was (enabled), ""
// not looked at. Only text boxes and labels have their text compared.
struct Expected
{
    // objectName of the control, found through control() on the open window.
    QString name;
    // Expected text; "~" stands for Before, and an empty string means the field must end empty.
    QString text;
    // One of "+", "-", "=" or "", which both seeds the control before the switch and sets what is
    // checked after it.
    QString state;

    // Each cell must hold exactly two bars. "cmdNext||+" gives {"cmdNext", "", "+"}, because split
    // keeps empty parts by default.
    static Expected parse(const QString &cell)
    {
        const QStringList parts = cell.split('|');
        return {parts[0], parts[1], parts[2]};
    }
};

} // namespace

// Private inheritance gives the slots the driver's window, edit(), control(), typeBox(),
// focusOn(), tabOut(), retype(), hint(), lines() and messages, without exposing them as part of
// the test object.
class PayorTest : public QObject, private EntryWindowDriver
{
    Q_OBJECT

    // Opens the type box's list with the mouse and clicks the entry. Until the pointer has moved
    // away from where the opening click was, the list takes a release as the end of that click; the
    // pointer goes to the list's far corner first, as the cashier's hand moves on to the entry.
    void clickType(int index)
    {
        // The popup list is opened by a real click so that the window's handlers see the same
        // sequence a cashier produces, unlike selectType.
        QComboBox *box = typeBox();
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        QWidget *entries = view->viewport();
        // Where the opening click landed, mapped into the list viewport's coordinates, so it can
        // be compared with the viewport's centre.
        const QPoint opened = entries->mapFromGlobal(box->mapToGlobal(box->rect().center()));
        const QRect area = entries->rect();
        // Moves to the corner opposite the opening point on each axis. If the box opened left of
        // and above the list's centre, the pointer goes to the bottom-right corner.
        QTest::mouseMove(entries, QPoint(opened.x() < area.center().x() ? area.right() : area.left(),
                                         opened.y() < area.center().y() ? area.bottom() : area.top()));
        // The entry's rectangle in the viewport; the click lands on its centre, so a tall or
        // scrolled list still gets the intended row.
        const QRect entry = view->visualRect(view->model()->index(index, 0));
        QTest::mouseMove(entries, entry.center());
        QTest::mouseClick(entries, Qt::LeftButton, {}, entry.center());
        // Waiting for the list to close shows that the click chose an entry and was not taken as
        // the end of the opening click.
        QTRY_VERIFY(!view->isVisible());
    }

    // Chooses a type without the mouse, for slots where how the type is chosen does not matter.
    void selectType(int index) { FormEvents::setListIndex(typeBox(), index); }

    // Types the payor ID and leaves the field, answering the pick list that a look-up opens for an
    // ID it does not know by closing it without a choice.
    int lookUpPayor(const QString &id, bool pasted = false)
    {
        QLineEdit *field = edit("txtIDNum");
        // Pasting clears the field and then inserts the whole ID at once. The row that pastes
        // "c002" expects "C002" back in the field.
        if (pasted) {
            retype(field, "");
            field->insert(id);
        } else {
            retype(field, id);
        }
        // Created before the field is left, so the step is registered when the pick list opens.
        // stepsRun is 0 when no modal opened and counts each one the callback answered, which the
        // data rows compare as lists.
        ModalDriver driver;
        driver.then([](QWidget *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        tabOut(field);
        return driver.stepsRun();
    }

private slots:
    void initTestCase() { QVERIFY(startSession()); }
    // A fresh window per run: enterSetsUpTheShownTypeAndMovesOn relies on the type letter being
    // empty right after start.
    void init() { start(); }
    void cleanup() { close(); }

    void eachTypeSetsTheWindowUp_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QStringList>("controls");

        const QStringList closedLine = {"txtReferringDr|~|-", "cmdReferring||-", "txtTotalAmount|~|-"};
        // Used where a type shuts the discounts: both frames, both lists and the total discount
        // end disabled.
        const QStringList noDiscounts = {"fraDiscounts||-",        "cboClass||-", "fraOverAllDiscounts||-",
                                         "cboDiscount||-",          "txtTotalDiscount|~|-"};
        // "=" seeds a control enabled and expects it still enabled, so these rows show that the
        // cash-like types do not disable the discount lists.
        const QStringList discountsKept = {"fraDiscounts||+",        "cboClass||=", "fraOverAllDiscounts||+",
                                           "cboDiscount||=",          "txtTotalDiscount|~|="};
        // Shared by the in-patient and out-patient rows: the ID is opened and emptied, the payor
        // name is closed, and the particulars are not written.
        const QStringList patientBill = {"lblAdmission|Admission No.|", "txtIDNum||+", "txtPatientName|~|-",
                                         "txtChargeSlip|~|+",           "cmdChargeSlip||+", "txtAccountCode|~|+",
                                         "txtTransCode||+",             "txtParticulars|~|", "txtGrossAmount|~|=",
                                         "cmdNext||+"};

        // Cash: the ID is filled with CASH and closed, and the payor name is filled with CASH and
        // opened for typing.
        QTest::newRow("C") << 0 << "C"
                           << QStringList{"lblAdmission|Admission No.|", "txtIDNum|CASH|-", "txtPatientName|CASH|+",
                                          "txtChargeSlip|~|+", "cmdChargeSlip||+", "txtAccountCode|~|+",
                                          "txtTransCode||+", "txtParticulars|~|", "txtGrossAmount|~|=",
                                          "cmdNext||+"}
                                  + discountsKept + closedLine;
        // Deposit: the charge slip is emptied but opened, while the account and transaction codes
        // are emptied and closed.
        QTest::newRow("D") << 1 << "D"
                           << QStringList{"lblAdmission|Admission No.|", "txtIDNum||+", "txtPatientName|~|-",
                                          "txtChargeSlip||+", "cmdChargeSlip||+", "txtAccountCode||-",
                                          "txtTransCode||-", "txtParticulars||", "txtGrossAmount|~|=",
                                          "cmdNext||+"}
                                  + noDiscounts + closedLine;
        QTest::newRow("I") << 2 << "I" << patientBill + noDiscounts + closedLine;
        QTest::newRow("O") << 3 << "O" << patientBill + noDiscounts + closedLine;
        // The fifth type relabels the ID as a company code, writes fixed particulars, opens the
        // gross amount and closes the Next button.
        QTest::newRow("L") << 4 << "L"
                           << QStringList{"lblAdmission|Company Code|", "txtIDNum||+", "txtPatientName|~|-",
                                          "txtChargeSlip|~|+", "cmdChargeSlip||+", "txtAccountCode|~|+",
                                          "txtTransCode||-", "txtParticulars|VARIOUS PATIENTS|", "txtGrossAmount|~|+",
                                          "cmdNext||-"}
                                  + noDiscounts + closedLine;
        // Like cash, but the charge slip and its button and the Next button end disabled.
        QTest::newRow("M") << 5 << "M"
                           << QStringList{"lblAdmission|Admission No.|", "txtIDNum|CASH|-", "txtPatientName|CASH|+",
                                          "txtChargeSlip|~|-", "cmdChargeSlip||-", "txtAccountCode|~|+",
                                          "txtTransCode||+", "txtParticulars|~|", "txtGrossAmount|~|=",
                                          "cmdNext||-"}
                                  + discountsKept + closedLine;
        // Index -1 cannot be clicked, so it is set through FormEvents; no letter is set, and
        // nearly every control keeps its text and state.
        QTest::newRow("no type") << -1 << ""
                                 << QStringList{"lblAdmission|Admission No.|", "txtIDNum|~|=", "txtPatientName|~|+",
                                                "txtChargeSlip|~|+", "cmdChargeSlip||=", "txtAccountCode|~|+",
                                                "txtTransCode|~|+", "txtParticulars|~|", "txtGrossAmount|~|=",
                                                "cmdNext||="}
                                        + discountsKept + closedLine;
    }

    // Every control starts with the text "PREV" and the opposite of the state it should end in, so
    // that each one written, kept, enabled or disabled shows.
    void eachTypeSetsTheWindowUp()
    {
        QFETCH(int, index);
        QFETCH(QString, letter);
        QFETCH(QStringList, controls);

        QList<Expected> expected;
        for (const QString &cell : controls)
            expected.append(Expected::parse(cell));
        for (const Expected &e : expected) {
            QWidget *widget = control(window.get(), e.name);
            if (auto *field = qobject_cast<QLineEdit *>(widget)) {
                // Cleared of read-only so that the read-only check after the switch proves the
                // switch set it.
                field->setText(Before);
                field->setReadOnly(false);
            }
            if (auto *label = qobject_cast<QLabel *>(widget))
                label->setText(Before);
            // An empty state leaves the control's enabled state as the window left it, and it is
            // not checked afterwards.
            if (!e.state.isEmpty())
                widget->setEnabled(e.state != "+");
        }
        if (index < 0)
            FormEvents::setListIndex(typeBox(), index);
        else
            clickType(index);

        // The index and the letter are checked separately: setting an index alone does not set the
        // letter, as enterSetsUpTheShownTypeAndMovesOn shows.
        QCOMPARE(typeBox()->currentIndex(), index);
        QCOMPARE(gTransactionType, letter);
        for (const Expected &e : expected) {
            QWidget *widget = control(window.get(), e.name);
            // "~" turns back into the seed text, so an untouched field must still read Before.
            const QString text = e.text == "~" ? Before : e.text;
            if (auto *field = qobject_cast<QLineEdit *>(widget))
                QVERIFY2(field->text() == text, qPrintable(e.name + ": " + field->text()));
            if (auto *label = qobject_cast<QLabel *>(widget))
                QVERIFY2(label->text() == text, qPrintable(e.name + ": " + label->text()));
            if (!e.state.isEmpty())
                QVERIFY2(widget->isEnabled() == (e.state != "-"), qPrintable(e.name));
        }
        QVERIFY(edit("txtTotalAmount")->isReadOnly());
        // After the switch, row 1 of the lines grid mirrors the charge slip, transaction code and
        // particulars, whichever of them the type wrote.
        QCOMPARE(lines()->TextMatrix(1, ColReference), edit("txtChargeSlip")->text());
        QCOMPARE(lines()->TextMatrix(1, ColCode), edit("txtTransCode")->text());
        QCOMPARE(lines()->TextMatrix(1, ColDescription), edit("txtParticulars")->text());
    }

    // The discount frames come back with the cash type; their lists only with a clearing.
    void aDepositLeavesItsDiscountListsClosedUntilAReset()
    {
        // Deposit first shuts the discounts; switching to cash then reopens the frames but not the
        // controls inside them.
        selectType(1);
        selectType(0);
        QVERIFY(control<QGroupBox>(window.get(), "fraDiscounts")->isEnabled());
        QVERIFY(control<QGroupBox>(window.get(), "fraOverAllDiscounts")->isEnabled());
        for (const QString &name : QStringList{"cboClass", "cboDiscount", "txtTotalDiscount"})
            QVERIFY2(!control(window.get(), name)->isEnabled(), qPrintable(name));

        // The reset asks for confirmation, so the answer is set before the click that raises the
        // prompt.
        messages->answer = vbYes;
        QTest::mouseClick(control<QPushButton>(window.get(), "cmdReset"), Qt::LeftButton);
        // After the confirmed reset, the class and discount lists are enabled again.
        for (const QString &name : QStringList{"cboClass", "cboDiscount"})
            QVERIFY2(control(window.get(), name)->isEnabled(), qPrintable(name));
    }

    void hotKeysChooseTheirType_data()
    {
        QTest::addColumn<char>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letter");

        // Index 0 is already shown at start, yet pressing its key still sets up cash and writes
        // the letter.
        QTest::newRow("c, already shown") << 'c' << 0 << "C";
        QTest::newRow("d") << 'd' << 1 << "D";
        QTest::newRow("i") << 'i' << 2 << "I";
        // An upper-case key chooses its type as a lower-case one does.
        QTest::newRow("O") << 'O' << 3 << "O";
        QTest::newRow("l goes to the list") << 'l' << 4 << "L";
        // A key with no type leaves the shown first entry in place and sets no letter.
        QTest::newRow("x chooses nothing") << 'x' << 0 << "";
    }

    void hotKeysChooseTheirType()
    {
        QFETCH(char, key);
        QFETCH(int, index);
        QFETCH(QString, letter);

        focusOn(typeBox());
        QTest::keyClick(typeBox(), key);

        QCOMPARE(typeBox()->currentIndex(), index);
        QCOMPARE(gTransactionType, letter);
        // A hot key changes the type without moving the focus out of the box.
        QCOMPARE(focused(), typeBox());
        // Only cash fills the ID with CASH; every other key leaves it empty.
        QCOMPARE(edit("txtIDNum")->text(), letter == "C" ? QString("CASH") : QString());
    }

    void enterSetsUpTheShownTypeAndMovesOn_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("next");

        // Cash closes the ID field, so Enter skips past it to the payor name.
        QTest::newRow("cash, its ID closed") << 0 << "C" << "txtPatientName";
        QTest::newRow("deposit") << 1 << "D" << "txtIDNum";
    }

    // The type shown when the window opens has not been set up until the cashier confirms it.
    void enterSetsUpTheShownTypeAndMovesOn()
    {
        QFETCH(int, shown);
        QFETCH(QString, letter);
        QFETCH(QString, next);

        typeBox()->setCurrentIndex(shown);
        QCOMPARE(gTransactionType, "");
        focusOn(typeBox());
        QTest::keyClick(typeBox(), Qt::Key_Return);

        QCOMPARE(gTransactionType, letter);
        QTRY_COMPARE(focused(), edit(next));
        // The ID stays open for every type here except cash.
        QCOMPARE(edit("txtIDNum")->isEnabled(), letter != "C");
    }

    void theTypeBoxShowsItsHintWhileFocused()
    {
        // Starts from another field so that the hint is seen to be empty before the type box gets
        // the focus.
        focusOn(edit("txtRefNum"));
        QCOMPARE(hint(), "");
        focusOn(typeBox());
        QCOMPARE(hint(), TypeHint);
        QCOMPARE(typeBox()->palette().color(QPalette::Active, QPalette::Button), Cyan);
        tabOut(typeBox());
        QCOMPARE(focused(), edit("txtIDNum"));
        QCOMPARE(hint(), "");
        // The cyan is removed when the focus leaves, as well as the hint being cleared.
        QVERIFY(typeBox()->palette().color(QPalette::Active, QPalette::Button) != Cyan);
    }

    void noTypeKeepsTheFocus()
    {
        focusOn(typeBox());
        // With no type chosen, leaving the box is refused silently: the focus stays and no message
        // is shown.
        FormEvents::setListIndex(typeBox(), -1);
        tabOut(typeBox());
        QCOMPARE(focused(), typeBox());
        QVERIFY(messages->shown.isEmpty());
    }

    // A reset selects the first type while the window is busy: nothing is set up for it, and the
    // type last set up stays in force.
    void aResetSetsNoTypeUp()
    {
        focusOn(typeBox());
        // The type key sets deposit up first, so a letter is in force before the reset.
        QTest::keyClick(typeBox(), 'd');
        QCOMPARE(gTransactionType, "D");

        QTest::mouseClick(control<QPushButton>(window.get(), "cmdReset"), Qt::LeftButton);

        QCOMPARE(typeBox()->currentIndex(), 0);
        // The box shows the first type, but the letter stays D because nothing was set up during
        // the reset.
        QCOMPARE(gTransactionType, "D");
        QCOMPARE(edit("txtIDNum")->text(), "");
        // The ID is opened and emptied even though the box shows cash, which would otherwise close
        // it.
        QVERIFY(edit("txtIDNum")->isEnabled());
        QCOMPARE(edit("txtPatientName")->text(), "");
    }

    void thePayorIsLookedUpByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        // The count of pick lists the look-up should open: 0 when the ID is found and 1 when it is
        // not.
        QTest::addColumn<int>("lists");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("payor");
        // Before means the look-up must leave the charge slip as seeded.
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("code");
        // Expected text of txtTotalHospbill, already formatted with grouping and centavos.
        QTest::addColumn<QString>("bill");

        // A look-up that finds nothing leaves the fields as the type set them up.
        QTest::newRow("in-patient, bill with a total")
            << 2 << "000101" << false << 0 << "000101" << "BAUTISTA, ROMEO" << Before << "" << "12,345.50";
        QTest::newRow("in-patient, bill without a total")
            << 2 << "000102" << false << 0 << "000102" << "MENDOZA, LIGAYA" << Before << "" << "0.00";
        QTest::newRow("in-patient without a bill")
            << 2 << "000103" << false << 0 << "000103" << "VILLANUEVA, ERNESTO" << Before << "" << "";
        // Under the in-patient type, an out-patient ID opens a pick list and leaves the payor name
        // unwritten, yet its bill is still shown.
        QTest::newRow("out-patient on an in-patient bill: its bill still shows")
            << 2 << "T1001" << false << 1 << "T1001" << Before << Before << "" << "850.00";
        QTest::newRow("discharged in-patient") << 2 << "000105" << false << 1 << "000105" << Before << Before << ""
                                               << "";
        QTest::newRow("out-patient") << 3 << "T1001" << false << 0 << "T1001" << "GONZALES, PAOLO" << Before << ""
                                     << "850.00";
        QTest::newRow("out-patient not on file")
            << 3 << "T9999" << false << 1 << "T9999" << Before << Before << "" << "";
        // A class Q company gets code PB, while companies of other classes and personal accounts
        // get CP.
        QTest::newRow("company of class Q") << 4 << "C004" << false << 0 << "C004"
                                            << "PROVINCIAL GOVERNMENT OF PAMPANGA" << "C004" << "PB" << "";
        QTest::newRow("company of another class") << 4 << "C001" << false << 0 << "C001"
                                                  << "PHILIPPINE MARITIME LINES, INC." << "C001" << "CP" << "";
        QTest::newRow("company code as the look-up gives it")
            << 4 << "c002" << true << 0 << "C002" << "MABUHAY HEALTH CARE, INC." << "C002" << "CP" << "";
        QTest::newRow("company not on file") << 4 << "C999" << false << 1 << "C999" << Before << Before << "" << "";
        QTest::newRow("personal account") << 4 << "P1000" << false << 0 << "P1000" << "PERSONAL" << "P1000" << "CP"
                                          << "";
        QTest::newRow("personal account typed small")
            << 4 << "p1000" << false << 0 << "P1000" << "PERSONAL" << "P1000" << "CP" << "";
    }

    void thePayorIsLookedUpByType()
    {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(int, lists);
        QFETCH(QString, id);
        QFETCH(QString, payor);
        QFETCH(QString, slip);
        QFETCH(QString, code);
        QFETCH(QString, bill);

        selectType(type);
        // Seeded so that a look-up which writes nothing is visible as Before.
        edit("txtPatientName")->setText(Before);
        edit("txtChargeSlip")->setText(Before);
        QCOMPARE(lookUpPayor(typed, pasted), lists);

        // A row counts as found exactly when it expects the payor name to be overwritten; every
        // not-found row keeps Before.
        const bool found = payor != Before;
        QCOMPARE(edit("txtIDNum")->text(), id);
        QCOMPARE(edit("txtPatientName")->text(), payor);
        QCOMPARE(edit("txtChargeSlip")->text(), slip);
        QCOMPARE(edit("txtTransCode")->text(), code);
        QCOMPARE(lines()->TextMatrix(1, ColReference), slip);
        QCOMPARE(lines()->TextMatrix(1, ColCode), code);
        QCOMPARE(edit("txtTotalHospbill")->text(), bill);
        // The focus stays in the ID field only when the look-up failed.
        QCOMPARE(focused() == edit("txtIDNum"), !found);
        // The hint appears only after a found in-patient (type index 2).
        QCOMPARE(hint(), found && type == 2 ? QString("Press F10 to show SOA") : QString());
        QVERIFY(messages->shown.isEmpty());
    }

    void aDepositPatientGetsTheSingleDepositLine()
    {
        selectType(1);
        QCOMPARE(lookUpPayor("000104"), 0);

        QCOMPARE(edit("txtIDNum")->text(), "000104");
        QCOMPARE(edit("txtPatientName")->text(), "AQUINO, CORAZON");
        QCOMPARE(edit("txtTotalHospbill")->text(), "5,750.75");
        // After a deposit patient is found, the focus goes to the gross amount, which is awaited
        // because it moves later.
        QTRY_COMPARE(focused(), edit("txtGrossAmount"));
        const QList<std::pair<QString, QString>> fields = {
            {"txtChargeSlip", ""}, {"txtAccountCode", "3"}, {"txtTransCode", "PP"}};
        // Each of the three fields is written and then closed, so the cashier cannot alter the
        // deposit line.
        for (const auto &[name, text] : fields) {
            QCOMPARE(edit(name)->text(), text);
            QVERIFY2(!edit(name)->isEnabled(), qPrintable(name));
        }
        QCOMPARE(edit("txtParticulars")->text(), "PARTIAL PAYMENT");
        QVERIFY(edit("txtIDNum")->isEnabled());
        QVERIFY(!edit("txtPatientName")->isEnabled());
        QVERIFY(!control<QGroupBox>(window.get(), "fraDiscounts")->isEnabled());
        QVERIFY(!control<QPushButton>(window.get(), "cmdNext")->isEnabled());
        // The total amount, read-only for the other types, becomes editable so the deposit amount
        // can be typed.
        QVERIFY(edit("txtTotalAmount")->isEnabled());
        QVERIFY(!edit("txtTotalAmount")->isReadOnly());
        QCOMPARE(lines()->TextMatrix(1, ColReference), "");
        // The account code written to the field also appears in the line's reference-number
        // column.
        QCOMPARE(lines()->TextMatrix(1, ColRefNo), "3");
        QCOMPARE(lines()->TextMatrix(1, ColCode), "PP");
        QCOMPARE(lines()->TextMatrix(1, ColDescription), "PARTIAL PAYMENT");
    }

    void anAdmittedPatientNotFoundIsNoDeposit()
    {
        selectType(1);
        // An ID that the deposit look-up does not find opens one pick list, and no deposit setup
        // follows.
        QCOMPARE(lookUpPayor("000105"), 1);
        QCOMPARE(focused(), edit("txtIDNum"));
        QCOMPARE(edit("txtAccountCode")->text(), "");
        QVERIFY(edit("txtChargeSlip")->isEnabled());
        QVERIFY(edit("txtTotalAmount")->isReadOnly());
    }

    void aLaterLineTakesTheClassOfTheCompanyLastFound_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("code");

        // With no second look-up, only the class Q company has been found, so the later line gets
        // PB.
        QTest::newRow("company of class Q found") << "" << "PB";
        // A failed look-up after it brings back CP, so the class of the earlier company does not
        // survive a not-found ID.
        QTest::newRow("then a company not found") << "C999" << "CP";
    }

    void aLaterLineTakesTheClassOfTheCompanyLastFound()
    {
        QFETCH(QString, second);
        QFETCH(QString, code);

        selectType(4);
        lookUpPayor("C004");
        if (!second.isEmpty())
            lookUpPayor(second);
        // Writing the account code directly is what makes the window derive a transaction code,
        // which is compared next.
        edit("txtAccountCode")->setText("6");
        QCOMPARE(edit("txtTransCode")->text(), code);
    }

    void thePayorNameIsChecked_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("payor");
        QTest::addColumn<QString>("slip");

        const QString noName = "Please type the payor's name.";
        // An empty name prompts with OK and Cancel: OK keeps the focus in the field, while Cancel
        // lets it move on.
        QTest::newRow("empty, OK") << 0 << "" << int(vbOK) << noName << true << "" << "";
        QTest::newRow("empty, Cancel") << 0 << "" << int(vbCancel) << noName << false << "" << "";
        // Blanks count as no name on a miscellaneous receipt too, but they are kept as typed.
        QTest::newRow("blanks on a miscellaneous receipt") << 5 << "   " << int(vbOK) << noName << true << "   " << "";
        // CASH left on a cash receipt keeps the focus without any message; on a miscellaneous
        // receipt it passes.
        QTest::newRow("walk-in left as CASH") << 0 << "CASH" << int(vbOK) << "" << true << "CASH" << "";
        QTest::newRow("CASH on a miscellaneous receipt") << 5 << "CASH" << int(vbOK) << "" << false << "CASH" << "";
        QTest::newRow("a walk-in's name") << 0 << "PEDRO PENDUKO" << int(vbOK) << "" << false << "PEDRO PENDUKO"
                                          << "";
        // On a cash receipt a pending assessment's number asks to swap in the payee; Yes replaces
        // the name and fills the slip.
        QTest::newRow("a pending assessment's number")
            << 0 << "AS-26-0010" << int(vbYes) << "Change Payee Name from [AS-26-0010] to [O'BRIEN, PEDRO]?" << false
            << "O'BRIEN, PEDRO" << "AS-26-0010";
        // A revoked slip is refused with a message, and the number stays in the field with the
        // focus.
        QTest::newRow("a revoked assessment's number")
            << 0 << "AS-26-0006" << int(vbOK)
            << "This slip was revoked by the cost center. Please instruct the patient to secure a new slip." << true
            << "AS-26-0006" << "";
        QTest::newRow("a number on a miscellaneous receipt is a name")
            << 5 << "AS-26-0010" << int(vbOK) << "" << false << "AS-26-0010" << "";
    }

    // On a cash receipt the payor may be a slip or assessment number, which then fills the line.
    void thePayorNameIsChecked()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, kept);
        QFETCH(QString, payor);
        QFETCH(QString, slip);

        selectType(type);
        QLineEdit *field = edit("txtPatientName");
        retype(field, name);
        // Set before the field is left, because the prompt appears while the focus is moving.
        messages->answer = MsgBoxResult(answer);
        tabOut(field);

        QCOMPARE(messages->shown.isEmpty(), message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(messages->shown[0].prompt, message);
            // The buttons are checked only for the no-name prompt, which offers OK and Cancel with
            // an exclamation icon.
            if (message == "Please type the payor's name.")
                QCOMPARE(messages->shown[0].buttons, vbOKCancel | vbExclamation);
        }
        QCOMPARE(focused() == field, kept);
        QCOMPARE(field->text(), payor);
        QCOMPARE(edit("txtChargeSlip")->text(), slip);
        QCOMPARE(lines()->TextMatrix(1, ColReference), slip);
        // The line is marked "*" exactly when a slip number was filled in.
        QCOMPARE(lines()->TextMatrix(1, ColMark), slip.isEmpty() ? QString() : QString("*"));
    }

    void thePayorFieldSelectsItsTextOnEntry()
    {
        selectType(0);
        // The focus is placed elsewhere first, so entering the payor field is a real focus-in that
        // selects its text.
        focusOn(edit("txtRefNum"));
        focusOn(edit("txtPatientName"));
        QCOMPARE(edit("txtPatientName")->selectedText(), "CASH");
        QCOMPARE(edit("txtPatientName")->palette().color(QPalette::Active, QPalette::Base), Cyan);
    }

    void f1EmptiesThePayorBeforeThePicker()
    {
        selectType(0);
        edit("txtChargeSlip")->setText(Before);
        QLineEdit *payor = edit("txtPatientName");
        focusOn(payor);
        QString caption;
        ModalDriver driver;
        // The callback runs while the picker is open: the payor must already be empty at that
        // point, and Escape closes the picker without a choice.
        driver.then([&](QWidget *picker) {
            caption = picker->windowTitle();
            QCOMPARE(payor->text(), "");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QTest::keyClick(payor, Qt::Key_F1);

        QCOMPARE(driver.stepsRun(), 1);
        QCOMPARE(caption, "Assessment Entries");
        QCOMPARE(payor->text(), "");
        // Cancelling the picker leaves the charge slip as seeded, and the payor stays empty rather
        // than getting CASH back.
        QCOMPARE(edit("txtChargeSlip")->text(), Before);
        QCOMPARE(focused(), payor);
    }

    // The first pending assessment listed is chosen; its payee becomes the payor.
    void f1PicksAnAssessmentIntoTheLine()
    {
        selectType(0);
        QLineEdit *payor = edit("txtPatientName");
        focusOn(payor);
        // Answers the payee-change prompt that follows the pick.
        messages->answer = vbYes;
        ModalDriver driver;
        // Return chooses the entry the picker has current, which is the first pending assessment
        // listed.
        driver.then([](QWidget *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
        QTest::keyClick(payor, Qt::Key_F1);

        QCOMPARE(driver.stepsRun(), 1);
        QCOMPARE(edit("txtChargeSlip")->text(), "AS-26-0001");
        QCOMPARE(lines()->TextMatrix(1, ColReference), "AS-26-0001");
        QCOMPARE(lines()->TextMatrix(1, ColMark), "*");
        QCOMPARE(messages->shown.size(), 1);
        // The prompt shows an empty current name because F1 emptied the payor before the picker
        // opened.
        QCOMPARE(messages->shown[0].prompt, "Change Payee Name from [] to [BAUTISTA, ROMEO]?");
        QCOMPARE(payor->text(), "BAUTISTA, ROMEO");
        QLineEdit *particulars = edit("txtParticulars");
        QTRY_COMPARE(focused(), particulars);
        // The focus ends in the particulars with the cursor at the end of the text, ready for
        // adding to it.
        QCOMPARE(particulars->cursorPosition(), particulars->text().size());
    }

    void theHospitalBillLookUp_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("bill");

        // The record layer returns the bill unformatted ("12345.5"), while the window shows
        // "12,345.50".
        QTest::newRow("bill with charges") << "000101" << "12345.5";
        QTest::newRow("bill without charges") << "000102" << "0";
        QTest::newRow("no bill") << "000103" << "";
        QTest::newRow("no ID") << "" << "";
        // A trailing blank is not trimmed, so the ID matches no bill and the result is empty.
        QTest::newRow("ID passed with its blank") << "000101 " << "";
    }

    void theHospitalBillLookUp()
    {
        QFETCH(QString, id);
        QFETCH(QString, bill);
        // Calls the record layer through gMain() with no window involved.
        QCOMPARE(gMain().GetPatientHospitalBill(id), bill);
    }

    void thePaymentModeLookUp_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("mode");

        QTest::newRow("cash") << "OR0001001A" << "CASH";
        // A receipt paid with cash, cheque and card reports CHECK as its mode.
        QTest::newRow("cash, cheque and card") << "OR0001002A" << "CHECK";
        // A receipt with no tender recorded, like an unknown number, gives an empty mode.
        QTest::newRow("no tender recorded") << "OR0000999A" << "";
        QTest::newRow("unknown receipt") << "OR9999999Z" << "";
    }

    void thePaymentModeLookUp()
    {
        QFETCH(QString, number);
        QFETCH(QString, mode);
        QCOMPARE(gMain().GetPayMentMode(number), mode);
    }
};

// The class is declared with Q_OBJECT inside this .cpp file, so its moc output is included at the
// end to supply the meta-object code that the private slots need.
CASHIER_TEST_MAIN(PayorTest)
#include "tst_payor.moc"
