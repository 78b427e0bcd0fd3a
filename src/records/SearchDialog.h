#pragma once

#include "core/DatabaseCommand.h"
#include "platform/Recordset.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QString>

// The protocol of the pick-list windows. The caller sets SearchCaption, Criteria and Query (a
// stored procedure and its values in order, a value that is exactly CriteriaMarker standing where
// the criteria go), calls Show, which returns when the window has closed, and reads Valid and,
// only when it is true, ResultCode. Each showing starts from Valid false and ResultCode empty;
// the three inputs keep their values from one showing to the next.
//
// Each window exists once for the program's run (its Instance()), so every caller uses the same
// object; it has no parent and is modal over the whole program.
class SearchDialog : public QDialog
{
    Q_OBJECT
public:
    static inline const QString CriteriaMarker = QStringLiteral("##");

    void setSearchCaption(const QString &caption);
    void setQuery(const DatabaseCommand &query);
    void setCriteria(const QString &criteria);

    bool Valid() const;
    QString ResultCode() const;

    // Lists the rows of Query on gConnection and shows the window modally. A failure of that
    // first listing reaches the caller, and the window is not shown.
    void Show();

protected:
    explicit SearchDialog(QWidget *parent = nullptr);

    const QString &searchCaption() const;
    const QString &criteria() const;

    // The rows of Query with the criteria in place of every marker, each value bound.
    Database::Recordset runQuery() const;

    // Closes the window with the row whose code it is chosen.
    void choose(const QString &code);

    // The window's own opening, after Valid and ResultCode were reset: fill the labels and the list.
    virtual void openList() = 0;

    // The one window of a class: created on first use, kept while the program runs.
    template<typename Window>
    static Window &instanceOf();

private:
    QString m_searchCaption;
    DatabaseCommand m_query;
    QString m_criteria;
    bool m_valid = false;
    QString m_resultCode;
};

template<typename Window>
Window &SearchDialog::instanceOf()
{
    static QPointer<Window> window;
    if (!window) {
        window = new Window;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    return *window;
}
