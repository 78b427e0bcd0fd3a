/*
 * Fills the billing and inventory tables with a receipt history of any size, computed in SQL on
 * the server. A temporary function gives each document's items, and two temporary tables hold the
 * receipts and their charge slips and assessments. A list of INSERT … SELECT statements then
 * derives every posted row from those temporaries. Every value is arithmetic on the receipt index
 * n, so the same count yields the same rows. fill must run its steps in the order written, since
 * each reads what the previous one created.
 */
#include "HistoryFill.h"

#include "platform/Recordset.h"

namespace HistoryFill {

namespace {

// Receipt n of the history: from one of twelve former collectors (suffixes C to N, which no
// collector of the demo uses), 3.5 minutes after receipt n - 1 from January 2019 on (a million
// reach August 2025), for one of 20,000 payors: six in ten walk-ins, the others in- or
// out-patients, under 2,000 names.
const QString Receipts = QStringLiteral(R"(
    INSERT INTO history_receipt
    SELECT n, 'OR' || lpad((n / 12 + 1)::text, 7, '0') || chr(67 + n % 12),
           '01' || lpad((3 + n % 12)::text, 2, '0'),
           timestamp '2019-01-02 07:00' + (n - 1) * interval '210 seconds',
           CASE WHEN p % 10 < 6 THEN 'CASH'
                WHEN p % 10 < 8 THEN lpad((300000 + p)::text, 6, '0')
                ELSE 'T' || lpad(p::text, 5, '0') END,
           CASE WHEN p % 10 IN (6, 7) THEN 'H-' || lpad(p::text, 6, '0') END,
           (ARRAY['SANTOS', 'REYES', 'CRUZ', 'BAUTISTA', 'OCAMPO', 'GARCIA', 'MENDOZA', 'TORRES', 'TOMAS',
                  'ANDRADA', 'CASTILLO', 'FLORES', 'VILLANUEVA', 'RAMOS', 'CASTRO', 'RIVERA', 'AQUINO',
                  'NAVARRO', 'SALAZAR', 'MERCADO', 'DELA CRUZ', 'DEL ROSARIO', 'GONZALES', 'LOPEZ',
                  'HERNANDEZ', 'PEREZ', 'DIZON', 'PASCUAL', 'FERNANDEZ', 'TAN', 'LIM', 'SY', 'GO', 'CHUA', 'ONG',
                  'MAGSAYSAY', 'AGUILAR', 'SORIANO', 'DOMINGO', 'LEGASPI', 'MANALO', 'VALDEZ', 'IGNACIO',
                  'SANTIAGO', 'JAVIER', 'MORALES', 'ROXAS', 'ESTRADA', 'LACSON', 'QUIZON'])[1 + p % 50]
           || ', ' ||
           (ARRAY['JOSE', 'MARIA', 'JUAN', 'ANA', 'PEDRO', 'ROSA', 'ANTONIO', 'CARMEN', 'MANUEL', 'TERESA',
                  'RICARDO', 'GLORIA', 'EDUARDO', 'LIGAYA', 'ROMEO', 'CORAZON', 'DANILO', 'MARICEL', 'PAOLO',
                  'JOCELYN', 'ARNEL', 'LUZVIMINDA', 'ERNESTO', 'ROBERTO', 'MARK', 'JENNIFER', 'RAMON', 'ELENA',
                  'FERDINAND', 'NORMA', 'ALBERTO', 'CRISTINA', 'VICENTE', 'MYRNA', 'RODOLFO', 'EVELYN',
                  'LEONARDO', 'REMEDIOS', 'SERGIO', 'AURORA'])[1 + p / 50 % 40]
    FROM generate_series(1, ?::int) AS n, LATERAL (SELECT (n::bigint * 7919 % 20000)::int AS p) AS payor)");

// Seven receipts in ten pay a charge slip and six in ten an assessment (three in ten both), of one
// to six items, from the cost centres in the shares of the picks below; about one laboratory
// assessment in thirty is a package, paid at 85 % of its items.
const QString Documents = QStringLiteral(R"(
    INSERT INTO history_document
    SELECT r.*, d.Kind,
           CASE d.Kind WHEN 'S' THEN c.Dept ELSE 'AS' END || '-' || to_char(r.TransDate, 'YY') || '-'
               || lpad(r.n::text, 7, '0'),
           c.Dept, c.AccountCode, c.Name, d.Items, package.Code, t.Total,
           CASE WHEN package.Code IS NULL THEN t.Total ELSE round(t.Total * 0.85, 2) END
    FROM history_receipt r
    CROSS JOIN LATERAL (VALUES ('S', r.n / 20 % 10, 1 + r.n * 13 % 6, r.n % 20 < 14),
                               ('A', r.n / 7 % 10, 1 + (r.n * 13 + 5) % 6, r.n % 20 >= 8))
        AS d (Kind, Pick, Items, Issued)
    JOIN (VALUES (0, 'LB', '4101', 'LABORATORY'), (1, 'LB', '4101', 'LABORATORY'), (2, 'LB', '4101', 'LABORATORY'),
                 (3, 'XR', '4102', 'RADIOLOGY'), (4, 'XR', '4102', 'RADIOLOGY'), (5, 'PH', '4103', 'PHARMACY'),
                 (6, 'PH', '4103', 'PHARMACY'), (7, 'PH', '4103', 'PHARMACY'), (8, 'ER', '4106', 'EMERGENCY ROOM'),
                 (9, 'US', '4105', 'ULTRASOUND'))
        AS c (Pick, Dept, AccountCode, Name) ON c.Pick = d.Pick
    CROSS JOIN LATERAL (SELECT CASE WHEN d.Kind = 'A' AND c.Dept = 'LB' AND r.n % 50 = 9 THEN 'PKG-EXEC' END AS Code)
        AS package
    CROSS JOIN LATERAL (SELECT sum(i.Amount) AS Total FROM pg_temp.history_items(r.n, c.Dept, d.Items) AS i) AS t
    WHERE d.Issued)");

// The statements after the three above, each reading the receipts or their documents.
const QStringList Postings = {
    QStringLiteral(R"(
    INSERT INTO billing.tbCashORMaster
        (RefNum, TransDate, CutOffDate, Amount, SavedAmount, CashAmount, CheckNum, CheckDate, Bank, CheckAmount, CardAmount,
         PMO, PMOAmount, UserID, IDNum, HospNum, PaymentFrom, PaymentType, PrintType, PaymentFor, Shift,
         PrincipalOR, Batch, EmployeeCode, Particulars, SourceID, CardName, CardApproval, CardDate, SeniorID,
         Remarks, CardHolder)
    SELECT r.RefNum, r.TransDate, r.TransDate::date, d.Amount, d.Amount,
           CASE WHEN tender.Kind = 'CASH' THEN d.Amount ELSE 0 END,
           CASE WHEN tender.Kind = 'CHECK' THEN 'CHK-' || lpad(r.n::text, 7, '0') ELSE '' END, r.TransDate::date,
           CASE WHEN tender.Kind = 'CHECK' THEN 'METROPOLITAN BANK' ELSE '' END,
           CASE WHEN tender.Kind = 'CHECK' THEN d.Amount ELSE 0 END,
           CASE WHEN tender.Kind = 'CARD' THEN d.Amount ELSE 0 END,
           '', 0, r.UserID, r.IDNum, coalesce(r.HospNum, ''), r.PayorName, r.PatientType, 'C', d.PaymentFor,
           (1 + extract(hour FROM r.TransDate)::int / 8)::text, r.PrincipalOR, (1 + r.n / 600 % 3)::text,
           r.UserID, d.PaymentFor, d.SourceID,
           CASE WHEN tender.Kind = 'CARD' THEN 'VISA' ELSE '' END,
           CASE WHEN tender.Kind = 'CARD' THEN lpad((r.n % 999983)::text, 6, '0') ELSE '' END,
           r.TransDate::date, '', '', ''
    FROM history_receipt r
    JOIN (SELECT n, sum(Paid) AS Amount, string_agg(DeptName, ', ' ORDER BY Kind DESC) AS PaymentFor,
                 min(Dept) AS SourceID
          FROM history_document GROUP BY n) AS d ON d.n = r.n
    CROSS JOIN LATERAL (SELECT CASE r.n / 3 % 20 WHEN 3 THEN 'CARD' WHEN 7 THEN 'CHECK' ELSE 'CASH' END AS Kind)
        AS tender)"),
    QStringLiteral(R"(
    INSERT INTO billing.tbCashChargeSlip
        (SlipNum, SlipDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode, RequestDocID)
    SELECT Number, TransDate - interval '25 minutes', IDNum, HospNum, PayorName, Dept,
           DeptName || CASE WHEN IDNum = 'CASH' THEN ' - WALK-IN' WHEN HospNum IS NULL THEN ' - OUT-PATIENT'
                            ELSE ' - WARD' END,
           AccountCode, CASE WHEN n % 3 = 0 THEN 'D00' || (1 + n % 8) END
    FROM history_document WHERE Kind = 'S')"),
    QStringLiteral(R"(
    INSERT INTO billing.tbCashChargeSlipItem
        (SlipNum, RevenueID, ItemID, Quantity, Amount, SeniorRate, LocationID, Communication, Paid, ORNumber)
    SELECT d.Number, d.Dept, i.ItemID, i.Quantity, i.Amount, CASE WHEN d.n % 7 = 0 THEN 0.2 ELSE 0 END,
           CASE WHEN d.Dept = 'PH' THEN 'PHARMACY' END, false, true, d.RefNum
    FROM history_document d, pg_temp.history_items(d.n, d.Dept, d.Items) AS i
    WHERE d.Kind = 'S')"),
    QStringLiteral(R"(
    INSERT INTO billing.tbCashAssessment
        (AssessNum, AssessDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode, RequestDocID,
         AssessUserID, CreditTrans, PackageCode, PackageAmount, ExpiryDate)
    SELECT Number, TransDate - interval '40 minutes', IDNum, HospNum, PayorName, Dept,
           CASE WHEN PackageCode IS NULL THEN DeptName || ' - ASSESSMENT' ELSE 'EXECUTIVE CHECK-UP PACKAGE' END,
           AccountCode, 'D00' || (1 + n % 8), '03' || lpad((1 + n % 3)::text, 2, '0'), 'N', PackageCode,
           CASE WHEN PackageCode IS NOT NULL THEN Paid END, TransDate::date + 7
    FROM history_document WHERE Kind = 'A')"),
    QStringLiteral(R"(
    INSERT INTO billing.tbCashAssessmentItem
        (AssessNum, RevenueID, ItemID, Description, Quantity, Amount, SeniorRate, Vat, VatExempt, LocationID,
         Paid, ORNumber)
    SELECT d.Number, d.Dept, i.ItemID, d.DeptName || ' ITEM ' || right(i.ItemID, 4), i.Quantity, i.Amount,
           CASE WHEN d.n % 7 = 0 THEN 0.2 ELSE 0 END, 0, false, CASE WHEN d.Dept = 'PH' THEN 'PHARMACY' END,
           true, d.RefNum
    FROM history_document d, pg_temp.history_items(d.n, d.Dept, d.Items) AS i
    WHERE d.Kind = 'A')"),
    QStringLiteral(R"(
    INSERT INTO billing.tbCashORDetail
        (RefNum, ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount, NetAmount,
         AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, ItemGroup, FromCharge, IDNum,
         SourceID, TransType)
    SELECT RefNum, Number, Dept, '', Paid, '', 0, 0, Paid, AccountCode, PrincipalOR, UserID, DeptName, '', 'C', '',
           CASE WHEN Kind = 'S' THEN 'Y' ELSE '' END, IDNum, Dept, 'C'
    FROM history_document)"),
    // The payment of a charged slip's total, and one payment record per assessment item.
    QStringLiteral(R"(
    INSERT INTO billing.tbCashPaymentDiscount
        (PayorName, Amount, UserID, RecordType, AccountCode, CutOffDate, PayorID, Code, SubCode, PatientType,
         RefNum, SourceID, ChargeSlip, Quantity, NetAmount, TransType, IDNum, VatExempt)
    SELECT PayorName, Total, UserID, 'C', AccountCode, TransDate::date, IDNum, 'PY', '', PatientType, RefNum,
           Dept, Number, 0, 0, 'C', IDNum, false
    FROM history_document
    WHERE Kind = 'S' AND IDNum <> 'CASH'
    UNION ALL
    SELECT d.PayorName, i.Amount, d.UserID, 'D', '', d.TransDate::date, 'CASH', d.Dept, i.ItemID, d.PatientType,
           d.RefNum, '', d.Number, i.Quantity, i.Amount, 'C', d.IDNum, false
    FROM history_document d, pg_temp.history_items(d.n, d.Dept, d.Items) AS i
    WHERE d.Kind = 'A')"),
    QStringLiteral(R"(
    INSERT INTO inventory.tbInvStockCard
        (Department, PayorKind, PayorID, ItemID, TransDate, StockDepartment, RefNum, Quantity, Value09, Amount,
         UserID, Value12, DiscountCode, DrCr, Value15, LocationID, Value17, PatientClass, Value19, ChargeSlip,
         PatientType, Value22, Value23, Value24, Value25, Discounted, ItemDiscount, PackageCode)
    SELECT 'PH', '', 'CASH', i.ItemID, d.TransDate, 'PH', d.RefNum, i.Quantity, '0', i.Amount, d.UserID, '', '',
           'D', '', 'PHARMACY', '', 'OPD', '', d.Number, 'O', '0', '1', '', '0', false, 0, ''
    FROM history_document d, pg_temp.history_items(d.n, d.Dept, d.Items) AS i
    WHERE d.Dept = 'PH')"),
};

// Item j of document n: its code, a quantity for the pharmacy's medicines, and an amount of 50.00
// to 1,525.00 a unit.
const QString Items = QStringLiteral(R"(
    CREATE FUNCTION pg_temp.history_items(aN int, aDept varchar, aItems int)
    RETURNS TABLE (Line int, ItemID varchar, Quantity numeric, Amount numeric)
    LANGUAGE sql IMMUTABLE AS $$
        SELECT j, (aDept || '-' || lpad((100 + (aN * 31 + j * 17) % 400)::text, 4, '0'))::varchar, q,
               q * 25 * (2 + (aN * 37 + j * 53) % 60)
        FROM generate_series(1, aItems) AS j,
             LATERAL (SELECT CASE WHEN aDept = 'PH' THEN 1 + (aN + j) % 10 ELSE 1 END::numeric AS q) AS quantity
    $$)");

// PatientType is 'I' for an all-digit IDNum such as "300042" and 'O' for "CASH" or "T00042".
// PrincipalOR changes every 600 receipts, so receipt 1,250 gets "002" within its year.
// history_document copies the receipt columns with LIKE but without INCLUDING GENERATED or
// indexes. There the generated columns become plain ones that r.* fills, and n may repeat, once
// per kind.
const QString Tables = QStringLiteral(R"(
    CREATE TEMPORARY TABLE history_receipt (
        n            int PRIMARY KEY,
        RefNum       varchar NOT NULL,
        UserID       varchar NOT NULL,
        TransDate    timestamp NOT NULL,
        IDNum        varchar NOT NULL,
        HospNum      varchar,
        PayorName    varchar NOT NULL,
        PatientType  varchar GENERATED ALWAYS AS (CASE WHEN IDNum ~ '^[0-9]+$' THEN 'I' ELSE 'O' END) STORED,
        PrincipalOR  varchar GENERATED ALWAYS AS
                         ('PR-' || extract(year FROM TransDate) || '-' || lpad((n / 600 % 1000)::text, 3, '0')) STORED
    );
    CREATE TEMPORARY TABLE history_document (
        LIKE history_receipt,
        Kind         char(1) NOT NULL,
        Number       varchar NOT NULL,
        Dept         varchar NOT NULL,
        AccountCode  varchar NOT NULL,
        DeptName     varchar NOT NULL,
        Items        int NOT NULL,
        PackageCode  varchar,
        Total        numeric NOT NULL,
        Paid         numeric NOT NULL
    ))");

} // namespace

// The rows are consistent by construction: the reference checks of millions of rows, which would
// take longer than the writing, are left out (as a replica's own writes leave them out).
void fill(const Database::Connection &owner, int receipts)
{
    // With the replica role PostgreSQL fires no ordinary triggers on this connection, including
    // those that check foreign keys.
    owner.execute(QStringLiteral("SET session_replication_role = replica"));
    // Created first because the Documents and Postings statements call pg_temp.history_items.
    // Being in pg_temp, the function lives only as long as this session.
    owner.execute(Items);
    owner.execute(Tables);
    // Receipt n = 25 gets number OR0000003D, since 25 / 12 + 1 = 3 and chr(67 + 1) = 'D'. It is
    // saved by user 0104 and timed 24 × 210 seconds after receipt 1. A count of 0 inserts no
    // receipts, so every later insert writes nothing.
    owner.execute(Receipts, {receipts});
    // Autovacuum never analyzes temporary tables, so without this the planner of the next
    // statements would not know how many receipts there are.
    owner.execute(QStringLiteral("ANALYZE history_receipt"));
    // A receipt gets a charge slip when n % 20 < 14 and an assessment when n % 20 >= 8. n = 5 has
    // only a slip, n = 10 both, and n = 15 only an assessment. Every receipt thus has at least one
    // document, and the master's inner join drops none.
    owner.execute(Documents);
    owner.execute(QStringLiteral("ANALYZE history_document"));
    // Each statement reads only the temporary tables, so their order changes no values. In the
    // master, n / 3 % 20 = 3 pays by card and 7 by check, and the shift is 1 + hour / 8.
    for (const QString &statement : Postings)
        owner.execute(statement);
    // Drops the temporaries and resets the role in one call, so the connection fires triggers
    // again for whatever it runs next.
    owner.execute(QStringLiteral("DROP TABLE history_document, history_receipt; DROP FUNCTION pg_temp.history_items;"
                                 "RESET session_replication_role"));
}

// Reports the eight tables that fill writes to, in the order of its postings.
QList<QPair<QString, qint64>> rowCounts(const Database::Connection &connection)
{
    QList<QPair<QString, qint64>> counts;
    for (const char *table :
         {"billing.tbCashORMaster", "billing.tbCashChargeSlip", "billing.tbCashChargeSlipItem",
          "billing.tbCashAssessment", "billing.tbCashAssessmentItem", "billing.tbCashORDetail",
          "billing.tbCashPaymentDiscount", "inventory.tbInvStockCard"}) {
        const QString name = QLatin1String(table);
        // count(*) is a bigint in PostgreSQL, so the first column is read as a 64-bit integer.
        counts.append({name, connection.execute(QStringLiteral("SELECT count(*) FROM %1").arg(name))
                                 .value(0)
                                 .toLongLong()});
    }
    return counts;
}

} // namespace HistoryFill
