/*
 * Base of the pick-list windows. It stores the caption, query and criteria the caller sets, and
 * resets the result in Show before the subclass fills itself through openList. It records the
 * chosen code in choose before closing, so Valid and ResultCode are ready when Show returns.
 */
#include "records/SearchDialog.h"

#include "platform/ModalDialog.h"
#include "shell/Module1.h"

SearchDialog::SearchDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
}

void SearchDialog::setSearchCaption(const QString &caption)
{
    m_searchCaption = caption;
}

void SearchDialog::setQuery(const DatabaseCommand &query)
{
    m_query = query;
}

void SearchDialog::setCriteria(const QString &criteria)
{
    m_criteria = criteria;
}

bool SearchDialog::Valid() const
{
    return m_valid;
}

QString SearchDialog::ResultCode() const
{
    return m_resultCode;
}

void SearchDialog::Show()
{
    // Reset before openList, so a listing that raises leaves Valid false.
    m_valid = false;
    m_resultCode.clear();
    openList();
    ModalDialog::Exec(*this);
}

const QString &SearchDialog::searchCaption() const
{
    return m_searchCaption;
}

const QString &SearchDialog::criteria() const
{
    return m_criteria;
}

Database::Recordset SearchDialog::runQuery() const
{
    // Works on a copy, so m_query keeps its marker for the next showing. For example, values
    // (marker, 5) with criteria "SMI" run as ("SMI", 5).
    QVariantList values = m_query.values();
    for (QVariant &value : values) {
        if (value.typeId() == QMetaType::QString && value.toString() == CriteriaMarker)
            value = m_criteria;
    }
    return DatabaseCommand(m_query.procedure(), values).run(Module1::gConnection);
}

void SearchDialog::choose(const QString &code)
{
    m_resultCode = code;
    // Set before accept, so the result is in place once the modal loop ends.
    m_valid = true;
    accept();
}
