#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class frmUserPassword; }

// The password window in front of the user-settings editor. The password is checked by the
// database against the hospital's stored hash; the program keeps no copy of it. The right one
// lets the sign-in write user settings, closes this window and opens the editor for the cashier
// program.
class frmUserPassword : public QDialog
{
    Q_OBJECT
public:
    explicit frmUserPassword(QWidget *parent = nullptr);
    ~frmUserPassword() override;

    // Shows the window modally and, once the right password has closed it, the editor.
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void txtPassword_KeyPress(int &keyAscii);

    std::unique_ptr<Ui::frmUserPassword> ui;
};
