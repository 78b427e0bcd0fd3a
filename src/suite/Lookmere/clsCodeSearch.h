#pragma once

#include "CodeSearchRecords.h"

#include "platform/Connection.h"

#include <QString>

namespace Lookmere {

// The suite's code look-up: doctors, companies and the other revenues of a section. A typed code
// that is an entry's code finds it at once; any other text, the empty text included, opens the
// list to pick from. A look-up that finds nothing leaves the records as they were.
class clsCodeSearch
{
public:
    enum SearchKind : int {
        DoctorKind = 1,
        CompanyKind = 3,
        OtherRevenueKind = 21,
    };

    // The look-up server of the suite; the look-ups read on the connection instead.
    QString MTS_Server() const;
    void setMTS_Server(const QString &server);
    // The hospital's name, the heading of the lists.
    QString CompanyName() const;
    void setCompanyName(const QString &name);
    // Kept as the callers set it; every look-up searches the same way.
    bool SearchMode() const;
    void setSearchMode(bool mode);

    // Empties the records, so that nothing is left from an earlier use.
    void Initialize_Classes();

    // The connection the look-ups read on, the session's own (a copy of the handle is the same
    // connection).
    void setConnection(const Database::Connection &connection);

    // The section (a revenue code) whose other revenues the kind 21 look-up searches.
    QString OtherSectionID() const;
    void setOtherSectionID(const QString &sectionID);

    // True when an entry was found or picked: kind 1 fills DoctorRecord, 3 CompanyRecord and 21
    // OtherRevenueRecord. Any other kind raises 5.
    bool SearchListing(const QString &code, int kind);

    const DoctorEntry &DoctorRecord() const;
    const CompanyEntry &CompanyRecord() const;
    const OtherRevenueEntry &OtherRevenueRecord() const;

private:
    bool searchDoctor(const QString &code);
    bool searchCompany(const QString &code);
    bool searchOtherRevenue(const QString &code);

    QString m_server;
    QString m_companyName;
    bool m_searchMode = false;
    Database::Connection m_connection;
    QString m_otherSectionID;
    DoctorEntry m_doctor;
    CompanyEntry m_company;
    OtherRevenueEntry m_otherRevenue;
};

} // namespace Lookmere
