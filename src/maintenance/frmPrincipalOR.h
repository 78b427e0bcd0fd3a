#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class frmPrincipalOR; }

// "Principal O.R.": prints the summary of the collection under a principal OR (the environment's,
// or another typed over it) through the receipt printer. No menu or button of the program opens it.
class frmPrincipalOR : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrincipalOR(QWidget *parent = nullptr);
    ~frmPrincipalOR() override;

private:
    void Form_Load();
    void txtPrincipalOR_KeyPress(int &keyAscii);
    void cmdView_Click();

    std::unique_ptr<Ui::frmPrincipalOR> ui;
};
