/*
 * Enables or disables the main frame's menu items and tool-bar buttons from one row of a user's
 * financial rights. A fixed table ties each rights column to the items it controls. The overload
 * without a frame applies the same rights to the current main frame.
 */
#include "shell/Module1.h"

#include "platform/Recordset.h"
#include "platform/VBValue.h"
#include "shell/MainFrame.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QAction>

namespace Module1 {

namespace {

struct RightsItem
{
    const char *column;
    QStringList menuItems;
    QStringList toolbarKeys;
};

// Which items each rights column enables.
const QList<RightsItem> &rightsItems()
{
    // A column may drive menu items, tool-bar buttons or both; the list is built once, on first
    // use.
    static const QList<RightsItem> items = {
        {"Reports", {QStringLiteral("mnuReports")}, {}},
        {"BuildFile", {QStringLiteral("mnuHeadCashier")}, {}},
        {"ORCancellation", {QStringLiteral("mnuCancel")}, {QStringLiteral("cancel")}},
        {"ComputerizedOR", {QStringLiteral("mnuDataEntry")}, {QStringLiteral("entry")}},
        {"ManualOR", {}, {QStringLiteral("inquiry")}},
        {"TemporaryOR", {}, {QStringLiteral("prin")}},
        {"Refund", {QStringLiteral("mnuItem")}, {}},
        {"ClearanceSlip", {}, {QStringLiteral("KEYCLEARANCESLIP")}},
    };
    return items;
}

} // namespace

void ApplyUserRights(const MainFrame &frame, const QString &userID, const QString &formType)
{
    Database::Recordset rights = gCurrentUser->SQLConnection().execute(
        QStringLiteral("SELECT * FROM BILLING..tbFinancialUserSettings WHERE UserID = ? AND FormType = ?"),
        {userID, formType});
    for (const RightsItem &item : rightsItems()) {
        // With no row for this user and form type, every listed item is disabled; otherwise each
        // column's value is read as a Boolean.
        const bool enabled = !rights.eof() && VB::CBool(rights.field(QLatin1String(item.column)));
        for (const QString &name : item.menuItems)
            frame.menuItem(name)->setEnabled(enabled);
        for (const QString &key : item.toolbarKeys)
            frame.toolbarButton(key)->setEnabled(enabled);
    }
}

void ApplyUserRights(const QString &userID, const QString &formType)
{
    ApplyUserRights(*MainFrame::current(), userID, formType);
}

} // namespace Module1
