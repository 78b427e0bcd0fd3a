#pragma once

#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>

class LookupListFilter;
class QStandardItemModel;
namespace Ui { class LookupList; }

// The pick list of the suite's look-ups: the entries of one list under the hospital's name, narrowed
// to those whose searched columns contain the text in txtSearch (literally, without regard to case)
// as it is typed. Enter or a double-click picks the selected entry, Esc or Cancel picks none; with
// no entry shown there is nothing to pick.
class LookupList : public QDialog
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString caption;
        bool searched = false;
    };

    // One list of a look-up: a procedure that takes its leading values and then a code, and returns
    // every entry for the code "" and the entry of that code (without regard to case) otherwise.
    struct Listing
    {
        QString procedure;
        QString title;
        QList<Column> columns;
    };

    // The entry the cashier means by the typed code, as its texts, one per column: the entry whose
    // code it is, without showing the list; otherwise the one picked from the list shown modally
    // over the active window, the typed text as its first filter (selected, so that typing replaces
    // it). Empty when none was picked.
    static QStringList find(const Database::Connection &connection, const Listing &listing,
                            const QVariantList &leadingValues, const QString &code, const QString &hospital);

    ~LookupList() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LookupList(const QString &hospital, const QString &title, const QList<Column> &columns, QWidget *parent);

    void setEntries(Database::Recordset entries);
    void setCriteria(const QString &criteria);
    QStringList picked() const;
    void txtSearch_Change();
    void grdList_DblClick();
    void selectionChanged();

    std::unique_ptr<Ui::LookupList> ui;
    QList<Column> m_columns;
    QStandardItemModel *m_entries;
    LookupListFilter *m_shown;
};
