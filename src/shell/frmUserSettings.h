#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QPushButton;
namespace Ui { class frmUserSettings; }
struct UserSettingsTab;

// The financial user-settings editor: finds an employee, shows that employee's rights for one
// program as check boxes and saves them, one employee after another. The boxes show and save only
// the employee the last search found: editing the ID clears them until a new search.
class frmUserSettings : public QDialog
{
    Q_OBJECT
public:
    explicit frmUserSettings(QWidget *parent = nullptr);
    ~frmUserSettings() override;

    // "CASHIER", "BILLING" or "DOLV" (any case) selects the tab; set before the window is shown.
    QString FormType() const;
    void setFormType(const QString &formType);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void txtFileValue_KeyPress(int &keyAscii);
    void txtFileValue_Change();
    void cmdHeld_Click();
    void chkCashier_Click(int index);
    void optOptions_Click(int index);
    void SearchEmployee();
    void LoadSettings();
    void SaveSettings();
    void EnableOptions(bool enable);
    QCheckBox *chkCashier(int index) const;
    QPushButton *optOptions(int index) const;

    std::unique_ptr<Ui::frmUserSettings> ui;
    std::array<QCheckBox *, 45> m_chkCashier{};
    std::array<QPushButton *, 6> m_optOptions{};
    QString m_formType;
    const UserSettingsTab *m_tab = nullptr;
    // The ID of the employee whose rights the boxes show; empty when they show no one's.
    QString m_employeeID;
    bool m_loaded = false;
};
