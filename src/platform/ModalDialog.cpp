#include "ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace ModalDialog {

int Exec(QDialog &dialog)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    const int result = dialog.exec();
    // A window that closed may still be reported active until the platform says otherwise.
    const QWidget *active = QApplication::activeWindow();
    if (previous && (!active || !active->isVisible())) {
        previous->activateWindow();
        QApplication::setActiveWindow(previous);
    }
    return result;
}

} // namespace ModalDialog
