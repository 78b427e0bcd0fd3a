#pragma once

#include "core/DatabaseCommand.h"

#include <QList>
#include <QString>
#include <functional>

// One tab of the user-settings editor: the financial program whose rights it edits and the check
// box that shows each of its rights. The same boxes are read from the rights row and written back
// by the save, so that what the editor shows is what it stores.
struct UserSettingsTab
{
    struct Right
    {
        int box;
        QString column;
    };

    int index;              // in tabSettings
    QString name;           // the editor's FormType that selects it
    QString formTypeCode;   // the program's key in the rights table
    QString searchDept;     // whose employees the search finds
    int checkAllBox;
    QList<int> checkAllRange;
    QList<Right> rights;
    int okButton;
    QString savedMessage;

    // The tab that a FormType names, compared in capitals; nullptr for any other text.
    static const UserSettingsTab *find(const QString &formType);
    // The department a search uses when no tab is selected.
    static QString otherSearchDept();

    // The tab's boxes: Check All and one per right.
    QList<int> boxes() const;

    // The save of the employee's rights for this program: the ID, every right of the three
    // programs in the procedure's order (the boxes of this tab, 0 for the rights it does not
    // show), the program's key, two values that carry nothing, and the last three rights.
    DatabaseCommand saveCommand(const QString &employeeID, const std::function<bool(int box)> &checked) const;
};
