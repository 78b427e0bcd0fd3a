#include "TestMain.h"
#include "EntryWindowDriver.h"

#include "entry/DataEntryColumns.h"
#include "entry/frmDataEntry.h"
#include "platform/FlexGrid.h"
#include "platform/FormEvents.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace DataEntryColumns;
using namespace Module1;

namespace {

// Compared verbatim with the window's prompts, so any change to a message's wording must be made
// here too.
const QString InvalidPercent = QStringLiteral("Invalid entry.");
const QString PercentOver100 = QStringLiteral("Discount must not be greater than 100 percent.");
const QString InvalidDiscount = QStringLiteral("Invalid entry for discount. Please check your entry.");
const QString OverLine = QStringLiteral("Discount must not be greater than the item amount.");
// The embedded newline is part of the expected text.
const QString OverTotal = QStringLiteral("Discount must not be greater than the total amount. \nPlease check your entry.");

// Returns the first entry after index 0 whose text begins with the code and a dash, so "MC"
// matches "MC-..." but not "MCX-...".
int entryOf(const QComboBox *list, const QString &code)
{
    // Index 0 is skipped because it is the empty entry that choose selects for an empty code.
    for (int index = 1; index < list->count(); ++index) {
        if (list->itemText(index).startsWith(code + QLatin1Char('-')))
            return index;
    }
    // An unknown code falls back to the empty entry without failing here; the mismatch only shows
    // in the later comparisons.
    return 0;
}

} // namespace

// The private driver base supplies window, messages, the grid and control lookups,
// retypeAndTabOut, chooseType, startSession, start and close used unqualified below.
class DiscountsTest : public QObject, private EntryWindowDriver
{
    Q_OBJECT

    // Entries chosen in turn by their codes, "" for the empty entry.
    void choose(const QString &name, const QString &codes)
    {
        // "PW,CF" selects PW and then CF, each through FormEvents::setListIndex, so every step
        // fires the list's change handling in order.
        for (const QString &code : codes.split(QLatin1Char(',')))
            FormEvents::setListIndex(list(name), code.isEmpty() ? 0 : entryOf(list(name), code));
    }

    // Line 1 of the receipt: typed by hand with an amount when there are no items, else a loaded
    // slip of items "DEPT gross [sc=discount] [vat=amount] [loc] [proc] [exempt=False|True]".
    void setUpLine(const QString &itemList, const QString &amount)
    {
        FlexGrid *grid = lines();
        // The reference ties the line to its items, whose ItemColLine is set to the same "S-1".
        grid->setTextMatrix(1, ColReference, "S-1");
        // The discount starts at zero so the first ComputeTotals works from an undiscounted line.
        grid->setTextMatrix(1, ColDiscAmount, "0.00");
        if (itemList.isEmpty()) {
            // The amount is stored exactly as given, grouped ("1,000.00") or bare ("2000").
            grid->setTextMatrix(1, ColAmount, amount);
            // Totals must be computed before any list is chosen or field typed, or the window
            // would work from an empty total.
            window->ComputeTotals(1);
            return;
        }
        // The marks and zero VAT are set only for loaded slips; a typed line leaves them empty.
        grid->setTextMatrix(1, ColMark, "*");
        grid->setTextMatrix(1, ColVat, "0");
        const QStringList itemTexts = itemList.split(QLatin1Char(';'));
        FlexGrid *grid2 = items();
        // Row 0 is the header, so n items need n + 1 rows and fill rows 1 to n.
        grid2->setRows(itemTexts.size() + 1);
        double sum = 0;
        for (int row = 1; row <= itemTexts.size(); ++row) {
            // parts[0] is the department, parts[1] the gross, and any further words are optional
            // settings.
            const QStringList parts = itemTexts[row - 1].split(QLatin1Char(' '));
            grid2->setTextMatrix(row, ItemColMark, "*");
            grid2->setTextMatrix(row, ItemColDeptCode, parts[0]);
            grid2->setTextMatrix(row, ItemColGrossAmount, parts[1]);
            grid2->setTextMatrix(row, ItemColLine, "S-1");
            sum += parts[1].toDouble();
            for (const QString &part : parts.mid(2)) {
                // The text after '=', e.g. "28.125" for "sc=28.125"; for "loc" or "proc" it is
                // empty and unused.
                const QString value = part.section(QLatin1Char('='), 1);
                if (part.startsWith("sc="))
                    grid2->setTextMatrix(row, ItemColSeniorDiscount, value);
                else if (part.startsWith("vat="))
                    grid2->setTextMatrix(row, ItemColVat, value);
                else if (part == QLatin1String("loc"))
                    grid2->setTextMatrix(row, ItemColLocationID, "PHARMACY");
                else if (part == QLatin1String("proc"))
                    grid2->setTextMatrix(row, ItemColQFSProc, "Y");
                else if (part.startsWith("exempt=")) {
                    // The current and loaded flags and the loaded gross are all set, so a later
                    // type change has the original gross and flag to restore ("another type gives
                    // it back" expects 112.00|False).
                    grid2->setTextMatrix(row, ItemColVatExempt, value);
                    grid2->setTextMatrix(row, ItemColLoadedVatExempt, value);
                    grid2->setTextMatrix(row, ItemColLoadedGross, parts[1]);
                }
            }
        }
        // The line amount is the sum of the gross values with two decimals and no grouping, e.g.
        // 350 + 180 + 500 gives "1030.00".
        grid->setTextMatrix(1, ColAmount, QString::number(sum, 'f', 2));
        window->ComputeTotals(1);
    }

    // Joins one column of item rows 1 to Rows() - 1 with commas, e.g. "35.00,18.00,0.00".
    QString itemColumn(int col)
    {
        QStringList texts;
        for (int row = 1; row < items()->Rows(); ++row)
            texts << items()->TextMatrix(row, col);
        return texts.join(QLatin1Char(','));
    }

    // Empty when nothing was shown, which matches rows whose expected message is empty.
    QString firstMessage() { return messages->shown.isEmpty() ? QString() : messages->shown.first().prompt; }

private slots:
    // Runs once; if the session cannot start, no test runs.
    void initTestCase() { QVERIFY(startSession()); }
    // init and cleanup run around every data row too, so no row sees another's state.
    void init() { start(); }
    void cleanup() { close(); }

    // The money arithmetic of the discounts, one receipt line each. `classCode` and `typeCodes`
    // are chosen first (types in turn), then `input` is typed into `field` and the field left.
    // `shares` reads the items' discount shares, or their gross and VAT flag ("gross|flag").
    void theArithmeticHolds_data()
    {
        QTest::addColumn<QString>("itemList");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("classCode");
        QTest::addColumn<QString>("typeCodes");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("percentCell");
        QTest::addColumn<QString>("discountCell");
        QTest::addColumn<QString>("shares");
        // Compared as text, so grouping and decimals must match exactly ("2,000.00" versus "500").
        QTest::addColumn<QString>("total");

        const QString threeItems = "LB 350.00;LB 180.00;MD 500.00";
        // Only the two LB items lose 10 %: 35.00 + 18.00 = 53.00, leaving 1030.00 - 53.00 =
        // 977.00.
        QTest::newRow("doctor's fee gets nothing") << threeItems << "" << "" << "" << "txtPercent" << "10" << ""
                                                   << "10" << "53.00" << "35.00,18.00,0.00" << "977.00";
        // The percent is stored whole: 12.5 gives 12 and 120.00 off 1000, while 13.5 below gives
        // 14.
        QTest::newRow("12.5 % is 12 %") << "" << "1000" << "" << "" << "txtPercent" << "12.5" << "" << "12"
                                        << "120.00" << "" << "880.00";
        QTest::newRow("13.5 % is 14 %") << "" << "1000" << "" << "" << "txtPercent" << "13.5" << "" << "14"
                                        << "140.00" << "" << "860.00";
        QTest::newRow("100 % accepted") << "" << "250" << "" << "" << "txtPercent" << "100" << "" << "100"
                                        << "250.00" << "" << "0.00";
        // A percent over 100 empties the percent cell, whereas negative and non-numeric input
        // leave the typed text in it.
        QTest::newRow("101 % refused") << "" << "250" << "" << "" << "txtPercent" << "101" << PercentOver100 << ""
                                       << "0.00" << "" << "250.00";
        QTest::newRow("negative % refused") << "" << "250" << "" << "" << "txtPercent" << "-5" << InvalidPercent
                                            << "-5" << "0.00" << "" << "250.00";
        QTest::newRow("% not numeric") << "" << "250" << "" << "" << "txtPercent" << "1O" << InvalidPercent << "1O"
                                       << "0.00" << "" << "250.00";
        // Each 0.125 share is rounded to 0.12 before summing, giving 0.24 rather than 0.25, and a
        // total of 0.76.
        QTest::newRow("items rounded before the sum") << "LB 0.50;LB 0.50" << "" << "" << "" << "txtPercent" << "25"
                                                      << "" << "25" << "0.24" << "0.12,0.12" << "0.76";
        // Under CF the pharmacy base is 112.00 / 1.12 = 100.00, so 20 % is 20.00 and the total
        // 92.00; EM below takes 20 % of the full 112.00.
        QTest::newRow("pharmacy VAT off the base for CF") << "PH 112.00" << "" << "CF" << "" << "txtPercent" << "20"
                                                          << "" << "20" << "20.00" << "20.00" << "92.00";
        QTest::newRow("pharmacy gross for other codes") << "PH 112.00" << "" << "EM" << "" << "txtPercent" << "20"
                                                        << "" << "20" << "22.40" << "22.40" << "89.60";
        // The base is 100.00 less the item's VAT of 12, i.e. 88.00, and 10 % of it is 8.80.
        QTest::newRow("CF base less the item's VAT") << "LB 100.00 vat=12" << "" << "CF" << "" << "txtPercent"
                                                     << "10" << "" << "10" << "8.80" << "8.80" << "91.20";
        // The shares are the items' senior discounts rounded (28.125 to 28.12, 4.0179 to 4.02,
        // none for MD), not 50 % of the gross: 800.00 - 32.14 = 767.86.
        QTest::newRow("SC takes the senior discounts") << "PH 262.50 sc=28.125;PH 37.50 sc=4.0179;MD 500 sc=5"
                                                       << "" << "SC" << "" << "txtPercent" << "50" << "" << "50"
                                                       << "32.14" << "28.12,4.02,0.00" << "767.86";
        QTest::newRow("class on a typed line") << "" << "1,000.00" << "MC" << "" << "txtPercent" << "10" << ""
                                               << "10" << "100.00" << "" << "900.00";
        // The 350.00 procedure loses a quarter (87.50) and the other two non-MD items a tenth:
        // 87.50 + 10.00 + 8.00 = 105.50 off 1030.00.
        QTest::newRow("class rates by item kind") << "LB 350.00 proc;PH 100.00 loc proc;LB 80.00;MD 500.00" << ""
                                                  << "MC" << "" << "" << "" << "" << "" << "105.50"
                                                  << "87.50,10.00,8.00,0.00" << "924.50";
        QTest::newRow("class without rates") << "LB 350.00" << "" << "EM" << "" << "" << "" << ""
                                             << "" << "0.00" << "0.00" << "350.00";
        // Grouped input is accepted and reformatted: 2000 - 1234.50 leaves 765.50.
        QTest::newRow("amount typed") << "" << "2000" << "" << "" << "txtTotalDiscount" << "1,234.5" << "" << ""
                                      << "1,234.50" << "" << "765.50";
        QTest::newRow("amount emptied") << "" << "2000" << "" << "" << "txtTotalDiscount" << "" << "" << ""
                                        << "0.00" << "" << "2,000.00";
        QTest::newRow("amount negative") << "" << "2000" << "" << "" << "txtTotalDiscount" << "-1" << InvalidDiscount
                                         << "" << "0.00" << "" << "2,000.00";
        // The bound is inclusive to the centavo: 1,000.00 is accepted, while 1,000.01 is refused.
        QTest::newRow("amount above the line") << "" << "1,000.00" << "" << "" << "txtTotalDiscount" << "1500"
                                               << OverLine << "" << "0.00" << "" << "1,000.00";
        QTest::newRow("amount a centavo above the line") << "" << "1,000.00" << "" << "" << "txtTotalDiscount"
                                                         << "1,000.01" << OverLine << "" << "0.00" << ""
                                                         << "1,000.00";
        QTest::newRow("amount equal to the line") << "" << "1,000.00" << "" << "" << "txtTotalDiscount" << "1000"
                                                  << "" << "" << "1,000.00" << "" << "0.00";
        QTest::newRow("amount a centavo below the line") << "" << "1,000.00" << "" << "" << "txtTotalDiscount"
                                                         << "999.99" << "" << "" << "999.99" << "" << "0.01";
        // For a loaded slip the bound is the line amount, here 350.00 + 500.00 = 850.00.
        QTest::newRow("amount above a loaded slip") << "LB 350.00;MD 500.00" << "" << "" << "" << "txtTotalDiscount"
                                                    << "850.01" << OverLine << "" << "0.00" << "" << "850.00";
        // Misplaced grouping is refused, not read as 1234.
        QTest::newRow("amount not numeric") << "" << "2000" << "" << "" << "txtTotalDiscount" << "12,34"
                                            << InvalidDiscount << "" << "0.00" << "" << "2,000.00";

        // The overall fields leave the line's discount cell at 0.00 and change only the total,
        // shown without decimals when whole.
        QTest::newRow("overall amount = total") << "" << "333.33" << "" << "" << "txtDiscount" << "333.33" << ""
                                                << "" << "0.00" << "" << "0";
        QTest::newRow("overall amount a centavo over") << "" << "333.33" << "" << "" << "txtDiscount" << "333.34"
                                                       << OverTotal << "" << "0.00" << "" << "333.33";
        QTest::newRow("overall amount grouped") << "" << "2000" << "" << "" << "txtDiscount" << "1,500" << "" << ""
                                                << "0.00" << "" << "500";
        QTest::newRow("overall amount negative") << "" << "2000" << "" << "" << "txtDiscount" << "-5"
                                                 << InvalidDiscount << "" << "0.00" << "" << "2,000.00";
        // 15 % of 333.33 is 49.9995, taken down to 49.99, so the total is 283.34.
        QTest::newRow("overall 15 % truncated") << "" << "333.33" << "" << "EM" << "txtPercentDiscount" << "15" << ""
                                                << "" << "0.00" << "" << "283.34";
        QTest::newRow("overall 100 %") << "" << "333.33" << "" << "EM" << "txtPercentDiscount" << "100" << "" << ""
                                       << "0.00" << "" << "0";
        QTest::newRow("overall 100.5 % refused") << "" << "333.33" << "" << "EM" << "txtPercentDiscount" << "100.5"
                                                 << OverTotal << "" << "0.00" << "" << "333.33";
        QTest::newRow("overall negative % refused") << "" << "333.33" << "" << "EM" << "txtPercentDiscount" << "-1"
                                                    << InvalidDiscount << "" << "0.00" << "" << "333.33";
        // The typed line is not a loaded line, so CF takes nothing off it and the total stays 500.
        QTest::newRow("overall CF % of loaded lines only") << "" << "500" << "" << "CF" << "txtPercentDiscount"
                                                           << "10" << "" << "" << "0.00" << "" << "500";

        // PW takes the VAT out of the 112.00 gross (112 / 1.12 = 100.00) and marks the item
        // exempt.
        QTest::newRow("PW takes 112 to 100") << "PH 112.00 exempt=False" << "" << "" << "PW" << "" << "" << "" << ""
                                             << "0.00" << "100.00|True" << "100.00";
        // The item is already exempt after PW, so CF does not divide it again.
        QTest::newRow("CF after PW divides once") << "PH 112.00 exempt=False" << "" << "" << "PW,CF" << "" << ""
                                                  << "" << "" << "0.00" << "100.00|True" << "100.00";
        QTest::newRow("another type gives it back") << "PH 112.00 exempt=False" << "" << "" << "PW,EM" << "" << ""
                                                    << "" << "" << "0.00" << "112.00|False" << "112.00";
        // 100 / 1.12 = 89.2857, shown as 89.29.
        QTest::newRow("100 under CF") << "PH 100.00 exempt=False" << "" << "" << "CF" << "" << "" << "" << ""
                                      << "0.00" << "89.29|True" << "89.29";
        QTest::newRow("exempt item never divided") << "PH 100.00 exempt=True" << "" << "" << "CF" << "" << "" << ""
                                                   << "" << "0.00" << "100.00|True" << "100.00";
        // The CS and LB items keep their gross and empty flag, and the sum 50 + 100 + 30 = 180.00
        // is still totalled.
        QTest::newRow("charge-slip supply kept, still summed") << "CS 50.00;PH 112.00 exempt=False;LB 30.00" << ""
                                                               << "" << "CF" << "" << "" << "" << "" << "0.00"
                                                               << "50.00|,100.00|True,30.00|" << "180.00";
    }

    void theArithmeticHolds()
    {
        QFETCH(QString, itemList);
        QFETCH(QString, amount);
        QFETCH(QString, classCode);
        QFETCH(QString, typeCodes);
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(QString, message);
        QFETCH(QString, percentCell);
        QFETCH(QString, discountCell);
        QFETCH(QString, shares);
        QFETCH(QString, total);

        // The order matches the window's use: line first, then class, then types, then the field.
        setUpLine(itemList, amount);
        if (!classCode.isEmpty())
            choose("cboClass", classCode);
        if (!typeCodes.isEmpty())
            choose("cboDiscount", typeCodes);
        if (!field.isEmpty())
            retypeAndTabOut(field, input);

        QCOMPARE(firstMessage(), message);
        // Focus stays in the field exactly when the input was refused with a message.
        if (!field.isEmpty())
            QCOMPARE(focused() == edit(field), !message.isEmpty());
        // Only the line discount field is checked for keeping refused input as typed.
        if (field == QLatin1String("txtTotalDiscount") && !message.isEmpty())
            QCOMPARE(edit(field)->text(), input);
        if (!field.isEmpty())
            QCOMPARE(lines()->TextMatrix(1, ColPercent), percentCell);
        QCOMPARE(lines()->TextMatrix(1, ColDiscAmount), discountCell);
        if (!shares.isEmpty()) {
            // A '|' in the expectation selects the gross-and-flag comparison instead of the
            // discount shares.
            if (shares.contains(QLatin1Char('|'))) {
                QStringList grossAndFlag;
                for (int row = 1; row < items()->Rows(); ++row)
                    grossAndFlag << items()->TextMatrix(row, ItemColGrossAmount) + "|"
                                        + items()->TextMatrix(row, ItemColVatExempt);
                QCOMPARE(grossAndFlag.join(","), shares);
            } else {
                QCOMPARE(itemColumn(ItemColLineDiscount), shares);
            }
        }
        QCOMPARE(edit("txtTotalAmount")->text(), total);
    }

    // Leaving the overall percentage again, unchanged or changed, starts from the total before
    // the overall discount.
    void theOverallPercentIsNotTakenTwice()
    {
        setUpLine("", "333.33");
        choose("cboDiscount", "EM");
        retypeAndTabOut("txtPercentDiscount", "15");
        // Retyping the same 15 % must still give 49.99; working from the discounted 283.34 would
        // give 42.50.
        retypeAndTabOut("txtPercentDiscount", "15");
        QCOMPARE(edit("txtDiscount")->text(), "49.99");
        QCOMPARE(edit("txtTotalAmount")->text(), "283.34");
        // Once a percent is given, the overall amount field is disabled.
        QVERIFY(!edit("txtDiscount")->isEnabled());
        retypeAndTabOut("txtPercentDiscount", "10");
        // The new 10 % is again taken from 333.33: 33.33 off, leaving 300.
        QCOMPARE(edit("txtDiscount")->text(), "33.33");
        QCOMPARE(edit("txtTotalAmount")->text(), "300");
        QVERIFY(messages->shown.isEmpty());
    }

    // A pharmacy assessment and a laboratory assessment for a senior: the VAT comes off the
    // pharmacy items, the 20 % follows, and another type and back recompute both.
    void aSeniorReceiptFollowsItsType()
    {
        // Two charge slips are entered, each confirmed with cmdNext; the empty slip number ends
        // entry, and focus then moves to the type list.
        chooseType('c');
        retypeAndTabOut("txtPatientName", "BAUTISTA, ROMEO");
        retypeAndTabOut("txtChargeSlip", "AS-26-0001");
        QTest::mouseClick(button("cmdNext"), Qt::LeftButton);
        retypeAndTabOut("txtChargeSlip", "AS-26-0002");
        QTest::mouseClick(button("cmdNext"), Qt::LeftButton);
        retypeAndTabOut("txtChargeSlip", "");
        QTRY_COMPARE(focused(), list("cboDiscount"));
        QCOMPARE(edit("txtTotalAmount")->text(), "950.00");

        choose("cboDiscount", "CF");
        QCOMPARE(itemColumn(ItemColGrossAmount).left(12), "234.38,33.48");
        QCOMPARE(lines()->TextMatrix(1, ColAmount), "267.86");
        QCOMPARE(lines()->TextMatrix(1, ColNet), "267.86");
        QCOMPARE(lines()->TextMatrix(2, ColAmount), "650.00");
        QCOMPARE(lines()->TextMatrix(3, ColNet), "");
        QCOMPARE(edit("txtTotalAmount")->text(), "917.86");
        retypeAndTabOut("txtPercentDiscount", "20");
        // 20 % of 917.86 is 183.572, giving 183.57 and a total of 734.29.
        QCOMPARE(edit("txtDiscount")->text(), "183.57");
        QCOMPARE(edit("txtTotalAmount")->text(), "734.29");
        QTRY_COMPARE(focused(), edit("txtCashAmount"));

        choose("cboDiscount", "EM");
        QCOMPARE(lines()->TextMatrix(1, ColAmount), "300.00");
        QCOMPARE(edit("txtDiscount")->text(), "190");
        QCOMPARE(edit("txtTotalAmount")->text(), "760");
        choose("cboDiscount", "CF");
        // Going back to CF recomputes both the VAT and the 20 %, giving the same 734.29.
        QCOMPARE(edit("txtTotalAmount")->text(), "734.29");
        QVERIFY(messages->shown.isEmpty());
    }

    // The VAT leaving a pharmacy line under the senior type takes its amount below the discount
    // typed for it: the discount follows the amount down, and the line's net stays at nothing.
    void aTypeChangeKeepsTheDiscountWithinItsLine()
    {
        setUpLine("PH 100.00 exempt=False", "");
        retypeAndTabOut("txtTotalDiscount", "100");
        QCOMPARE(lines()->TextMatrix(1, ColNet), "0.00");
        // CF brings the amount down to 89.29, below the typed 100 discount, so the discount is
        // lowered to match and the net stays 0.00.
        choose("cboDiscount", "CF");
        QCOMPARE(lines()->TextMatrix(1, ColAmount), "89.29");
        QCOMPARE(lines()->TextMatrix(1, ColDiscAmount), "89.29");
        QCOMPARE(lines()->TextMatrix(1, ColNet), "0.00");
        QCOMPARE(edit("txtTotalDiscount")->text(), "89.29");
        QCOMPARE(edit("txtTotalAmount")->text(), "0.00");
        QVERIFY(messages->shown.isEmpty());
    }

    // A social-service class on a three-item charge slip: procedures and the rest at their rates.
    void aClassDiscountsASlip()
    {
        chooseType('c');
        retypeAndTabOut("txtPatientName", "SANTOS, GLORIA");
        retypeAndTabOut("txtChargeSlip", "LB-26-00420");
        // The slip loads with three items totalling 680.00 before any class is chosen.
        QCOMPARE(edit("txtTotalAmount")->text(), "680.00");
        choose("cboClass", "MC");
        QCOMPARE(lines()->TextMatrix(1, ColDiscCode), "MC");
        QCOMPARE(lines()->TextMatrix(1, ColMSS), "MC-MSS CLASS C");
        // 87.50 + 45.00 + 15.00 = 147.50 off 680.00 leaves 532.50 on both the line and the total.
        QCOMPARE(itemColumn(ItemColLineDiscount), "87.50,45.00,15.00");
        QCOMPARE(edit("txtTotalDiscount")->text(), "147.50");
        QCOMPARE(lines()->TextMatrix(1, ColNet), "532.50");
        QCOMPARE(edit("txtTotalAmount")->text(), "532.50");
        QVERIFY(messages->shown.isEmpty());
    }
};

CASHIER_TEST_MAIN(DiscountsTest)
#include "tst_discounts.moc"
