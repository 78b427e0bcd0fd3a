#pragma once

#include "records/SearchDialog.h"

#include <QList>
#include <utility>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// The pick list on a grid (frmSearch, frmAssess, frmReceiptDetails): the rows of the query bound
// to the grid, the result's columns from column 1 on under their names, the code of the chosen
// row taken from the code column. Moving to another row shows that row's mirror column in the
// search box. In a searchable window each keystroke that changes the search box's text lists
// again with that text as the criteria; moving through the list only changes the box's text.
class SearchGridDialog : public SearchDialog
{
    Q_OBJECT
protected:
    struct Controls
    {
        QLabel *lblTitle = nullptr;
        QLabel *lblSTitle = nullptr;
        QLabel *lblHospital = nullptr;
        QLineEdit *txtSearchStr = nullptr;
        QPushButton *cmdSelect = nullptr;
        QPushButton *cmdCancel = nullptr;
        FlexGrid *grdDispWindow = nullptr;
        // the number of data rows listed
        QLabel *lblTotal = nullptr;
    };

    struct Roles
    {
        int codeColumn = 0;
        int mirrorColumn = 0;
        // column and width in twips; the other columns keep the grid's default width
        QList<std::pair<int, int>> columnWidths;
        // typing upper-cased and listing again, the whole text selected on entering the box
        bool searchable = false;
        // cells that read as numbers are shown in the number format
        QList<int> amountColumns;
    };

    explicit SearchGridDialog(QWidget *parent = nullptr);

    // Wires the window's controls; called once by the window's constructor.
    void setUp(const Controls &controls, const Roles &roles);

private:
    void openList() override;
    void RefreshList();
    void bind(Database::Recordset rows);
    void formatAmounts();
    void setFirstShownColumnCurrent();
    void setCurrentRow(int row);
    int topVisibleRow() const;

    void cmdSelect_Click();
    void txtSearchStr_KeyDown(int &keyCode);
    void txtSearchStr_KeyPress(int &keyAscii);
    void txtSearchStr_Change();
    void grdDispWindow_RowColChange();
    void grdDispWindow_DblClick();
    void grdDispWindow_KeyPress(int &keyAscii);

    Controls m_controls;
    Roles m_roles;
    int m_dataRows = 0;
    // set by a key pressed in the search box, cleared once the list has been run again
    bool m_keyTyped = false;
    // the row whose mirror text the search box shows; the window's own row changes set it
    int m_mirroredRow = 0;
};
