/*
 * Tests the lookup of a regular patient: ValidatePatient resolving an admission number, and the
 * patient list window it opens when several patients match. The validate and showList helpers wrap
 * each call in a ModalDriver that runs a step inside any window shown; m_windowsShown records how
 * many steps ran, so a test can tell whether a window appeared at all. initTestCase opens the
 * program's connection and creates billing.tstPatients, a wrapper of the regular-patients function
 * that raises an error for the text FAIL and takes its arguments in another order, used to test
 * failures. Searches with pattern and quote characters check that the text reaches the server only
 * as a value, and registrationCount shows that nothing was deleted.
 */
#include "TestMain.h"
#include "Control.h"
#include "ModalDriver.h"
#include "TestConnection.h"
#include "TestHelpers.h"

#include "platform/FlexGrid.h"
#include "platform/RuntimeError.h"
#include "records/clsRegularPatientSearch.h"
#include "records/frmPatientList.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Procedure given to the list in listSearches and in listCallPlacesTheValues; it takes current,
// type and text in that order.
const QString RegularPatients = QStringLiteral("BILLING..spGlobal_RegularPatients");
// The regular patients' admission numbers and last names, with the markers in another order; the
// text "FAIL" fails.
const QString TestPatients = QStringLiteral("billing..tstPatients");

// The six admission numbers with a current registration, in the order the list shows them; 000105
// is not among them.
const QStringList CurrentRegistrations = {"000101", "000102", "000103", "000104", "000106", "000107"};

FlexGrid *list(QWidget *window)
{
    return control<FlexGrid>(window, "grdPatientList");
}

QLineEdit *searchBox(QWidget *window)
{
    return control<QLineEdit>(window, "txtSearch");
}

QComboBox *searchType(QWidget *window)
{
    return control<QComboBox>(window, "cboSearchType");
}

QCheckBox *currentOnly(QWidget *window)
{
    return control<QCheckBox>(window, "chkCurrent");
}

QPushButton *button(QWidget *window, const char *name)
{
    return control<QPushButton>(window, QLatin1String(name));
}

// Column 1 of the rows listed; nothing when the list offers nothing to choose.
QStringList listedCodes(QWidget *window)
{
    QStringList codes;
    // A disabled Select marks an empty list: the grid then keeps a heading and one blank row
    // (Rows() is 2), which is not reported as a code.
    if (!button(window, "cmdSelect")->isEnabled())
        return codes;
    for (int row = 1; row < list(window)->Rows(); ++row)
        codes.append(list(window)->TextMatrix(row, 1));
    return codes;
}

QStringList headings(QWidget *window)
{
    QStringList texts;
    // Starts at column 1, so the six columns give five headings.
    for (int column = 1; column < list(window)->Cols(); ++column)
        texts.append(list(window)->TextMatrix(0, column));
    return texts;
}

// Six columns of the list's widths, to the pixel.
void checkColumns(QWidget *window)
{
    // Each width may differ by up to 15, and a failure prints the column index.
    const QList<int> widths = {200, 1000, 2000, 2000, 2000, 1500};
    QCOMPARE(list(window)->Cols(), 6);
    for (int column = 0; column < 6; ++column)
        QVERIFY2(qAbs(list(window)->ColWidth(column) - widths.at(column)) <= 15, qPrintable(QString::number(column)));
}

void doubleClickRow(QWidget *window, int row)
{
    QWidget *viewport = list(window)->viewport();
    // The centre of column 2's cell in that row, in viewport coordinates; a single click there
    // comes before the double click on the same point.
    const QPoint at = list(window)->visualRect(list(window)->model()->index(row, 2)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

void pressEnterInBox(QWidget *window)
{
    // The box is clicked first so Return reaches it; Return is what lists again.
    QTest::mouseClick(searchBox(window), Qt::LeftButton);
    QTest::keyClick(searchBox(window), Qt::Key_Return);
}

QStringList propertiesOf(const clsRegularPatientSearch &patient)
{
    // In the order the data rows list them, ending with the civil status.
    return {patient.HospitalNumber(), patient.LastName(),    patient.FirstName(), patient.MiddleName(),
            patient.Sex(),            patient.BirthDate(),   patient.Age(),       patient.HouseStreet(),
            patient.Barangay(),       patient.Town(),        patient.Province(),  patient.CivilStatus()};
}

QStringList nullPropertiesOf(const clsRegularPatientSearch &patient)
{
    QStringList names;
    // Only the four names are checked for Null, since Null in any other property reads as empty
    // text.
    const QList<std::pair<const char *, QString>> properties = {{"HospitalNumber", patient.HospitalNumber()},
                                                                {"LastName", patient.LastName()},
                                                                {"FirstName", patient.FirstName()},
                                                                {"MiddleName", patient.MiddleName()}};
    for (const auto &[name, value] : properties) {
        if (value.isNull())
            names.append(QLatin1String(name));
    }
    return names;
}

int registrationCount()
{
    // The test data holds twelve registrations; a search that ran its text as SQL could change
    // this count.
    return TestDatabase::openAsOwner().execute("SELECT count(*) AS n FROM patient_data.tbRegistration")
        .field("n")
        .toInt();
}

} // namespace

class PatientSearchTest : public QObject
{
    Q_OBJECT

private:
    // Steps run by the last driver, one for each modal window shown; 0 means no window appeared.
    int m_windowsShown = 0;

    // ValidatePatient; `step` acts in the patient list if it shows (by default it is left open and
    // closed by the driver).
    bool validate(clsRegularPatientSearch &patient, const QString &admNum, bool viewList,
                  const ModalDriver::Step &step = [](QWidget *) {})
    {
        ModalDriver driver;
        driver.then(step);
        // The guard is declared after the driver, so it runs first on leaving and reads the count
        // while the driver still exists, whether ValidatePatient returns or throws.
        const auto countWindows = qScopeGuard([&] { m_windowsShown = driver.stepsRun(); });
        return patient.ValidatePatient(admNum, viewList);
    }

    // The list on its own, as a caller with a current-registration box uses it.
    bool showList(const QString &procedure, const QVariantList &values, const QString &record,
                  const ModalDriver::Step &step)
    {
        // Instance() gives one shared window, set up here with captions, record and query, and
        // with adding a patient turned off, before Show.
        frmPatientList &window = frmPatientList::Instance();
        window.setListCaption("Patients");
        window.setCurrentCaption("Current Registration Only");
        window.setPatientRecord(record);
        window.setPatientQuery(DatabaseCommand(procedure, values));
        window.setEnableAddPatient(false);
        ModalDriver driver;
        driver.then(step);
        const auto countWindows = qScopeGuard([&] { m_windowsShown = driver.stepsRun(); });
        window.Show();
        // After the modal Show returns, Valid tells whether a patient was chosen.
        return window.Valid();
    }

private slots:
    void initTestCase()
    {
        Module1::gConnection = TestConnection::open();
        // For the text FAIL the wrapper raises an error; otherwise it calls the regular-patients
        // function with its own arguments reordered to current, type, text and returns only IDNum
        // and LastName. Execution is granted to the login named in PGUSER.
        TestDatabase::openAsOwner().execute(QStringLiteral(R"(
            CREATE FUNCTION billing.tstPatients(aText varchar, aType varchar, aCurrent varchar)
            RETURNS TABLE ("IDNum" varchar, "LastName" varchar)
            LANGUAGE plpgsql AS $$
            BEGIN
                IF aText = 'FAIL' THEN
                    RAISE EXCEPTION 'The patient list failed.';
                END IF;
                RETURN QUERY SELECT p."IDNum", p."LastName" FROM billing.spGlobal_RegularPatients(aCurrent, aType, aText) p;
            END;
            $$;
            GRANT EXECUTE ON FUNCTION billing.tstPatients TO %1)").arg(qEnvironmentVariable("PGUSER")));
    }

    // Exactly one admission number beginning with the text: the patient without a window, whatever
    // ViewList says. Null names stay Null; Null elsewhere reads as the empty text, and a Null or
    // empty civil status as "1".
    void oneMatchFillsThePatient_data()
    {
        QTest::addColumn<QString>("admNum");
        QTest::addColumn<bool>("viewList");
        QTest::addColumn<QStringList>("properties");
        QTest::addColumn<QStringList>("nulls");
        const QStringList villanueva = {"H-24-0103", "VILLANUEVA", "ERNESTO", "PADILLA", "M", "01/30/1984", "40",
                                        "BLK 3 LOT 9 SAMPAGUITA", "MOLINO III", "BACOOR", "CAVITE", "2"};
        // 000103 is the only admission number beginning with it, so allowing the list changes
        // nothing.
        QTest::newRow("current registration") << "000103" << false << villanueva << QStringList();
        QTest::newRow("list allowed, not needed") << "000103" << true << villanueva << QStringList();
        // 000105 is found though its registration is not current; its Null civil status reads as
        // "1".
        QTest::newRow("discharged, Null civil status")
            << "000105" << true
            << QStringList{"H-24-0105", "TOLENTINO", "RAMON", "GUEVARRA", "M", "03/09/1990", "33",
                           "88 BONIFACIO ST.", "BAGONG SILANG", "CALOOCAN", "METRO MANILA", "1"}
            << QStringList();
        // The Null middle name stays Null, while the Null birth date and address read as empty
        // text and the empty civil status as "1".
        QTest::newRow("empty civil status, Null middle name, birth date and address")
            << "000047" << false << QStringList{"H-23-0047", "O'BRIEN", "PEDRO", "", "M", "", "38", "", "", "", "", "1"}
            << QStringList{"MiddleName"};
        QTest::newRow("empty middle name is not Null")
            << "000058" << false
            << QStringList{"H-23-0058", "SANTOS", "JOSE", "", "M", "02/17/1958", "65", "19 MAGINOO ST.", "PINYAHAN",
                           "QUEZON CITY", "METRO MANILA", "2"}
            << QStringList();
        // 000033 has no hospital-number record: all four names are Null, the rest read empty, and
        // the civil status still reads "1".
        QTest::newRow("not filed under a hospital number")
            << "000033" << true << QStringList{"", "", "", "", "", "", "", "", "", "", "", "1"}
            << QStringList{"HospitalNumber", "LastName", "FirstName", "MiddleName"};
    }

    void oneMatchFillsThePatient()
    {
        QFETCH(QString, admNum);
        QFETCH(bool, viewList);
        QFETCH(QStringList, properties);
        QFETCH(QStringList, nulls);
        clsRegularPatientSearch patient;
        QVERIFY(validate(patient, admNum, viewList));
        QCOMPARE(m_windowsShown, 0);
        QCOMPARE(propertiesOf(patient), properties);
        QCOMPARE(nullPropertiesOf(patient), nulls);
    }

    // None or several without the list: false, no window, the last patient kept. The text reaches
    // the server as a value: no character of it is a pattern or SQL.
    void noSingleMatchWithoutList_data()
    {
        QTest::addColumn<QString>("admNum");
        QTest::newRow("unknown") << "999999";
        QTest::newRow("several") << "0001";
        QTest::newRow("every registration") << "";
        // Used as patterns, "%" and "_" would match every number or any character; as values they
        // match nothing.
        QTest::newRow("percent") << "%";
        QTest::newRow("underscore") << "00010_";
        QTest::newRow("number and percent") << "000103%";
        QTest::newRow("quote and statement") << "x'; DELETE FROM patient_data.tbRegistration; --";
    }

    void noSingleMatchWithoutList()
    {
        QFETCH(QString, admNum);
        clsRegularPatientSearch patient;
        // A first lookup sets BAUTISTA, H-24-0101, so the failed lookup that follows can be seen
        // to keep it.
        QVERIFY(validate(patient, "000101", false));
        QVERIFY(!validate(patient, admNum, false));
        QCOMPARE(m_windowsShown, 0);
        QCOMPARE(patient.LastName(), QStringLiteral("BAUTISTA"));
        QCOMPARE(patient.HospitalNumber(), QStringLiteral("H-24-0101"));
        // Twelve registrations remain, so no text was run as a statement.
        QCOMPARE(registrationCount(), 12);
    }

    // Several admission numbers: the list opens on the number as a last name, current
    // registrations only, and offers nothing; the type changes without listing again, Enter lists
    // the admission numbers, and the chosen patient is read again.
    void severalMatchesOpenTheList()
    {
        clsRegularPatientSearch patient;
        // The step runs inside the list that ValidatePatient opens for the several matches.
        const bool found = validate(patient, "0001", true, [](QWidget *window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Regular Patients"));
            QCOMPARE(control<QLabel>(window, "lblTitle")->text(), QStringLiteral("    Regular Patients"));
            QCOMPARE(searchBox(window)->text(), QStringLiteral("0001"));
            QCOMPARE(QApplication::focusWidget(), searchBox(window));
            // The list opens searching by last name with the admission text, so it lists nothing
            // and its headings are blank.
            QCOMPARE(searchType(window)->currentText(), QStringLiteral("Last Name"));
            QVERIFY(currentOnly(window)->isHidden());
            // The current box is hidden yet checked, so only current registrations are listed.
            QVERIFY(currentOnly(window)->isChecked());
            QCOMPARE(listedCodes(window), QStringList());
            QCOMPARE(list(window)->Rows(), 2);
            QCOMPARE(headings(window), QStringList(5, QString()));
            checkColumns(window);

            // Changing the type alone does not list again; only Enter in the box does.
            searchType(window)->setCurrentIndex(searchType(window)->findText("Admission #"));
            QCOMPARE(listedCodes(window), QStringList());
            pressEnterInBox(window);
            QCOMPARE(listedCodes(window), CurrentRegistrations);
            QCOMPARE(headings(window), (QStringList{"IDNum", "LastName", "FirstName", "MiddleName", "AdmDate"}));
            // Row 5 holds 000106, the fifth current registration, with its admission date in
            // column 5; double-clicking it chooses the patient, who is then read again in full.
            QCOMPARE(list(window)->TextMatrix(5, 5), QStringLiteral("03/07/2024"));
            checkColumns(window);
            doubleClickRow(window, 5);
        });
        QVERIFY(found);
        QCOMPARE(m_windowsShown, 1);
        QCOMPARE(propertiesOf(patient),
                 (QStringList{"H-24-0106", "DELOS SANTOS", "MA. TERESA", "LIM", "F", "12/25/2001", "22",
                              "3 ILANG-ILANG ST.", "MALANDAY", "VALENZUELA", "METRO MANILA", "1"}));
    }

    // The list searched by last name or admission number: typed text is upper-cased and listed on
    // Enter only; "Current Registration Only" lists again when clicked. The text is a value: no
    // character of it is a pattern or SQL.
    void listSearches_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("codes");
        // Of the Mendoza rows, 000107 and 000102 are current, while 000052 is listed only with
        // every registration.
        QTest::newRow("name, current") << true << "Last Name" << "mendoza" << "MENDOZA"
                                       << QStringList{"000107", "000102"};
        QTest::newRow("name, every registration") << false << "Last Name" << "mendoza" << "MENDOZA"
                                                  << QStringList{"000107", "000052", "000102"};
        // The blanks around the text stay in the box as typed.
        QTest::newRow("name with blanks around") << false << "Last Name" << "  bautista " << "  BAUTISTA "
                                                 << QStringList{"000061", "000101"};
        QTest::newRow("name with apostrophe") << false << "Last Name" << "o'b" << "O'B" << QStringList{"000047"};
        // "0000" begins only registrations that are not current.
        QTest::newRow("number, current") << true << "Admission #" << "0000" << "0000" << QStringList();
        QTest::newRow("number, every registration")
            << false << "Admission #" << "0000" << "0000" << QStringList{"000033", "000047", "000052", "000058", "000061"};
        QTest::newRow("percent") << false << "Last Name" << "%" << "%" << QStringList();
        QTest::newRow("underscore") << false << "Admission #" << "00010_" << "00010_" << QStringList();
        QTest::newRow("quote and statement") << false << "Last Name" << "x'; delete from patient_data.tbmaster; --"
                                             << "X'; DELETE FROM PATIENT_DATA.TBMASTER; --" << QStringList();
    }

    void listSearches()
    {
        QFETCH(bool, current);
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, codes);
        const QVariantList markers = {frmPatientList::CurrentMarker, frmPatientList::TypeMarker,
                                      frmPatientList::CriteriaMarker};
        const bool chosen = showList(RegularPatients, markers, "", [&](QWidget *window) {
            QVERIFY(currentOnly(window)->isVisible());
            QCOMPARE(currentOnly(window)->text(), QStringLiteral("Current Registration Only"));
            // The list opens with the current box checked and six rows; a click lists all twelve.
            QCOMPARE(listedCodes(window).size(), 6);
            if (!current) {
                QTest::mouseClick(currentOnly(window), Qt::LeftButton);
                QCOMPARE(listedCodes(window).size(), 12);
            }
            searchType(window)->setCurrentIndex(searchType(window)->findText(type));
            // Typing alone leaves the list as it was; the Return that follows lists it again.
            const QStringList before = listedCodes(window);
            QTest::mouseClick(searchBox(window), Qt::LeftButton);
            QTest::keyClicks(searchBox(window), typed);
            QCOMPARE(searchBox(window)->text(), shown);
            QCOMPARE(listedCodes(window), before);
            QTest::keyClick(searchBox(window), Qt::Key_Return);
            QCOMPARE(listedCodes(window), codes);
            checkColumns(window);
            // With nothing listed, Down still moves the focus to the list, but Return, a double
            // click on the blank row and Escape choose nothing, so the list ends without a choice.
            if (codes.isEmpty()) {
                QTest::keyClick(searchBox(window), Qt::Key_Down);
                QCOMPARE(QApplication::focusWidget(), list(window));
                QTest::keyClick(list(window), Qt::Key_Return);
                doubleClickRow(window, 1);
                QVERIFY(window->isVisible());
                QTest::keyClick(list(window), Qt::Key_Escape);
                return;
            }
            // The last row is made current first, yet after Down and Return the chosen code is
            // codes.value(0), the first row.
            list(window)->setRow(list(window)->Rows() - 1);
            QTest::keyClick(searchBox(window), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), list(window));
            QTest::keyClick(list(window), Qt::Key_Return);
        });
        QCOMPARE(m_windowsShown, 1);
        QCOMPARE(chosen, !codes.isEmpty());
        // codes.value(0) is an empty text when nothing was listed, the same as the result of a
        // list left without a choice.
        QCOMPARE(frmPatientList::Instance().ResultCode(), codes.value(0));
        QCOMPARE(registrationCount(), 12);
    }

    // After a patient was chosen, leaving the next list without a choice gives false and keeps the
    // chosen patient.
    void leavingTheList_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::newRow("escape") << "escape";
        QTest::newRow("close button") << "close button";
        QTest::newRow("close box") << "close box";
    }

    void leavingTheList()
    {
        QFETCH(QString, leaving);
        clsRegularPatientSearch patient;
        // "mendoza" is given as the admission number; the list opens on it as a last name, and the
        // first row, a patient named ARNEL, is chosen.
        QVERIFY(validate(patient, "mendoza", true, [](QWidget *window) {
            QCOMPARE(listedCodes(window), (QStringList{"000107", "000102"}));
            QTest::keyClick(searchBox(window), Qt::Key_Down);
            QTest::keyClick(list(window), Qt::Key_Return);
        }));
        QCOMPARE(patient.FirstName(), QStringLiteral("ARNEL"));
        // The second list shows only the current BAUTISTA, 000101, and is left by Escape, by
        // cmdClose or by closing the window.
        QVERIFY(!validate(patient, "BAUTISTA", true, [&](QWidget *window) {
            QCOMPARE(listedCodes(window), QStringList{"000101"});
            if (leaving == QLatin1String("escape"))
                QTest::keyClick(searchBox(window), Qt::Key_Escape);
            else if (leaving == QLatin1String("close button"))
                QTest::mouseClick(button(window, "cmdClose"), Qt::LeftButton);
            else
                window->close();
        }));
        QCOMPARE(m_windowsShown, 1);
        // Leaving resets the shared list: it is not valid and has an empty result code.
        QVERIFY(!frmPatientList::Instance().Valid());
        QCOMPARE(frmPatientList::Instance().ResultCode(), QString());
        QCOMPARE(patient.FirstName(), QStringLiteral("ARNEL"));
    }

    // Each value that is exactly a marker takes its argument, in one pass: an argument that looks
    // like a marker is not replaced again.
    void listCallPlacesTheValues_data()
    {
        QTest::addColumn<QVariantList>("query");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QVariantList>("values");
        // #1 takes the first argument, #2 the second and #3 the third.
        QTest::newRow("in order") << QVariantList{"#1", "#2", "#3"} << QStringList{"1", "0", "CRUZ"}
                                  << QVariantList{"1", "0", "CRUZ"};
        // #3 becomes 000101 and #1 becomes 0, while "X" and 7 pass unchanged in their places.
        QTest::newRow("other order, fixed values kept")
            << QVariantList{"#3", "X", "#1", 7} << QStringList{"0", "1", "000101"} << QVariantList{"000101", "X", "0", 7};
        // Replacement is a single pass, so the "#2" put in for #1 is not replaced again.
        QTest::newRow("arguments that look like markers") << QVariantList{"#1", "#2", "#3"}
                                                          << QStringList{"#2", "#3", "#1"}
                                                          << QVariantList{"#2", "#3", "#1"};
        // Only a whole value is a marker; "#1#2" and " #3" pass unchanged.
        QTest::newRow("marker inside a value") << QVariantList{"#1#2", " #3"} << QStringList{"1", "0", "A"}
                                               << QVariantList{"#1#2", " #3"};
    }

    void listCallPlacesTheValues()
    {
        QFETCH(QVariantList, query);
        QFETCH(QStringList, arguments);
        QFETCH(QVariantList, values);
        frmPatientList &window = frmPatientList::Instance();
        window.setPatientQuery(DatabaseCommand(RegularPatients, query));
        // Only the returned command is compared: its procedure and the values placed in it.
        const DatabaseCommand call = window.spPatientList(arguments.at(0), arguments.at(1), arguments.at(2));
        QCOMPARE(call.procedure(), RegularPatients);
        QCOMPARE(call.values(), values);
    }

    // A failure of the first listing reaches the caller and shows no window; a failure to list
    // again is shown and keeps the list and the window. The pointer comes back either way.
    void listFailures()
    {
        // tstPatients takes criteria, type and current, the reverse of the order RegularPatients
        // takes.
        const QVariantList markers = {frmPatientList::CriteriaMarker, frmPatientList::TypeMarker,
                                      frmPatientList::CurrentMarker};
        // The error of the first listing leaves Show as a RuntimeError before any step runs.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, showList(TestPatients, markers, "FAIL", [](QWidget *) {}));
        QCOMPARE(m_windowsShown, 0);
        // The wait cursor is gone even though the listing threw.
        QVERIFY(!QApplication::overrideCursor());

        MessageRecorder messages;
        // "MEN" lists the two current Mendoza rows; tstPatients returns two columns, so the last
        // three headings are blank.
        const bool chosen = showList(TestPatients, markers, "MEN", [&](QWidget *window) {
            QCOMPARE(listedCodes(window), (QStringList{"000107", "000102"}));
            QCOMPARE(headings(window), (QStringList{"IDNum", "LastName", "", "", ""}));
            // A failed relisting shows one message with the server's text, removes the cursor, and
            // keeps the window and the rows already listed.
            searchBox(window)->setText("FAIL");
            pressEnterInBox(window);
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY(messages.shown.at(0).prompt.contains("The patient list failed."));
            QVERIFY(!QApplication::overrideCursor());
            QVERIFY(window->isVisible());
            QCOMPARE(listedCodes(window), (QStringList{"000107", "000102"}));
            // "AQ" lists 000104 alone, and Select chooses it.
            searchBox(window)->setText("AQ");
            pressEnterInBox(window);
            QCOMPARE(listedCodes(window), QStringList{"000104"});
            QTest::mouseClick(button(window, "cmdSelect"), Qt::LeftButton);
        });
        QVERIFY(chosen);
        QCOMPARE(frmPatientList::Instance().ResultCode(), QStringLiteral("000104"));
    }
};

CASHIER_TEST_MAIN(PatientSearchTest)
#include "tst_patientsearch.moc"
