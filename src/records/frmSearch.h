#pragma once

#include "records/SearchGridDialog.h"

#include <memory>
#include <optional>

namespace Ui { class frmSearch; }

// The generic pick list: the name in column 1, the code in column 2. Typing in the search box
// lists again with what was typed.
class frmSearch : public SearchGridDialog
{
    Q_OBJECT
public:
    static frmSearch &Instance();
    ~frmSearch() override;

    // The record of a typed code from a code search (selectors "0", "1", "2"): the record of the
    // code itself when exactly one record is that code; otherwise, when the text matches any
    // record, the record of the one the user picks from this list under the caption. Nothing when
    // the text matches no record ("Item does not exists." is shown) or the user picks none.
    static std::optional<Database::Recordset> PickRecord(const QString &procedure, const QString &caption,
                                                         const QString &code);

private:
    friend class SearchDialog;
    frmSearch();

    std::unique_ptr<Ui::frmSearch> ui;
};
