#pragma once

#include "core/DatabaseCommand.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class frmPatientList; }

// The patient pick list: the patients whose last name or admission number begins with the text
// of the search box, listed again on Enter in the box and when "Current Registration Only" is
// clicked. The caller sets ListCaption, CurrentCaption, PatientRecord, PatientQuery and
// EnableAddPatient, calls Show, which returns when the window has closed, and reads Valid and then
// ResultCode, the admission number in column 1 of the row chosen. The window exists once for the
// program's run (Instance()) and keeps its properties from one showing to the next.
class frmPatientList : public QDialog
{
    Q_OBJECT
public:
    static inline const QString CurrentMarker = QStringLiteral("#1");
    static inline const QString TypeMarker = QStringLiteral("#2");
    static inline const QString CriteriaMarker = QStringLiteral("#3");

    static frmPatientList &Instance();
    ~frmPatientList() override;

    QString ResultCode() const;
    bool Valid() const;

    // The search text the window starts with.
    void setPatientRecord(const QString &text);
    void setListCaption(const QString &caption);
    // A stored procedure and its values in order; a value that is exactly one of the three
    // markers stands for the current-registration flag, the search type or the search text.
    void setPatientQuery(const DatabaseCommand &query);
    // The check box's caption; the empty text hides the box, which then stays checked.
    void setCurrentCaption(const QString &caption);
    // Kept for the callers that set it; the window offers no way to add a patient.
    void setEnableAddPatient(bool enable);

    // PatientQuery with each marker replaced by its value; every value stays a bound value.
    DatabaseCommand spPatientList(const QString &strCurrent, const QString &strType,
                                  const QString &strCriteria) const;

    // Opens the window with the list of PatientRecord and shows it modally. A failure of that
    // first listing reaches the caller, and the window is not shown.
    void Show();

private:
    frmPatientList();
    void wireEvents();

    void Form_Load();
    void LoadList();
    void bind(Database::Recordset rows);
    void setColumns();

    void cmdSelect_Click();
    void txtSearch_KeyDown(int &keyCode);
    void txtSearch_KeyPress(int &keyAscii);
    void chkCurrent_Click();
    void grdPatientList_DblClick();
    void grdPatientList_KeyPress(int &keyAscii);

    std::unique_ptr<Ui::frmPatientList> ui;
    QString m_resultCode;
    bool m_valid = false;
    QString m_patientRecord;
    QString m_listCaption;
    DatabaseCommand m_patientQuery;
    QString m_currentCaption;
    bool m_enableAddPatient = false;
};
