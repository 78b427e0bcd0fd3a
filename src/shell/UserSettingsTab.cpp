/*
 * Describes the three tabs of the user-settings editor (cashier, billing and DOLV), each with its
 * check boxes and the rights columns they stand for, and builds the one save call they share. The
 * save lists every right of every program in a fixed order, so each tab sends its own boxes and
 * zero for rights it does not hold. The tabs live in a static list for the program's run, so
 * pointers from find stay valid.
 */
#include "shell/UserSettingsTab.h"

namespace {

// Both ends are included: boxRange(10, 25) gives the sixteen boxes 10 to 25, and a last below
// first gives an empty list.
QList<int> boxRange(int first, int last)
{
    QList<int> range;
    for (int box = first; box <= last; ++box)
        range.append(box);
    return range;
}

const QList<UserSettingsTab> &tabs()
{
    // Fields in declaration order: index, name, formTypeCode, searchDept, checkAllBox,
    // checkAllRange, rights, okButton, savedMessage. Box 44 is a cashier right that checkAllRange
    // leaves out.
    static const QList<UserSettingsTab> all = {
        {0, QStringLiteral("CASHIER"), QStringLiteral("1"), QStringLiteral("47"), 8,
         boxRange(0, 7) + QList<int>{42, 43},
         {{0, QStringLiteral("ORCancellation")}, {1, QStringLiteral("ClearanceSlip")},
          {2, QStringLiteral("Refund")}, {3, QStringLiteral("BuildFile")},
          {4, QStringLiteral("ComputerizedOR")}, {5, QStringLiteral("ManualOR")},
          {6, QStringLiteral("TemporaryOR")}, {7, QStringLiteral("Reports")},
          {42, QStringLiteral("CreditMemo")}, {43, QStringLiteral("DoctorRefund")},
          {44, QStringLiteral("EditCollectionDate")}},
         2, QStringLiteral("Cashier Settings has been successfully saved.")},
        {1, QStringLiteral("BILLING"), QStringLiteral("2"), QStringLiteral("2"), 9, boxRange(10, 25),
         {{10, QStringLiteral("Verify")}, {11, QStringLiteral("BuildFile")},
          {12, QStringLiteral("Reports")}, {13, QStringLiteral("Discharge")},
          {14, QStringLiteral("Consolidate")}, {15, QStringLiteral("PartitionAccount")},
          {16, QStringLiteral("UpdateAccount")}, {17, QStringLiteral("SOA")},
          {18, QStringLiteral("ClearanceSlip")}, {19, QStringLiteral("ClearanceOverride")},
          {20, QStringLiteral("Wenk")}, {21, QStringLiteral("RevokeWnek")},
          {22, QStringLiteral("PaymentRequest")}, {23, QStringLiteral("ComputeDiscount")},
          {24, QStringLiteral("UpdateBill")}, {25, QStringLiteral("AdjustBill")}},
         0, QStringLiteral("Billing Settings has been successfully saved.")},
        {2, QStringLiteral("DOLV"), QStringLiteral("3"), QStringLiteral("7"), 26, boxRange(27, 41),
         {{27, QStringLiteral("Reports")}, {28, QStringLiteral("MasterFile")},
          {29, QStringLiteral("PatientLedger")}, {30, QStringLiteral("Allocation")},
          {31, QStringLiteral("Blocklist")}, {32, QStringLiteral("UpdateBill")},
          {33, QStringLiteral("AdjustBill")}, {34, QStringLiteral("CIFile")},
          {35, QStringLiteral("ManualAR")}, {36, QStringLiteral("UpdateAccount")},
          {37, QStringLiteral("PartitionAccount")}, {38, QStringLiteral("RecomputeBill")},
          {39, QStringLiteral("SOA")}, {40, QStringLiteral("BuildFile")}, {41, QStringLiteral("Verify")}},
         4, QStringLiteral("DOLV Settings has been successfully saved.")},
    };
    return all;
}

// The rights in the save procedure's order: values 2 to 29, then, after the program's key and
// two empty values, 33 to 35.
const QStringList &rightsBeforeFormType()
{
    // Names must match the rights columns exactly, since saveCommand matches them against each
    // tab's right.column; a name the saved tab lacks is sent as 0.
    static const QStringList columns = {
        QStringLiteral("Verify"), QStringLiteral("Reports"), QStringLiteral("BuildFile"),
        QStringLiteral("Discharge"), QStringLiteral("Consolidate"), QStringLiteral("PartitionAccount"),
        QStringLiteral("UpdateAccount"), QStringLiteral("SOA"), QStringLiteral("UpdateBill"),
        QStringLiteral("AdjustBill"), QStringLiteral("ClearanceSlip"), QStringLiteral("ClearanceOverride"),
        QStringLiteral("Wenk"), QStringLiteral("RevokeWnek"), QStringLiteral("PaymentRequest"),
        QStringLiteral("ComputeDiscount"), QStringLiteral("ORCancellation"), QStringLiteral("Refund"),
        QStringLiteral("ComputerizedOR"), QStringLiteral("ManualOR"), QStringLiteral("TemporaryOR"),
        QStringLiteral("MasterFile"), QStringLiteral("PatientLedger"), QStringLiteral("Allocation"),
        QStringLiteral("Blocklist"), QStringLiteral("ManualAR"), QStringLiteral("CIFile"),
        QStringLiteral("RecomputeBill")};
    return columns;
}

const QStringList &rightsAfterFormType()
{
    static const QStringList columns = {QStringLiteral("CreditMemo"), QStringLiteral("DoctorRefund"),
                                        QStringLiteral("EditCollectionDate")};
    return columns;
}

} // namespace

// A FormType in any case matches, e.g. "billing" finds tab 1.
const UserSettingsTab *UserSettingsTab::find(const QString &formType)
{
    const QString name = formType.toUpper();
    for (const UserSettingsTab &tab : tabs())
        if (tab.name == name)
            return &tab;
    return nullptr;
}

QString UserSettingsTab::otherSearchDept()
{
    return QStringLiteral("7");
}

QList<int> UserSettingsTab::boxes() const
{
    // Check All comes first, then the rights in the tab's order; for the cashier tab that gives 8,
    // then 0 to 7, 42, 43, 44.
    QList<int> all{checkAllBox};
    for (const Right &right : rights)
        all.append(right.box);
    return all;
}

DatabaseCommand UserSettingsTab::saveCommand(const QString &employeeID,
                                             const std::function<bool(int box)> &checked) const
{
    // A column is 1 only when this tab has a right of that name and its box is checked; on the
    // billing tab, for example, "Refund" is always 0.
    const auto value = [&](const QString &column) {
        for (const Right &right : rights)
            if (right.column == column)
                return checked(right.box) ? 1 : 0;
        return 0;
    };
    QVariantList values{employeeID};
    for (const QString &column : rightsBeforeFormType())
        values.append(value(column));
    // With the ID first and 28 rights, the key lands at value 30 and the zeros at 31 and 32, so
    // the last three rights fall on 33 to 35.
    values << formTypeCode << 0 << 0;
    for (const QString &column : rightsAfterFormType())
        values.append(value(column));
    return DatabaseCommand(QStringLiteral("BILLING..spBilling_SaveUserSettingsCash"), values);
}
