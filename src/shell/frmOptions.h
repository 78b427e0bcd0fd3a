#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

namespace Ui { class frmOptions; }
namespace Database { class Connection; }

// The cashier's environment dialog. Its load fills the lists and proposes a shift; the caller
// fills the fields and shows it modally. "Proceed>>" writes the collector's OR series and the
// principal-OR row and only then stores the environment in the session state; any other way out
// leaves the session state as it was.
class frmOptions : public QDialog
{
    Q_OBJECT
public:
    struct Shift
    {
        QString shiftNum;
        int beginHour = 0;
    };

    // Runs the load; `storedShift` is the shift number the collector's rows hold ("" for none).
    explicit frmOptions(const QString &storedShift, QWidget *parent = nullptr);
    ~frmOptions() override;

    // True when the dialog ended without a successful "Proceed>>" (Cancel, Esc, the close box).
    bool UnloadAll() const;

    // The OR number may have at most 15 digits and the suffix must be empty or one letter from A
    // to Z; keeps the message and the field to correct for the caller.
    bool InputsValid();

    // The list position of the shift to propose: the stored shift number when a listed shift
    // has it, else the last shift that has begun by `serverHour`, else the last shift (the night
    // shift that began the day before); -1 for an empty list.
    static int ProposedShift(const QList<Shift> &shifts, const QString &storedShift, int serverHour);

    // What the fill before showing puts into the fields.
    struct Fields
    {
        QString orNumber;
        QString suffix;
        QString cashierName;
        QString principalOR;
        QString batch;
        QString receiptType;
        QDate collectionDate;
        QDate remitDate;
    };
    void fill(const Fields &fields);

private:
    void Form_Load(const QString &storedShift);
    void loadShifts();
    int serverHour() const;
    bool mayEditCollectionDate() const;
    void cmdOR_Click(int index);
    void proceed();
    void refuseInput();
    bool environmentSaved(const QString &suffix);
    void saveEnvironment(const QString &suffix);
    QString otherCollectorOfPrincipalOR() const;
    void storeEnvironment(const QString &suffix);
    void savePrincipalOR(const Database::Connection &session);
    void chkManualOR_Click();
    void mskORNumber_KeyPress(int &keyAscii);
    void cmbShift_KeyPress(int &keyAscii);
    void mskPrincipalOR_KeyPress(int &keyAscii);
    void mskSuffix_KeyPress(int &keyAscii);

    std::unique_ptr<Ui::frmOptions> ui;
    // The booklet range stored with every confirmation; no field shows it.
    double m_orFrom = 0;
    double m_orTo = 0;
    QList<Shift> m_shifts;
    bool m_unloadAll = true;
    QString m_validationMessage;
    QWidget *m_invalidField = nullptr;
};
