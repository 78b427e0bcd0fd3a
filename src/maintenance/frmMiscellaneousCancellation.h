#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class frmMiscellaneousCancellation; }

// The cancellation of a miscellaneous collection (a type M receipt under "OR000000"): one
// out-patient transaction slip of the collection's revenue code with the amount, rounded to the
// centavo, negated, written on the session connection. The window closes after the slip is written
// or on "&Exit"; the opener shows it modally with exec() and sets nothing on it.
class frmMiscellaneousCancellation : public QDialog
{
    Q_OBJECT
public:
    explicit frmMiscellaneousCancellation(QWidget *parent = nullptr);
    ~frmMiscellaneousCancellation() override;

private:
    void wireEvents();
    void Form_KeyPress(int &keyAscii);
    void txtCode_Validate(bool &cancel);
    void txtAmount_Validate(bool &cancel);
    void cmdSave_Click();

    std::unique_ptr<Ui::frmMiscellaneousCancellation> ui;
};
