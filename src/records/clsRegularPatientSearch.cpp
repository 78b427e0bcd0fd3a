/*
 * Finds a patient registration by admission number through BILLING..spGlobal_RegularPatients and
 * copies its columns into the record. ValidatePatient first calls the procedure with an empty
 * first argument and takes the row directly only when exactly one comes back. Otherwise, if
 * allowed, it shows frmPatientList and reads the chosen admission number again with "0" as the
 * first argument. fill runs only once a row is in hand, so every failure path leaves the fields
 * unchanged.
 */
#include "records/clsRegularPatientSearch.h"

#include "records/frmPatientList.h"
#include "shell/Module1.h"

#include <optional>

namespace {

const QString RegularPatients = QStringLiteral("BILLING..spGlobal_RegularPatients");
const QString ByAdmissionNumber = QStringLiteral("1");

Database::Recordset registrations(const QString &current, const QString &admissionNumber)
{
    return DatabaseCommand(RegularPatients, {current, ByAdmissionNumber, admissionNumber}).run(Module1::gConnection);
}

// Keeps Null apart from the empty text: a null QString for Null, an empty one for "".
QString nullableText(const Database::Recordset &row, const QString &column)
{
    if (row.isNull(column))
        return QString();
    const QString text = row.text(column);
    // Returning the literal makes the result non-null even when text() gives a null QString for an
    // empty value.
    return text.isEmpty() ? QStringLiteral("") : text;
}

// The admission number the user chooses in the patient list; nothing when none is chosen.
std::optional<QString> chooseInList(const QString &AdmNum)
{
    frmPatientList &list = frmPatientList::Instance();
    list.setListCaption(QStringLiteral("Regular Patients"));
    list.setCurrentCaption(QString());
    list.setPatientRecord(AdmNum);
    // All three arguments are the list's markers, unlike the direct lookups, which pass fixed
    // values.
    list.setPatientQuery(DatabaseCommand(
        RegularPatients, {frmPatientList::CurrentMarker, frmPatientList::TypeMarker, frmPatientList::CriteriaMarker}));
    // Adding a patient is turned off, so the list can only return an existing registration.
    list.setEnableAddPatient(false);
    list.Show();
    if (!list.Valid())
        return std::nullopt;
    return list.ResultCode();
}

} // namespace

bool clsRegularPatientSearch::ValidatePatient(const QString &AdmNum, bool ViewList)
{
    Database::Recordset patient = registrations(QStringLiteral(""), AdmNum);
    // Zero rows and two or more rows both lead to the list. For example, "12" matching both 12 and
    // 123 returns two rows. With ViewList false, both cases return false at once.
    if (patient.recordCount() != 1) {
        if (!ViewList)
            return false;
        const std::optional<QString> chosen = chooseInList(AdmNum);
        if (!chosen)
            return false;
        // Longer admission numbers may begin with the chosen one; the procedure lists it first.
        patient = registrations(QStringLiteral("0"), *chosen);
        // The chosen registration may be gone by now, so an empty result is a failure, not a row
        // to read.
        if (patient.eof())
            return false;
    }
    fill(patient);
    return true;
}

void clsRegularPatientSearch::fill(const Database::Recordset &patient)
{
    m_hospitalNumber = nullableText(patient, QStringLiteral("HospNum"));
    m_lastName = nullableText(patient, QStringLiteral("LastName"));
    m_firstName = nullableText(patient, QStringLiteral("FirstName"));
    m_middleName = nullableText(patient, QStringLiteral("MiddleName"));
    m_sex = patient.text(QStringLiteral("Sex"));
    m_birthDate = patient.text(QStringLiteral("BirthDate"));
    m_age = patient.text(QStringLiteral("Age"));
    m_houseStreet = patient.text(QStringLiteral("HouseStreet"));
    m_barangay = patient.text(QStringLiteral("Barangay"));
    m_town = patient.text(QStringLiteral("Town"));
    m_province = patient.text(QStringLiteral("Province"));
    m_civilStatus = patient.text(QStringLiteral("CivilStatus"));
    // Both Null and a stored empty text leave this empty, and both default to "1".
    if (m_civilStatus.isEmpty())
        m_civilStatus = QStringLiteral("1");
}

QString clsRegularPatientSearch::HospitalNumber() const
{
    return m_hospitalNumber;
}

QString clsRegularPatientSearch::LastName() const
{
    return m_lastName;
}

QString clsRegularPatientSearch::FirstName() const
{
    return m_firstName;
}

QString clsRegularPatientSearch::MiddleName() const
{
    return m_middleName;
}

QString clsRegularPatientSearch::Sex() const
{
    return m_sex;
}

QString clsRegularPatientSearch::BirthDate() const
{
    return m_birthDate;
}

QString clsRegularPatientSearch::Age() const
{
    return m_age;
}

QString clsRegularPatientSearch::HouseStreet() const
{
    return m_houseStreet;
}

QString clsRegularPatientSearch::Barangay() const
{
    return m_barangay;
}

QString clsRegularPatientSearch::Town() const
{
    return m_town;
}

QString clsRegularPatientSearch::Province() const
{
    return m_province;
}

QString clsRegularPatientSearch::CivilStatus() const
{
    return m_civilStatus;
}
