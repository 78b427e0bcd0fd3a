#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class frmStandBy; }

// The lock window: modal over the whole program, without a title bar or close box, deaf to Esc
// and to every request to close it. Only a sign-in through the suite's login ends it; the frame,
// told by Unlocked, then applies that user's department and rights.
class frmStandBy : public QDialog
{
    Q_OBJECT
public:
    // Locks the program over `frame` and returns once a sign-in succeeded, after `unlocked` of the
    // frame ran for it. A sign-in given up or refused closes the lock window and opens a new one
    // at once.
    template <typename Frame>
    static void Lock(Frame *frame, void (Frame::*unlocked)())
    {
        for (;;) {
            frmStandBy window(frame);
            connect(&window, &frmStandBy::Unlocked, frame, unlocked);
            if (window.exec() == QDialog::Accepted)
                return;
        }
    }

    ~frmStandBy() override;

signals:
    // The one who signed in at the lock is now the session's user (Module1::gCurrentUser) and its
    // connections are bound to them; the lock is still up.
    void Unlocked();

protected:
    // Esc and the window system's close requests come here; the lock ignores them.
    void reject() override;

private:
    explicit frmStandBy(QWidget *frame);
    void cmdOK_Click();

    std::unique_ptr<Ui::frmStandBy> ui;
};
