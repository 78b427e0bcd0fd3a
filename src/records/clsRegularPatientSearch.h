#pragma once

#include <QString>

namespace Database { class Recordset; }

// A registered patient found by admission number. ValidatePatient takes the one registration
// whose admission number begins with the text; when there is none or more than one, it may let
// the user choose in the patient list. The patient's columns are then read as text, through the
// session connection; nothing is written.
//
// A Null hospital number or name reads as a null QString (isNull()), apart from the empty text of
// a column that holds one; the other columns read Null as the empty text, and a Null or empty
// civil status as "1".
class clsRegularPatientSearch
{
public:
    // True when a patient was found or chosen; the properties then hold that patient's columns.
    // False leaves them as they were: no patient and ViewList false, the list left without a
    // choice, or the chosen registration gone by the time it is read again. A database failure
    // reaches the caller.
    bool ValidatePatient(const QString &AdmNum, bool ViewList);

    QString HospitalNumber() const;
    QString LastName() const;
    QString FirstName() const;
    QString MiddleName() const;
    QString Sex() const;
    QString BirthDate() const;
    QString Age() const;
    QString HouseStreet() const;
    QString Barangay() const;
    QString Town() const;
    QString Province() const;
    QString CivilStatus() const;

private:
    void fill(const Database::Recordset &patient);

    QString m_hospitalNumber;
    QString m_lastName;
    QString m_firstName;
    QString m_middleName;
    QString m_sex;
    QString m_birthDate;
    QString m_age;
    QString m_houseStreet;
    QString m_barangay;
    QString m_town;
    QString m_province;
    QString m_civilStatus;
};
