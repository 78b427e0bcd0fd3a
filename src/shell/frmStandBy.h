#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class frmStandBy; }

// The lock window: modal over the whole program, without a title bar or close box, deaf to Esc
// and to every request to close it. Only a sign-in through the suite's login ends it, and that
// user's department and rights then apply to the main frame.
class frmStandBy : public QDialog
{
    Q_OBJECT
public:
    // Locks the program over `frame` and returns once a sign-in succeeded. A sign-in given up or
    // refused closes the lock window and opens a new one at once.
    static void Lock(QWidget *frame);

    ~frmStandBy() override;

protected:
    // Esc and the window system's close requests come here; the lock ignores them.
    void reject() override;

private:
    explicit frmStandBy(QWidget *frame);
    void cmdOK_Click();

    std::unique_ptr<Ui::frmStandBy> ui;
};
