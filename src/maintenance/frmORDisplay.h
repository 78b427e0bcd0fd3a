#pragma once

#include "core/ReceiptReversal.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

namespace Ui { class frmORDisplay; }
class QPushButton;

// The cancellation and adjustment of an issued receipt of the current collection date. The opener
// sets the properties, and for a cancellation also the caption and the controls it opens up,
// before the window is first shown: the mode is decided when the window loads. A typed number is
// checked when the focus leaves the box; only the number last accepted, with the lines loaded for
// it, is cancelled or adjusted, in one transaction, after which the window closes.
class frmORDisplay : public QDialog
{
    Q_OBJECT
public:
    explicit frmORDisplay(QWidget *parent = nullptr);
    ~frmORDisplay() override;

    void setCaller(const QString &caller);
    void setORNumber(const QString &orNumber);
    void setCutOffDate(const QString &cutOffDate);
    void setReceivedFrom(const QString &receivedFrom);
    void setQuery(const QString &query);
    void setCancelMode(bool cancelMode);

    // What the opener of a cancellation opens up: "&Cancel OR" and "&Adjust" shown, the header
    // frame named, the number box writable and holding "OR".
    void OpenForCancellation();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void wireEvents();
    void Form_Load();
    void ShowFocusColor(short state);
    void txtORNumber_KeyPress(int &keyAscii);
    void txtORNumber_Validate(bool &cancel);
    bool Refused(const QString &number, const Database::Recordset &receipt);
    void LoadReceipt(const QString &number, const Database::Recordset &receipt);
    void ShowLines();
    void EnableActions(bool enabled);
    void cmdCancel_Click(int index);
    void ProcessReceiptCancellation(ReceiptReversal::Mode mode);
    QList<ReceiptReversal::Line> LoadedLines() const;
    QPushButton *cmdCancel(int index) const;

    std::unique_ptr<Ui::frmORDisplay> ui;
    QString m_caller;
    QString m_orNumber;
    QString m_cutOffDate;
    QString m_receivedFrom;
    QString m_query;
    bool m_cancelMode = false;
    bool m_loaded = false;
    // The number whose lines the grid holds; the actions post under it alone.
    QString m_acceptedNumber;
};
