#pragma once

#include "PaywickRecords.h"

#include "platform/Connection.h"

#include <QString>

namespace Paywick {

// The cashier's look-up: in-patients still admitted, out-patients and the revenue codes a cashier
// may use. A typed ID or code that is an entry's own finds it at once; any other text, the empty
// text included, opens the list to pick from. A look-up that finds nothing leaves the records as
// they were.
class clsPaywick
{
public:
    enum ListingKind : int {
        RevenueKind = 101,
        InpatientKind = 104,
        OutpatientKind = 105,
    };

    // The hospital's name, the heading of the lists.
    QString Hospital() const;
    void setHospital(const QString &name);

    // Empties the records, so that nothing is left from an earlier use.
    void Initialize_Classes();

    // The connection the look-ups read on; the component keeps this handle, the same connection.
    void setInitConnection(const Database::Connection &connection);

    // True when a patient was found or picked: kind 104 fills Inpatient, 105 Outpatient. Any
    // other kind raises 5.
    bool PatientListing(const QString &id, int kind);
    // True when a revenue code was found or picked (kind 101), filling Revenue. Any other kind
    // raises 5.
    bool SearchListing(const QString &code, int kind);

    const InpatientEntry &Inpatient() const;
    const OutpatientEntry &Outpatient() const;
    const RevenueEntry &Revenue() const;

private:
    bool searchInpatient(const QString &id);
    bool searchOutpatient(const QString &id);
    bool searchRevenue(const QString &code);

    QString m_hospital;
    Database::Connection m_connection;
    InpatientEntry m_inpatient;
    OutpatientEntry m_outpatient;
    RevenueEntry m_revenue;
};

} // namespace Paywick
