#pragma once

#include <QList>
#include <QWidget>

class FlexGrid;
class QLineEdit;
class QPushButton;

// A grid for typing a table: the grid grdGrid shows it, the editor txtEntry is laid over the
// current cell, and the look-up button cmdEntry ("...") stands at the editor's right end in
// columns that offer a look-up. The host locks columns, offers look-ups and sets key filters per
// column, and hears of every entry through ValidateEntry (which may refuse it), Browse and
// AfterValidate. Enter commits the entry and goes on to the next unlocked cell to the right,
// wrapping to the next row and adding a row at the end.
//
// Row and column numbers are the grid's own: column 0 is the fixed column, the data columns are
// 1 to Cols. A column number outside 0 to Cols given to SetColumnBrowse, SetColumnLock or
// SetColumnFilter raises RuntimeError 9 and changes nothing.
class ctlGrid : public QWidget
{
    Q_OBJECT
public:
    // Key filters of a column; any other value lets every key through as typed.
    enum KeyFilter : qint32 {
        FilterNone = 0,
        FilterCapitals = 1,
        FilterSignedNumber = 2,
        FilterUnsignedNumber = 3,
    };

    explicit ctlGrid(QWidget *parent = nullptr);

    int Cols() const;
    void setCols(int vNewValue);
    int GetColWidth(int intCol) const;
    void SetColWidth(int intCol, int intWidth);
    QString GetText(int intRow, int intCol) const;
    void SetText(int intRow, int intCol, const QString &strText);
    int Row() const;
    void setRow(int vNewValue);
    int Col() const;
    void setCol(int vNewValue);
    QString TextEntry() const;
    void setTextEntry(const QString &vNewValue);
    void SetColumnBrowse(int intCol, bool blnBrowse);
    void SetColumnLock(int intCol, bool blnLock);
    void SetColumnFilter(int intCol, qint32 intFilter);
    int Rows() const;
    void setRows(int vNewValue);

    QSize sizeHint() const override;

signals:
    // The editor is being left with a non-empty text; Cancel = true keeps it open with that text
    // and writes nothing.
    void ValidateEntry(bool &Cancel);
    void Browse();
    // The entry has been written into the cell and the editor emptied.
    void AfterValidate();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void wireEvents();
    void resizeColumnTables();
    void checkColumn(int intCol) const;
    bool allDataColumnsLocked() const;
    QRect currentCellRect() const;
    char32_t filteredKey(char32_t key, const QString &textAround) const;
    QString cellText(const QString &entry) const;

    void BeginCellEdit();
    void MoveToNextEditableCell();
    void moveOnAfterEnter();

    void txtEntry_KeyPress(int &keyAscii);
    void txtEntry_Edited();
    void txtEntry_Validate(bool &cancel);
    void txtEntry_GotFocus();
    void grdGrid_GotFocus();
    void grdGrid_Click();
    void grdGrid_KeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void grdGrid_KeyPress(int &keyAscii);
    void grdGrid_Scroll();
    void cmdEntry_Click();
    void UserControl_ExitFocus(QWidget *old, QWidget *now);
    void UserControl_Initialize();
    void UserControl_Resize();

    FlexGrid *grdGrid;
    QLineEdit *txtEntry;
    QPushButton *cmdEntry;

    int m_cols = 0;
    QList<bool> m_columnLocks;
    QList<bool> m_columnBrowse;
    QList<qint32> m_columnFilters;
    bool m_advance = false;
    bool m_firstFocus = true;
    int m_lastKey = 0;
    // The editor's text as its latest change left it, against which an edit is measured.
    QString m_editorText;
};
