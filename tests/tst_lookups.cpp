/*
 * Exercises the code and cashier look-ups against the test database. A look-up either finds an
 * exact code and fills its record without showing anything, or opens a modal pick list that the
 * test drives with keys and clicks. lookUp sends a kind to m_codes or m_cashier. record reads back
 * the matching record as a list of fields. lookUpAnswering runs a look-up under a ModalDriver so
 * that a callback can act inside the list, then records in m_listShown whether that callback ran.
 * initTestCase must run first, since it gives both searchers the hospital name and the shared
 * connection.
 */
#include "TestMain.h"
#include "Control.h"
#include "TestConnection.h"
#include "ModalDriver.h"

#include "platform/RuntimeError.h"
#include "suite/Lookmere/clsCodeSearch.h"
#include "suite/Paywick/clsPaywick.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>

namespace {

// The text the list's lblHospital label must show, and the name both searchers are given in
// initTestCase.
const QString Hospital = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");

QLineEdit *searchBox(QDialog *list)
{
    // Found by object name, so searchBox and entries depend on the dialog keeping the names
    // txtSearch and grdList.
    return control<QLineEdit>(list, QStringLiteral("txtSearch"));
}

QTableView *entries(QDialog *list)
{
    return control<QTableView>(list, QStringLiteral("grdList"));
}

int shownCount(QDialog *list)
{
    // Counts the rows of the model behind grdList; tests read it before and after typing to see
    // the filter narrow the list.
    return entries(list)->model()->rowCount();
}

QStringList shownColumn(QDialog *list, int column)
{
    const QAbstractItemModel *model = entries(list)->model();
    // Collects the text of one column for every row, top to bottom; an empty list gives an empty
    // QStringList, which typedTextIsLiteral compares against.
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

// Keys go where the cashier's keys would: to the list's focused control.
QWidget *focused(QDialog *list)
{
    // QWidget::focusWidget returns null when nothing in the dialog has focus. Sending keys here
    // rather than to a fixed widget also tests where the dialog puts focus.
    return list->focusWidget();
}

} // namespace

class LookupsTest : public QObject
{
    Q_OBJECT

private:
    // Serves kinds 1, 3 and 21 and keeps its last record between look-ups, which
    // cancelledListKeepsRecord relies on.
    Lookmere::clsCodeSearch m_codes;
    // Serves kind 101 through SearchListing and every other kind through PatientListing.
    Paywick::clsPaywick m_cashier;
    // Written by lookUpAnswering after each run: true only when the answering step ran exactly
    // once.
    bool m_listShown = false;

    bool lookUp(int kind, const QString &code, const QString &section = QString())
    {
        // Kinds 1, 3 and 21 go to the code search, 101 to the cashier's SearchListing, and any
        // other kind, such as 104 or 105, to PatientListing. The return value says whether a
        // record was taken.
        switch (kind) {
        case 1:
        case 3:
        case 21:
            // Set on every code search, doctors and companies included, so a section such as "RT"
            // from an earlier call is overwritten by the empty default instead of carrying over.
            m_codes.setOtherSectionID(section);
            return m_codes.SearchListing(code, kind);
        case 101:
            return m_cashier.SearchListing(code, kind);
        default:
            return m_cashier.PatientListing(code, kind);
        }
    }

    // Fields come back in the order the data rows list them. Any kind not named here, 105 for
    // example, reads the out-patient record.
    QStringList record(int kind) const
    {
        switch (kind) {
        case 1: {
            const auto &r = m_codes.DoctorRecord();
            return {r.ResultCode, r.LastName, r.FirstName};
        }
        case 3: {
            const auto &r = m_codes.CompanyRecord();
            return {r.ResultCode, r.CompanyName, r.Class};
        }
        case 21: {
            const auto &r = m_codes.OtherRevenueRecord();
            return {r.ResultCode, r.OtherRevenue};
        }
        case 101: {
            const auto &r = m_cashier.Revenue();
            return {r.RevenueID, r.Revenue, r.AccountCode, r.GroupCode};
        }
        case 104: {
            const auto &r = m_cashier.Inpatient();
            return {r.IDNumber, r.LastName, r.FirstName, r.RoomID, r.BillingDate};
        }
        default: {
            const auto &r = m_cashier.Outpatient();
            return {r.IDNumber, r.LastName, r.FirstName};
        }
        }
    }

    // Runs the look-up with `answer` acting in its pick list when one shows.
    bool lookUpAnswering(const std::function<bool()> &call, const std::function<void(QDialog *)> &answer)
    {
        // Cleared first, so a value left by the previous look-up cannot survive if call throws
        // before the flag is set again.
        m_listShown = false;
        ModalDriver driver;
        // The driver hands the modal window it meets to the step; qobject_cast gives null if that
        // window is not a QDialog.
        driver.then([&](QWidget *window) { answer(qobject_cast<QDialog *>(window)); });
        const bool found = call();
        // A count of 1 means the dialog appeared and the step ran; 0 means the look-up ended
        // without a list. If call throws, this line is skipped and the flag stays false, which
        // unknownKindRaises checks.
        m_listShown = driver.stepsRun() == 1;
        return found;
    }

    bool lookUpAnswering(int kind, const QString &code, const QString &section,
                         const std::function<void(QDialog *)> &answer)
    {
        return lookUpAnswering([&] { return lookUp(kind, code, section); }, answer);
    }

private slots:
    void initTestCase()
    {
        // Both searchers share this one connection. Each gets the hospital name before
        // Initialize_Classes and the connection after it; m_codes also gets its server name and
        // search mode first.
        const Database::Connection connection = TestConnection::open();
        m_codes.setMTS_Server(QStringLiteral("LOOKUP01"));
        m_codes.setCompanyName(Hospital);
        m_codes.setSearchMode(true);
        m_codes.Initialize_Classes();
        m_codes.setConnection(connection);
        m_cashier.setHospital(Hospital);
        m_cashier.Initialize_Classes();
        m_cashier.setInitConnection(connection);
    }

    void exactCodeFindsWithoutList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("found");
        // Expects the code to be trimmed and upper-cased before matching: " d002 " finds D002 with
        // no list.
        QTest::newRow("doctor, lower case and blanks") << 1 << "" << " d002 " << QStringList{"D002", "CRUZ", "ELENA"};
        QTest::newRow("company") << 3 << "" << "C004"
                                 << QStringList{"C004", "PROVINCIAL GOVERNMENT OF PAMPANGA", "Q"};
        QTest::newRow("other revenue of its section") << 21 << "MI" << "mi02"
                                                      << QStringList{"MI02", "PHOTOCOPY OF MEDICAL RECORDS"};
        QTest::newRow("doctor's fee") << 101 << "" << "fp" << QStringList{"FP", "PROFESSIONAL FEE", "D", "F"};
        // The AccountCode field is expected to be empty here, so the comparison also checks that
        // an empty field comes back as empty text.
        QTest::newRow("revenue without debit/credit mark") << 101 << "" << "MI"
                                                           << QStringList{"MI", "MISCELLANEOUS INCOME", "", "O"};
        QTest::newRow("in-patient") << 104 << "" << "000103"
                                    << QStringList{"000103", "VILLANUEVA", "ERNESTO", "ICU-1", "03/05/2024"};
        QTest::newRow("out-patient T") << 105 << "" << "t1002" << QStringList{"T1002", "RAMOS", "JOCELYN"};
        // IDs with the letter at either end, T1002 and 1001B, both resolve through PatientListing
        // with kind 105.
        QTest::newRow("out-patient B") << 105 << "" << "1001B" << QStringList{"1001B", "CASTILLO", "ROSARIO"};
    }

    void exactCodeFindsWithoutList()
    {
        QFETCH(int, kind);
        QFETCH(QString, section);
        QFETCH(QString, code);
        QFETCH(QStringList, found);
        // The step does nothing, so a list that did appear is caught by the m_listShown check that
        // follows.
        QVERIFY(lookUpAnswering(kind, code, section, [](QDialog *) {}));
        QVERIFY(!m_listShown);
        QCOMPARE(record(kind), found);
    }

    // The list opens with the typed text as its filter, selected so that typing replaces it; it
    // narrows as the cashier types, and Enter takes the entry chosen with the arrow keys from the
    // search box.
    void listFiltersAsTypedAndEnterPicks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("shownAtFirst");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shownAfterTyping");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QStringList>("found");
        // For example, doctors: an empty code lists 8, typing "cruz" leaves 2, and one Down press
        // followed by Enter takes D002.
        QTest::newRow("doctors by name") << 1 << "" << "" << 8 << "cruz" << 2 << 1
                                         << QStringList{"D002", "CRUZ", "ELENA"};
        QTest::newRow("companies by partial code") << 3 << "" << "c00" << 5 << "malolos" << 1 << 0
                                                   << QStringList{"C005", "RURAL BANK OF MALOLOS", "C"};
        QTest::newRow("other revenues of one section") << 21 << "RT" << "" << 2 << "park" << 1 << 0
                                                       << QStringList{"RT02", "PARKING FEES"};
        // An empty typed text leaves the count unchanged, 3 before and after, and two Down presses
        // choose the entry.
        QTest::newRow("revenues by name") << 101 << "" << "room" << 3 << "" << 3 << 2
                                          << QStringList{"RB", "ROOM AND BOARD", "D", "H"};
        QTest::newRow("in-patients by name") << 104 << "" << "mendoza" << 2 << "" << 2 << 1
                                             << QStringList{"000102", "MENDOZA", "LIGAYA", "302", "03/04/2024"};
        QTest::newRow("in-patients by room") << 104 << "" << "" << 6 << "icu" << 1 << 0
                                             << QStringList{"000103", "VILLANUEVA", "ERNESTO", "ICU-1", "03/05/2024"};
        QTest::newRow("out-patients by partial ID") << 105 << "" << "T100" << 3 << "navarro" << 1 << 0
                                                    << QStringList{"T1003", "NAVARRO", "EDUARDO"};
    }

    void listFiltersAsTypedAndEnterPicks()
    {
        QFETCH(int, kind);
        QFETCH(QString, section);
        QFETCH(QString, code);
        QFETCH(int, shownAtFirst);
        QFETCH(QString, typed);
        QFETCH(int, shownAfterTyping);
        QFETCH(int, downs);
        QFETCH(QStringList, found);
        const bool picked = lookUpAnswering(kind, code, section, [&](QDialog *list) {
            QCOMPARE(list->findChild<QLabel *>(QStringLiteral("lblHospital"))->text(), Hospital);
            QCOMPARE(focused(list), searchBox(list));
            QCOMPARE(searchBox(list)->text(), code);
            // Because the whole starting text is selected, the keyClicks below replace it: "c00"
            // becomes "malolos", not "c00malolos".
            QCOMPARE(searchBox(list)->selectedText(), code);
            QCOMPARE(shownCount(list), shownAtFirst);
            QTest::keyClicks(focused(list), typed);
            QCOMPARE(shownCount(list), shownAfterTyping);
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(focused(list), Qt::Key_Down);
            QTest::keyClick(focused(list), Qt::Key_Return);
            // Enter must close the list within the step; whether a record was picked is only
            // checked after the modal loop has ended.
            QVERIFY(!list->isVisible());
        });
        QVERIFY(m_listShown);
        QVERIFY(picked);
        QCOMPARE(record(kind), found);
    }

    void doubleClickPicks()
    {
        const bool picked = lookUpAnswering(105, "", "", [](QDialog *list) {
            QTableView *view = entries(list);
            // The third row's second column; both mouse events land at the centre of its visual
            // rect in the viewport.
            const QModelIndex third = view->model()->index(2, 1);
            const QPoint at = view->visualRect(third).center();
            // A double-click arrives as a click followed by the double-click event.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        });
        QVERIFY(picked);
        QCOMPARE(record(105), QStringList({"T1001", "GONZALES", "PAOLO"}));
    }

    // A list left without a pick answers false and leaves the record as the last look-up filled it.
    void cancelledListKeepsRecord_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("Cancel") << false;
    }

    void cancelledListKeepsRecord()
    {
        QFETCH(bool, byEscape);
        // This exact look-up fills the company record with C001, so the cancelled list that
        // follows can be checked against it.
        QVERIFY(lookUp(3, "C001"));
        // "INC" matches three companies, so a list opens instead of an exact hit.
        const bool picked = lookUpAnswering(3, "INC", "", [&](QDialog *list) {
            QCOMPARE(shownCount(list), 3);
            if (byEscape)
                QTest::keyClick(focused(list), Qt::Key_Escape);
            else
                QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
            QVERIFY(!list->isVisible());
        });
        QVERIFY(m_listShown);
        QVERIFY(!picked);
        QCOMPARE(record(3), QStringList({"C001", "PHILIPPINE MARITIME LINES, INC.", "C"}));
    }

    void emptyListOffersNothingToPick()
    {
        const bool picked = lookUpAnswering(1, "ZZZ", "", [](QDialog *list) {
            QCOMPARE(shownCount(list), 0);
            // With no rows, OK is disabled and Return leaves the list open; only the Escape that
            // follows ends the step's modal loop.
            QVERIFY(!list->findChild<QPushButton *>(QStringLiteral("cmdOK"))->isEnabled());
            QTest::keyClick(focused(list), Qt::Key_Return);
            QVERIFY(list->isVisible());
            QTest::keyClick(focused(list), Qt::Key_Escape);
        });
        QVERIFY(m_listShown);
        QVERIFY(!picked);
    }

    // What the cashier types is text, at the database and in the list alike: no wildcard widens the
    // list, no quote breaks the statement.
    void typedTextIsLiteral_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("shown");
        // Each code must list exactly the given codes: "%", "%5" and "C_0" list nothing, so they
        // are not treated as patterns, and "teachers'" lists only C003.
        QTest::newRow("percent") << "%" << QStringList();
        QTest::newRow("wildcard that would match one code") << "%5" << QStringList();
        QTest::newRow("underscore") << "C_0" << QStringList();
        QTest::newRow("apostrophe in a name") << "teachers'" << QStringList{"C003"};
        QTest::newRow("quote and statement") << "x'; DELETE FROM build_file.tbCoCompany; --" << QStringList();
    }

    void typedTextIsLiteral()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, shown);
        const bool found = lookUpAnswering(3, code, "", [&](QDialog *list) {
            QCOMPARE(shownColumn(list, 0), shown);
            QTest::keyClick(focused(list), Qt::Key_Escape);
        });
        QVERIFY(m_listShown);
        QVERIFY(!found);
        // An unfiltered company look-up must still list five companies, so the row carrying a
        // quoted statement has removed none.
        lookUpAnswering(3, "", "", [](QDialog *list) {
            QCOMPARE(shownCount(list), 5);
            QTest::keyClick(focused(list), Qt::Key_Escape);
        });
    }

    void dischargedInpatientIsNotListed()
    {
        lookUpAnswering(104, "", "", [](QDialog *list) {
            const QStringList ids = shownColumn(list, 0);
            // Six in-patients are listed and 000105 is not among them; looking that ID up directly
            // then gives an empty list and false.
            QCOMPARE(ids.size(), 6);
            QVERIFY(!ids.contains("000105"));
            QTest::keyClick(focused(list), Qt::Key_Escape);
        });
        QVERIFY(m_listShown);
        const bool found = lookUpAnswering(104, "000105", "", [](QDialog *list) {
            QCOMPARE(shownCount(list), 0);
            QTest::keyClick(focused(list), Qt::Key_Escape);
        });
        QVERIFY(m_listShown);
        QVERIFY(!found);
    }

    void unknownKindRaises_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("kind");
        // Each row pairs a search member with a kind that member does not handle; the test calls
        // the member directly, bypassing lookUp's routing.
        QTest::newRow("code search, kind 2") << "codes" << 2;
        QTest::newRow("code search, revenue kind") << "codes" << 101;
        QTest::newRow("revenue search, in-patient kind") << "revenues" << 104;
        QTest::newRow("patient listing, revenue kind") << "patients" << 101;
        QTest::newRow("patient listing, doctor kind") << "patients" << 1;
    }

    void unknownKindRaises()
    {
        QFETCH(QString, member);
        QFETCH(int, kind);
        try {
            lookUpAnswering(
                [&] {
                    if (member == "codes")
                        return m_codes.SearchListing("", kind);
                    if (member == "revenues")
                        return m_cashier.SearchListing("", kind);
                    return m_cashier.PatientListing("", kind);
                },
                [](QDialog *) {});
            // Reached only if the call returned normally; a RuntimeError jumps to the catch, which
            // checks its number and description.
            QFAIL("no error was raised");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number(), long(RuntimeError::InvalidProcedureCall));
            QCOMPARE(e.description(), "Invalid procedure call or argument");
        }
        // Holds because lookUpAnswering cleared the flag and the throw skipped the line that would
        // set it.
        QVERIFY(!m_listShown);
    }
};

CASHIER_TEST_MAIN(LookupsTest)
#include "tst_lookups.moc"
