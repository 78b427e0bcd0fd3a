#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// What the collector and head-cashier windows share: an employee code that Enter leaves, checked
// whenever the focus leaves it, the employee's name beside it, "&Proceed" enabled only for a
// known collector, and "&Cancel" (or Esc) that closes with nothing changed.
class CollectorDialog : public QDialog
{
    Q_OBJECT
protected:
    struct Controls
    {
        QLineEdit *txtCollectorID;
        QLineEdit *txtCollectorName;
        QPushButton *cmdProceed;
        QPushButton *cmdCancel;
    };

    using QDialog::QDialog;

    // Wires the shared handlers; `notFound` is the refusal of a code that is not on file.
    void setUp(const QString &formName, const Controls &controls, const QString &notFound);

private:
    void txtCollectorID_KeyPress(int &keyAscii);
    void txtCollectorID_Validate(bool &cancel);

    Controls m_controls{};
    QString m_notFound;
};
