/*
 * Implements the cashier look-up by pairing three fixed listings (in-patients, out-patients and
 * revenue codes) with LookupList::find, which finds an entry by its typed code or lets the cashier
 * pick one, and copies the returned texts into the matching record. PatientListing and
 * SearchListing pick the listing by the numeric kind and throw an InvalidProcedureCall
 * RuntimeError for any kind they do not accept. The hospital name and the connection are kept by
 * setHospital and setInitConnection and read by every search, so both should be set before the
 * first look-up. A search that returns no texts returns false and leaves the record as it was.
 */
#include "clsPaywick.h"

#include "platform/RuntimeError.h"
#include "suite/LookupList.h"

namespace Paywick {

namespace {

// The order of the columns fixes the order of the texts find returns, and the search methods copy
// those texts into the record by position, so reordering or adding a column changes which field
// gets which text; searched marks the columns the pick list filters on.
const LookupList::Listing Inpatients{
    QStringLiteral("PATIENT_DATA..spLookup_Inpatient"),
    QStringLiteral("IN-PATIENTS"),
    {{QStringLiteral("IDNumber"), QStringLiteral("ID No."), true},
     {QStringLiteral("LastName"), QStringLiteral("Last Name"), true},
     {QStringLiteral("FirstName"), QStringLiteral("First Name"), true},
     {QStringLiteral("RoomID"), QStringLiteral("Room"), true},
     {QStringLiteral("BillingDate"), QStringLiteral("Billing Date"), false}},
};

const LookupList::Listing Outpatients{
    QStringLiteral("PATIENT_DATA..spLookup_Outpatient"),
    QStringLiteral("OUT-PATIENTS"),
    {{QStringLiteral("IDNumber"), QStringLiteral("ID No."), true},
     {QStringLiteral("LastName"), QStringLiteral("Last Name"), true},
     {QStringLiteral("FirstName"), QStringLiteral("First Name"), true}},
};

// By position, ItemName's text lands in RevenueEntry::Revenue and LGrp's text in GroupCode.
const LookupList::Listing Revenues{
    QStringLiteral("BUILD_FILE..spLookup_RevenueCode"),
    QStringLiteral("REVENUE CODES"),
    {{QStringLiteral("RevenueID"), QStringLiteral("Code"), true},
     {QStringLiteral("ItemName"), QStringLiteral("Revenue"), true},
     {QStringLiteral("AccountCode"), QStringLiteral("Dr/Cr"), false},
     {QStringLiteral("LGrp"), QStringLiteral("Group"), false}},
};

// A new error is built for each throw, with the standard message for the code and this component
// as its source, so both dispatchers raise the same error for a wrong kind.
RuntimeError invalidKind()
{
    return RuntimeError(RuntimeError::InvalidProcedureCall,
                        RuntimeError::standardMessage(RuntimeError::InvalidProcedureCall),
                        QStringLiteral("Paywick.clsPaywick"));
}

} // namespace

QString clsPaywick::Hospital() const
{
    return m_hospital;
}

void clsPaywick::setHospital(const QString &name)
{
    m_hospital = name;
}

void clsPaywick::Initialize_Classes()
{
    // Value-initializing each record empties every one of its string fields.
    m_inpatient = {};
    m_outpatient = {};
    m_revenue = {};
}

void clsPaywick::setInitConnection(const Database::Connection &connection)
{
    m_connection = connection;
}

bool clsPaywick::PatientListing(const QString &id, int kind)
{
    // For example, kind 101 (RevenueKind) is refused here, because revenue codes are looked up
    // only through SearchListing.
    switch (kind) {
    case InpatientKind:
        return searchInpatient(id);
    case OutpatientKind:
        return searchOutpatient(id);
    default:
        throw invalidKind();
    }
}

bool clsPaywick::SearchListing(const QString &code, int kind)
{
    if (kind != RevenueKind)
        throw invalidKind();
    return searchRevenue(code);
}

const InpatientEntry &clsPaywick::Inpatient() const
{
    return m_inpatient;
}

const OutpatientEntry &clsPaywick::Outpatient() const
{
    return m_outpatient;
}

const RevenueEntry &clsPaywick::Revenue() const
{
    return m_revenue;
}

bool clsPaywick::searchInpatient(const QString &id)
{
    // No leading values are passed. The result is empty when nothing was found or picked;
    // otherwise it holds one text per column of Inpatients, so indices 0 to 4 exist.
    const QStringList found = LookupList::find(m_connection, Inpatients, {}, id, m_hospital);
    if (found.isEmpty())
        return false;
    // The record is replaced only after a non-empty result, so a cancelled pick keeps the previous
    // patient.
    m_inpatient = {found[0], found[1], found[2], found[3], found[4]};
    return true;
}

bool clsPaywick::searchOutpatient(const QString &id)
{
    const QStringList found = LookupList::find(m_connection, Outpatients, {}, id, m_hospital);
    if (found.isEmpty())
        return false;
    m_outpatient = {found[0], found[1], found[2]};
    return true;
}

bool clsPaywick::searchRevenue(const QString &code)
{
    const QStringList found = LookupList::find(m_connection, Revenues, {}, code, m_hospital);
    if (found.isEmpty())
        return false;
    m_revenue = {found[0], found[1], found[2], found[3]};
    return true;
}

} // namespace Paywick
