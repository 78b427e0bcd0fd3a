/*
 * Looks up doctors, companies and other revenues by code, each through a fixed listing that names
 * the look-up procedure, the list title and the columns. SearchListing picks the listing by kind
 * and hands it to LookupList::find, along with the connection and the company name as the list
 * heading. Each search copies the texts find returns, by position, into its record. An empty
 * result leaves the record as it was. The setters only store values, and the searches read the
 * connection, the company name and the section ID at call time.
 */
#include "clsCodeSearch.h"

#include "platform/RuntimeError.h"
#include "suite/LookupList.h"

namespace Lookmere {

namespace {

// Column order sets the record positions: found[0] is the code, [1] the last name and [2] the
// first name. All three columns are matched by the list's search text.
const LookupList::Listing Doctors{
    QStringLiteral("BUILD_FILE..spLookup_Doctor"),
    QStringLiteral("DOCTORS"),
    {{QStringLiteral("DoctorID"), QStringLiteral("Code"), true},
     {QStringLiteral("LastName"), QStringLiteral("Last Name"), true},
     {QStringLiteral("FirstName"), QStringLiteral("First Name"), true}},
};

// Class is shown and returned as found[2], but the search text is not matched against it.
const LookupList::Listing Companies{
    QStringLiteral("BUILD_FILE..spLookup_Company"),
    QStringLiteral("COMPANIES"),
    {{QStringLiteral("CompanyID"), QStringLiteral("Code"), true},
     {QStringLiteral("CompanyName"), QStringLiteral("Company"), true},
     {QStringLiteral("Class"), QStringLiteral("Class"), false}},
};

// The look-up procedure of this listing takes the section ID ahead of the code.
const LookupList::Listing OtherRevenues{
    QStringLiteral("BUILD_FILE..spLookup_OtherRevenue"),
    QStringLiteral("OTHER REVENUES"),
    {{QStringLiteral("OtherRevenueID"), QStringLiteral("Code"), true},
     {QStringLiteral("OtherRevenue"), QStringLiteral("Other Revenue"), true}},
};

} // namespace

QString clsCodeSearch::MTS_Server() const
{
    return m_server;
}

void clsCodeSearch::setMTS_Server(const QString &server)
{
    m_server = server;
}

QString clsCodeSearch::CompanyName() const
{
    return m_companyName;
}

void clsCodeSearch::setCompanyName(const QString &name)
{
    m_companyName = name;
}

bool clsCodeSearch::SearchMode() const
{
    return m_searchMode;
}

void clsCodeSearch::setSearchMode(bool mode)
{
    m_searchMode = mode;
}

// Each record goes back to default-constructed empty strings.
void clsCodeSearch::Initialize_Classes()
{
    m_doctor = {};
    m_company = {};
    m_otherRevenue = {};
}

void clsCodeSearch::setConnection(const Database::Connection &connection)
{
    m_connection = connection;
}

QString clsCodeSearch::OtherSectionID() const
{
    return m_otherSectionID;
}

void clsCodeSearch::setOtherSectionID(const QString &sectionID)
{
    m_otherSectionID = sectionID;
}

bool clsCodeSearch::SearchListing(const QString &code, int kind)
{
    switch (kind) {
    case DoctorKind:
        return searchDoctor(code);
    case CompanyKind:
        return searchCompany(code);
    case OtherRevenueKind:
        return searchOtherRevenue(code);
    default:
        // Any value outside 1, 3 and 21 raises, for example kind 2.
        throw RuntimeError(RuntimeError::InvalidProcedureCall,
                           RuntimeError::standardMessage(RuntimeError::InvalidProcedureCall),
                           QStringLiteral("Lookmere.clsCodeSearch"));
    }
}

const DoctorEntry &clsCodeSearch::DoctorRecord() const
{
    return m_doctor;
}

const CompanyEntry &clsCodeSearch::CompanyRecord() const
{
    return m_company;
}

const OtherRevenueEntry &clsCodeSearch::OtherRevenueRecord() const
{
    return m_otherRevenue;
}

bool clsCodeSearch::searchDoctor(const QString &code)
{
    // find returns one text per listing column, so a non-empty result here always has three
    // entries.
    const QStringList found = LookupList::find(m_connection, Doctors, {}, code, m_companyName);
    if (found.isEmpty())
        return false;
    m_doctor = {found[0], found[1], found[2]};
    return true;
}

bool clsCodeSearch::searchCompany(const QString &code)
{
    const QStringList found = LookupList::find(m_connection, Companies, {}, code, m_companyName);
    if (found.isEmpty())
        return false;
    m_company = {found[0], found[1], found[2]};
    return true;
}

bool clsCodeSearch::searchOtherRevenue(const QString &code)
{
    // The procedure is called with (section, code) for the exact match and (section, empty) for
    // the list.
    const QStringList found = LookupList::find(m_connection, OtherRevenues, {m_otherSectionID}, code, m_companyName);
    if (found.isEmpty())
        return false;
    m_otherRevenue = {found[0], found[1]};
    return true;
}

} // namespace Lookmere
