/*
 * Tests the shell module's helpers against a database connection opened once before any test runs.
 * The helpers covered are employee name and initials lookup, lenient number reading, receipt type
 * codes, outpatient ID recognition, and saving and restoring a window's size, place and state.
 * Window values go through the settings store in the "WindowSize" section, keyed by the window
 * title plus a property name such as "Width" or "WinState". Each data-driven test pairs a _data
 * slot that builds rows with a slot that fetches them. Each window test uses its own title so its
 * stored keys do not mix with another test's.
 */
#include "TestMain.h"
#include "TestConnection.h"

#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "shell/Module1.h"

#include <QMap>
#include <QSettings>
#include <QWidget>

class UtilitiesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase before every other slot, so the Module1 lookups below always find
    // gConnection set.
    void initTestCase()
    {
        Module1::gConnection = TestConnection::open();
    }

    // The last three rows expect empty name and initials for a blank stored name, an unknown ID
    // and an ID containing a quote; the quote must be matched as part of the ID, so it finds
    // nothing.
    void employeeNamesAndInitials_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("full name") << "0101" << "Juan S. Dela Cruz" << "JSD";
        // Here the expected name shows the middle initial as a capital, but the initials keep a
        // small letter, so the two functions do not apply one case rule.
        QTest::newRow("small middle name keeps its case in initials") << "0102" << "Maria L. Reyes" << "MlR";
        QTest::newRow("no middle name") << "0201" << "Ana Santos" << "AS";
        QTest::newRow("all names empty") << "0301" << " " << "";
        QTest::newRow("unknown employee") << "9999" << "" << "";
        QTest::newRow("quote in the ID is data") << "01'01" << "" << "";
    }

    void employeeNamesAndInitials()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(Module1::GetEmployeeName(id), name);
        QCOMPARE(Module1::GetEmployeeInitials(id), initials);
    }

    // Only text that is wholly a number reads as that number; anything else gives 0 rather than a
    // partial value, so "12abc" gives 0, not 12, while comma grouping and surrounding blanks are
    // accepted.
    void toDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("word") << "abc" << 0.0;
        QTest::newRow("number then word") << "12abc" << 0.0;
        QTest::newRow("blanks around") << " 7 " << 7.0;
        QTest::newRow("grouped") << "1,250.50" << 1250.5;
        QTest::newRow("grouped whole") << "1,500" << 1500.0;
        QTest::newRow("negative") << "-0.29" << -0.29;
    }

    void toDouble()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Module1::ToDouble(text), value);
    }

    // Only indexes 0 and 1 have a code; 2 and -1 both yield a null QString.
    void receiptTypeCode()
    {
        QCOMPARE(Module1::ReceiptTypeCode(0), QString("A"));
        QCOMPARE(Module1::ReceiptTypeCode(1), QString("B"));
        QCOMPARE(Module1::ReceiptTypeCode(2), QString());
        QCOMPARE(Module1::ReceiptTypeCode(-1), QString());
    }

    // The rows accept a capital T followed by digits, as in T123, and a digit followed by a
    // capital B, as in 5B; a lone T, small letters, B before the digit and a letter after the
    // digits are all refused.
    void isOutpatientID_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("outpatient");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("T alone") << "T" << false;
        QTest::newRow("T and number") << "T123" << true;
        QTest::newRow("digit then B") << "5B" << true;
        QTest::newRow("B then digit") << "B5" << false;
        QTest::newRow("small t") << "t123" << false;
        QTest::newRow("small b") << "5b" << false;
        QTest::newRow("T and word") << "T12X" << false;
    }

    void isOutpatientID()
    {
        QFETCH(QString, id);
        QFETCH(bool, outpatient);
        QCOMPARE(Module1::IsOutpatientID(id), outpatient);
    }

    // No keys were ever stored under this title, so restoring must leave the designed 300x200 size
    // and the normal state untouched.
    void windowWithoutStoredKeysKeepsItsDesign()
    {
        QWidget w;
        w.setWindowTitle("Never Saved");
        w.setGeometry(100, 120, 300, 200);
        Module1::RestoreWindowSize(&w);
        QCOMPARE(w.size(), QSize(300, 200));
        QCOMPARE(w.windowState(), Qt::WindowNoState);
    }

    // A shown, normal window stores WinState 0, and its width is stored in twips, so the stored
    // number exceeds the 420 pixel width; restoring into a fresh 100x100 window must bring back
    // the same size.
    void sizeAndPlaceRoundTrip()
    {
        QWidget saved;
        saved.setWindowTitle("Tender Screen");
        saved.setGeometry(40, 60, 420, 260);
        saved.show();
        Module1::SaveWindowSize(&saved);
        QCOMPARE(SettingsStore::GetSetting("WindowSize", "Tender Screen WinState"), QString("0"));
        QVERIFY(SettingsStore::GetSetting("WindowSize", "Tender Screen Width").toInt() > 420);

        QWidget restored;
        restored.setWindowTitle("Tender Screen");
        restored.resize(100, 100);
        Module1::RestoreWindowSize(&restored);
        QCOMPARE(restored.size(), saved.size());
        // The restored position equals the saved window's frame corner, so Left and Top hold the
        // outer frame position, not the client area's.
        QCOMPARE(restored.pos(), saved.frameGeometry().topLeft());
    }

    // A stored state of 1 must not reopen the window minimised; the test expects it to open
    // maximised instead.
    void storedMinimisedStateOpensMaximised()
    {
        SettingsStore::SaveSetting("WindowSize", "Minimised Window WinState", "1");
        QWidget w;
        w.setWindowTitle("Minimised Window");
        Module1::RestoreWindowSize(&w);
        QVERIFY(w.windowState() & Qt::WindowMaximized);
    }

    // A fixed size wins over the stored 9000 twip width and height, but Left and Top still apply,
    // a negative Top included.
    void fixedSizeWindowTakesOnlyThePlace()
    {
        SettingsStore::SaveSetting("WindowSize", "Fixed Window Width", "9000");
        SettingsStore::SaveSetting("WindowSize", "Fixed Window Height", "9000");
        SettingsStore::SaveSetting("WindowSize", "Fixed Window Left", "1500");
        SettingsStore::SaveSetting("WindowSize", "Fixed Window Top", "-750");
        QWidget w;
        w.setWindowTitle("Fixed Window");
        w.setFixedSize(200, 150);
        Module1::RestoreWindowSize(&w);
        QCOMPARE(w.size(), QSize(200, 150));
        // Pixels come from twips through the widget's own horizontal DPI, rounded to nearest; if
        // pixelsPerTwip were 1/15, Left 1500 would give 100 and Top -750 would give -50.
        const double pixelsPerTwip = w.logicalDpiX() / double(Twips::PerInch);
        QCOMPARE(w.pos(), QPoint(qRound(1500 * pixelsPerTwip), qRound(-750 * pixelsPerTwip)));
    }

    // A stored value that cannot be read or that no window can take leaves that property as
    // designed; every other stored value is still restored.
    void unreadableStoredValueIsSkipped_data()
    {
        // Each row names one key and a bad value for it: a word, numbers beyond the double range
        // in E or D exponent form, or numbers no screen coordinate can reach.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("word as width") << "Width" << "abc";
        QTest::newRow("width beyond any number") << "Width" << "1E999";
        QTest::newRow("width beyond any screen") << "Width" << "99999999999999";
        QTest::newRow("height beyond any number") << "Height" << "1D400";
        QTest::newRow("left beyond any number") << "Left" << "-1E999";
        QTest::newRow("top beyond any screen") << "Top" << "1E300";
        QTest::newRow("state beyond any number") << "WinState" << "9E999";
    }

    void unreadableStoredValueIsSkipped()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        const QString title = "Unreadable Window";
        // Every row rewrites all five keys under the shared title, replacing only the key under
        // test, so values left by earlier rows never leak into a later one.
        const QMap<QString, QString> values{
            {"Width", "6000"}, {"Height", "4500"}, {"Left", "1500"}, {"Top", "750"}, {"WinState", "2"}};
        for (auto value = values.begin(); value != values.end(); ++value)
            SettingsStore::SaveSetting("WindowSize", title + " " + value.key(), value.key() == key ? stored : *value);
        QWidget w;
        w.setWindowTitle(title);
        w.setGeometry(100, 120, 300, 200);
        const double pixelsPerTwip = w.logicalDpiX() / double(Twips::PerInch);
        // The expected pixel value is the designed value for the key under test, else the stored
        // twips converted; for example, Width 6000 gives qRound(6000 * pixelsPerTwip).
        const auto restored = [&](const char *name, int designed) {
            return key == QLatin1String(name) ? designed : qRound(values[QLatin1String(name)].toInt() * pixelsPerTwip);
        };

        Module1::RestoreWindowSize(&w);

        QCOMPARE(w.size(), QSize(restored("Width", 300), restored("Height", 200)));
        QCOMPARE(w.pos(), QPoint(restored("Left", 100), restored("Top", 120)));
        // A stored WinState of 2 maximises the window, so the window stays normal only in the row
        // where the state value itself is unreadable.
        QCOMPARE(bool(w.windowState() & Qt::WindowMaximized), key != QLatin1String("WinState"));
    }

    // Saving while minimised leaves the earlier stored state 2 in place instead of recording the
    // minimised state, yet the width is still written.
    void savingAMinimisedWindowKeepsTheStoredState()
    {
        SettingsStore::SaveSetting("WindowSize", "Small Window WinState", "2");
        QWidget w;
        w.setWindowTitle("Small Window");
        w.show();
        w.setWindowState(Qt::WindowMinimized);
        Module1::SaveWindowSize(&w);
        QCOMPARE(SettingsStore::GetSetting("WindowSize", "Small Window WinState"), QString("2"));
        QVERIFY(!SettingsStore::GetSetting("WindowSize", "Small Window Width").isEmpty());
    }
};

CASHIER_TEST_MAIN(UtilitiesTest)
#include "tst_utilities.moc"
