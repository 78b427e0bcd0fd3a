/*
 * Compares, row by row, the item reference that ItemReference makes from an OR number with the one
 * billing.fnCash_ItemReference returns on the server. The rows show each upper-case "OR" becoming
 * "AS", with case and spacing kept.
 */
#include "TestMain.h"

#include "core/ItemReference.h"

// The program posts a package's items under the item reference it makes, and the reversals find
// them under the one the database makes: the two must agree for every OR number.
class ItemReferenceTest : public QObject
{
    Q_OBJECT

private:
    // One owner connection, opened in initTestCase, serves every row.
    Database::Connection m_owner;

private slots:
    void initTestCase()
    {
        m_owner = TestDatabase::openAsOwner();
    }

    void programAndDatabaseMakeTheSameReference_data()
    {
        QTest::addColumn<QString>("orNumber");
        QTest::addColumn<QString>("reference");
        QTest::newRow("receipt") << "OR0001234M" << "AS0001234M";
        QTest::newRow("short number") << "OR57M" << "AS57M";
        QTest::newRow("every OR replaced") << "OR0OR1OR" << "AS0AS1AS";
        // Read left to right, the first "O" has no "R" after it, and the "OR"s at positions 1 and
        // 3 each become "AS".
        QTest::newRow("overlapping letters") << "OOROR" << "OASAS";
        QTest::newRow("small letters kept") << "or0001234m" << "or0001234m";
        QTest::newRow("mixed case kept") << "Or0001234M" << "Or0001234M";
        QTest::newRow("already a reference") << "AS0001234M" << "AS0001234M";
        QTest::newRow("miscellaneous reference") << "OR000000" << "AS000000";
        QTest::newRow("apostrophe") << "OR'12" << "AS'12";
        QTest::newRow("blanks kept") << " OR 12 " << " AS 12 ";
        // An "O" and "R" split by a blank are not a match.
        QTest::newRow("letters apart") << "O R12" << "O R12";
        QTest::newRow("empty") << "" << "";
    }

    // Each row is checked against both sides, so a change to either the program or the server
    // function alone fails it.
    void programAndDatabaseMakeTheSameReference()
    {
        QFETCH(QString, orNumber);
        QFETCH(QString, reference);
        QCOMPARE(ItemReference(orNumber), reference);
        const QString fromServer =
            m_owner.execute(QStringLiteral("SELECT billing.fnCash_ItemReference(?) AS ref"), {orNumber})
                .text(QStringLiteral("ref"));
        QCOMPARE(fromServer, reference);
    }
};

CASHIER_TEST_MAIN(ItemReferenceTest)
#include "tst_itemreference.moc"
