#pragma once

#include <QDateTime>
#include <QString>

// One batch of the credit-card report. Validate takes a batch number typed in full; any other
// number, an empty one included, opens the "Credit Card Report Batch" pick list of every batch.
// After a success the properties hold the batch's row; a failure leaves them as they were.
class clsCardBatch
{
public:
    // True when a batch was found or picked; strItemID then holds the number picked. With no batch
    // at all "Item does not exists." is shown; a pick list closed without a choice shows nothing.
    bool Validate(QString &strItemID);

    // Invalid for a batch whose report was never run.
    QDateTime ReportDate() const;
    void setReportDate(const QDateTime &reportDate);
    QString Batch() const;
    void setBatch(const QString &batch);

private:
    enum class Statement { OneBatch, BatchCount };
    static QString GetSQL(Statement statement);

    QDateTime m_reportDate;
    QString m_batch;
};
