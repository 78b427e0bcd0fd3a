#pragma once

#include <QString>

// The pending-assessment picker: the payor's pending assessments in the "Assessment Entries"
// pick list, also when there is only one, and the number of the one chosen.
class clsAssess
{
public:
    // The payor's name; the assessments of the payors whose name contains it are listed.
    void setPatientName(const QString &name);

    // True when an assessment was chosen. With none pending for the name, "No more pending
    // assessments." is shown; a list closed without a choice shows nothing. ResultCode is empty
    // unless the result is true.
    bool ShowForm();

    QString ResultCode() const;

private:
    QString m_patientName;
    QString m_resultCode;
};
