#include "TestMain.h"
#include "TestHelpers.h"
#include "CollectionDay.h"
#include "Control.h"
#include "DraftBuilder.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "RacingSaves.h"
#include "RaisedErrors.h"
#include "ReportDay.h"
#include "ReportViewers.h"
#include "WindowFocus.h"

#include "core/ReceiptSave.h"
#include "core/SaveSession.h"
#include "core/CardReversal.h"
#include "platform/MsgBox.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"
#include "platform/report/Report.h"
#include "reports/frmCCReport.h"
#include "shell/Module1.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <optional>

using ReportEngine::Report;

namespace {

const QString hospital = QStringLiteral("San Isidro General Hospital");
const QString address = QStringLiteral("Rizal St. & Luna Ave., \"Poblacion\"");
const QString serverDate = QStringLiteral("12/15/2026 9:30:00 AM");
const QDate secondDay(2026, 12, 15);
// Typed with an apostrophe, which the card payment keeps as a grave accent.
const QString secondDayPayor = QStringLiteral("D'Angelo & \"Jr\" <Co> {{y}}");

QVariant dateOrNull(const QDate &day)
{
    return day.isValid() ? QVariant(day) : QVariant();
}

// The card transactions on file, worked out from the card payments and their receipts alone, one
// line each: number, payor, card, status and amount to the centavo, by date and number. A payment
// answered by its reversing row stands at 0.00; the payments of a cancelled receipt are left out.
// Every date when `day` is null.
QStringList transactionsOnFile(const Database::Connection &owner, const QDate &day = QDate())
{
    const Database::Recordset rows = owner.execute(
        QStringLiteral(
            "SELECT concat_ws('|', 'CC' || lpad(c.CardID::text, 6, '0'), c.PaymentFrom, coalesce(c.CardName, ''),"
            "       billing.fnCash_StatusName(coalesce(c.Status, m.Status)),"
            "       to_char((SELECT sum(x.Amount) FROM billing.tbCashCardMaster x"
            "                WHERE x.CardID = c.CardID OR x.ReversalOf = c.CardID), 'FM999,990.00')) AS line "
            "FROM billing.tbCashCardMaster c LEFT JOIN billing.tbCashORMaster m ON m.RefNum = c.RefNum "
            "WHERE c.ReversalOf IS NULL AND m.Status IS DISTINCT FROM 'C' "
            "  AND (?::date IS NULL OR c.CutOffDate = ?::date) "
            "ORDER BY c.CutOffDate, c.CardID"),
        {dateOrNull(day), dateOrNull(day)});
    QStringList lines;
    for (Database::Recordset row = rows; !row.eof(); row.moveNext())
        lines << row.text(QStringLiteral("line"));
    return lines;
}

// The same lines as the report's table gives them for its key.
QStringList transactionsReported(const QString &mode, const QString &batch, const QDate &day = QDate())
{
    QStringList lines;
    for (Database::Recordset row = Module1::gConnection.callProcedure(QStringLiteral("BILLING..fnCash_CreditCardTrans"),
                                                                     {mode, batch, dateOrNull(day)});
         !row.eof(); row.moveNext()) {
        QStringList values;
        for (const char *column : {"CCNumber", "Payor", "Card", "Status"})
            values << row.text(QLatin1String(column));
        values << VB::FormatNumber2(Currency::fromText(row.text(QStringLiteral("Amount"))).toDouble());
        lines << values.join(u'|');
    }
    return lines;
}

Currency amountOf(const QString &line)
{
    return Currency::fromText(line.section(u'|', 4).remove(u','));
}

QString money(Currency amount)
{
    return VB::FormatNumber2(amount.toDouble());
}

Currency totalOf(const QStringList &lines)
{
    Currency total;
    for (const QString &line : lines)
        total += amountOf(line);
    return total;
}

// "CARD count amount" per card, as the card summary prints its lines.
QStringList cardSummary(const QStringList &lines)
{
    QMap<QString, QPair<int, Currency>> cards;
    for (const QString &line : lines) {
        auto &card = cards[line.section(u'|', 2, 2)];
        card.first += 1;
        card.second += amountOf(line);
    }
    QStringList summary;
    for (auto card = cards.cbegin(); card != cards.cend(); ++card)
        summary << QStringLiteral("%1 %2 %3").arg(card.key()).arg(card.value().first).arg(money(card.value().second));
    return summary;
}

// What a line prints: number, payor, card, status, amount, each found in the text.
QStringList printedParts(const QStringList &lines)
{
    QStringList parts;
    for (const QString &line : lines)
        parts << line.split(u'|');
    return parts;
}

QString transactionOf(const Database::Connection &owner, const QString &orNumber)
{
    const qint64 cardID = owner.execute(QStringLiteral("SELECT CardID FROM billing.tbCashCardMaster "
                                                       "WHERE RefNum = ? AND ReversalOf IS NULL"),
                                        {orNumber})
                              .field(QStringLiteral("CardID"))
                              .toLongLong();
    return QStringLiteral("CC%1").arg(cardID, 6, 10, QLatin1Char('0'));
}

// Pick-list steps: the row of the batch chosen, or the list closed without a choice.
ModalDriver::Step choose(const QString &batch)
{
    return [batch](QWidget *list) {
        auto *rows = control<QTreeWidget>(list, QStringLiteral("lvwList"));
        const QList<QTreeWidgetItem *> found = rows->findItems(batch, Qt::MatchExactly, 1);
        QCOMPARE(found.size(), 1);
        rows->setCurrentItem(found.front());
        QTest::mouseClick(control<QPushButton>(list, QStringLiteral("cmdSelect")), Qt::LeftButton);
    };
}

void cancelList(QWidget *list)
{
    QTest::mouseClick(control<QPushButton>(list, QStringLiteral("cmdCancel")), Qt::LeftButton);
}

} // namespace

// The credit-card report window against the real server, over the report day's card payments
// (12/14/2026, saved by the program's save, one receipt cancelled) and card payments of the day
// after: the preview stores nothing; each final run makes the next batch of the transactions in
// no batch and records its moment; a batch reprints as it was finalised after later payments and
// cancellations; the daily report shows the day as it stands. Every list and total against the
// card payments on file, and the report's text as printed. Then the batch check with its pick
// list, the focus rules, Cancel and Esc.
class CCReportTest : public QObject, private ReportDaySteps
{
    Q_OBJECT

    QTemporaryDir m_files;
    std::unique_ptr<HospitalTables> tables;
    ReportDayReceipts m_day;
    std::unique_ptr<frmCCReport> m_form;
    int m_saved = 0;

    template <class Widget = QLineEdit>
    Widget *field(const QString &name) const
    {
        return control<Widget>(m_form.get(), name);
    }
    QRadioButton *option(const QString &name) const { return field<QRadioButton>(name); }
    QPushButton *command(const QString &name) const { return field<QPushButton>(name); }
    QDateEdit *picker(int index) const { return field<QDateEdit>(QStringLiteral("dtpReportDate_%1").arg(index)); }

    void openWindow()
    {
        m_form = std::make_unique<frmCCReport>();
        QVERIFY(showTakingKeys(m_form.get()));
    }

    void regainKeyboard()
    {
        if (!takesKeys(m_form.get()))
            giveKeyboardTo(m_form.get());
        QTRY_VERIFY(takesKeys(m_form.get()));
    }

    // The batch number typed into its box and Tab pressed, the pick list answered by the steps.
    void typeBatch(const QString &typed, ModalDriver &list)
    {
        QLineEdit *box = field(QStringLiteral("txtBatch"));
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        box->setText(typed);
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(list.finished());
        QCOMPARE(list.windowsLeftOpen(), 0);
        regainKeyboard();
    }

    // "&View Report" clicked: the window closes and the report shown beside the program is written
    // to PDF; the text of the PDF.
    QString viewReport(const QString &name)
    {
        QTest::mouseClick(command(QStringLiteral("cmdView")), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return !m_form->isVisible(); }) || !Module1::gReport)
            return QString();
        const QString pdf = m_files.filePath(name + QStringLiteral(".pdf"));
        Module1::gReport->exportPdf(pdf);
        return PdfText(pdf);
    }

    // The window opened, the option chosen, the report viewed; the text of its PDF.
    QString runReport(const QString &choice, const QString &name, const QDate &day = QDate())
    {
        openWindow();
        if (day.isValid())
            picker(0)->setDate(day);
        if (choice == QLatin1String("optBatch")) {
            ModalDriver noList;
            typeBatch(name, noList);
        } else {
            option(choice)->setChecked(true);
        }
        return viewReport(name);
    }

    QStringList givenKey() const
    {
        if (!Module1::gReport)
            return {};
        QStringList key;
        for (const ReportEngine::Report *report :
             {Module1::gReport.get(), Module1::gReport->openSubreport(QStringLiteral("sum_creditcard")).get(),
              Module1::gReport->openSubreport(QStringLiteral("sum_percollector")).get()}) {
            QStringList values;
            for (const char *name : {"ReportDate", "ReportMode", "ReportBatch"})
                values << VB::TextOf(report->parameterField(QLatin1String(name))->value());
            key << values.join(u'|');
        }
        return key;
    }

    static void expectPrinted(const QString &text, const QStringList &parts)
    {
        for (const QString &part : parts)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" missing from:\n") + text));
    }

    // The report's heading, its lines, the grand total and the two summaries' totals.
    void expectReport(const QString &text, const QString &heading, const QStringList &lines) const
    {
        const QString total = money(totalOf(lines));
        const QString count = QString::number(lines.size());
        expectPrinted(text, {hospital.toUpper(), address, QStringLiteral("CREDIT CARD TRANSACTIONS"), heading,
                             QStringLiteral("Grand total (%1 transactions): %2").arg(count, total),
                             QStringLiteral("Total per card: %1 transactions, %2").arg(count, total),
                             QStringLiteral("Total per collector: %1 transactions, %2").arg(count, total),
                             QStringLiteral("Prepared by: ") + Module1::gCurrentUser->EmployeeName()});
        expectPrinted(text, printedParts(lines));
        expectPrinted(text, cardSummary(lines));
    }

    // A cash receipt of `amount` paid by card on the day, saved as the entry window saves one;
    // its card transaction.
    QString saveCardReceipt(const QDate &day, const QString &payor, const QString &card, double amount)
    {
        const QString orNumber = QStringLiteral("OR%1A").arg(7300000 + ++m_saved, 7, 10, QChar(u'0'));
        ReceiptDraft draft = CashReceipt(orNumber, payor);
        AddTypedLine(draft, QStringLiteral("M-") + orNumber, amount);
        draft.card = card;
        draft.cardAmount = VB::FormatFixed2(amount);
        draft.approval = QStringLiteral("AP-%1").arg(m_saved);
        SaveSession session = Module1::CurrentSaveSession();
        session.cutOffDate = day;
        const CollectionDay collectionDay(session.collector, day);
        Database::TransactionGuard transaction(Module1::gConnection);
        ReceiptSave(Module1::gConnection, session, draft).post(7300000 + m_saved);
        transaction.commit();
        return transactionOf(tables->owner(), orNumber);
    }

    QString newestBatch() const
    {
        return tables->owner()
            .execute(QStringLiteral("SELECT Batch FROM billing.tbCashCardBatch ORDER BY ReportDate DESC NULLS LAST, Batch DESC LIMIT 1"))
            .text(QStringLiteral("Batch"));
    }

    // The number the next batch of this year takes after the demo's 2026-047 to 2026-050.
    QString batchNumber(int ofThisYear) const
    {
        const QString year = tables->owner().execute(QStringLiteral("SELECT to_char(localtimestamp, 'YYYY') AS y")).text(QStringLiteral("y"));
        const int number = year == QLatin1String("2026") ? 50 + ofThisYear : ofThisYear;
        return QStringLiteral("%1-%2").arg(year).arg(number, 3, 10, QLatin1Char('0'));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        tables = std::make_unique<HospitalTables>();
        m_day = saveReportDay(*tables);
        close();
        messages = std::make_unique<MessageRecorder>();
        Module1::gHospitalName = hospital;
        Module1::gHospitalAddress = address;
        Module1::gServerDate = serverDate;
    }

    void init()
    {
        tables->restore();
        messages->clear();
        Module1::gReport.reset();
    }

    void cleanup()
    {
        m_form.reset();
        closeViewers();
        Module1::gReport.reset();
    }

    void cleanupTestCase()
    {
        tables->restore();
        tables.reset();
    }

    // Both pickers start at the server's date with the daily report chosen; the last print date is
    // the last final run's, as a date and time, or empty when no final run was recorded.
    void theWindowLoads_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("printed before") << "2026-12-14 18:05:33" << "12/14/2026 06:05:33 PM";
        QTest::newRow("printed at midnight") << "2026-12-07 00:00:00" << "12/07/2026";
        QTest::newRow("never printed") << QString() << "";
    }

    void theWindowLoads()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        tables->owner().execute(QStringLiteral("UPDATE billing.tbCashOptions SET CardReportDate = ?::timestamp"),
                                {stored.isNull() ? QVariant() : QVariant(stored)});
        openWindow();
        QCOMPARE(m_form->windowTitle(), "Credit Card Report");
        QCOMPARE(picker(0)->date(), QDate(2026, 12, 15));
        QCOMPARE(picker(1)->date(), QDate(2026, 12, 15));
        QVERIFY(option(QStringLiteral("optDaily"))->isChecked());
        QCOMPARE(field(QStringLiteral("txtPrintDate"))->text(), shown);
        QVERIFY(field(QStringLiteral("txtPrintDate"))->isReadOnly());
        QVERIFY(field(QStringLiteral("txtReportDate"))->isReadOnly());
    }

    // Two days of card payments: a preview that stores nothing, the final run of the first day's
    // transactions, payments and a cancellation after it, the final run of the second day's, then
    // the first batch reprinted as it was finalised and the first day's daily report as it
    // stands now.
    void batchesOverTwoDays()
    {
        const QStringList firstDay = transactionsOnFile(tables->owner(), m_day.day);
        QVERIFY2(firstDay.size() >= 2, qPrintable(firstDay.join(u'\n')));
        QCOMPARE(transactionsOnFile(tables->owner()), firstDay);
        QVERIFY(printedParts(firstDay).contains(m_day.oddPayor));

        // The preview lists every transaction in no batch under the next number, and stores nothing.
        const QMap<QString, QString> beforePreview = tables->fingerprints();
        const QString first = batchNumber(1);
        QString text = runReport(QStringLiteral("optPreview"), QStringLiteral("preview"));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).prompt));
        QCOMPARE(givenKey(), QStringList(3, QStringLiteral("12/15/2026|P|")));
        QTRY_VERIFY(viewerShown("Credit Card Transactions"));
        QCOMPARE(transactionsReported(QStringLiteral("P"), QString()), firstDay);
        expectReport(text, QStringLiteral("Batch %1 (preview, not final)").arg(first), firstDay);
        QCOMPARE(tables->changedSince(beforePreview), QStringList());

        // The final run makes the batch of those transactions and records its moment.
        text = runReport(QStringLiteral("optFinal"), QStringLiteral("final1"));
        QCOMPARE(field(QStringLiteral("txtPrintDate"))->text(), "12/15/2026 09:30:00 AM");
        QCOMPARE(newestBatch(), first);
        QCOMPARE(givenKey(), QStringList(3, QStringLiteral("12/15/2026|B|") + first));
        const Database::Recordset stored = tables->owner().execute(QStringLiteral(
            "SELECT to_char(b.ReportDate, 'MM/DD/YYYY HH12:MI:SS AM') AS printed, "
            "       (o.CardReportDate = b.ReportDate) AS recorded, "
            "       (SELECT count(*) FROM billing.tbCashCardBatchItem i WHERE i.Batch = b.Batch) AS items "
            "FROM billing.tbCashCardBatch b CROSS JOIN billing.tbCashOptions o WHERE b.Batch = ?"),
            {first});
        QCOMPARE(stored.text(QStringLiteral("recorded")), "True");
        QCOMPARE(stored.field(QStringLiteral("items")).toInt(), firstDay.size());
        QCOMPARE(transactionsReported(QStringLiteral("B"), first), firstDay);
        expectReport(text, QStringLiteral("Batch %1, final run of %2").arg(first, stored.text(QStringLiteral("printed"))),
                     firstDay);
        QCOMPARE(transactionsReported(QStringLiteral("P"), QString()), QStringList());

        // Payments of the next day, one cancelled by a supervisor at the card window, and one of the
        // first day's cancelled after its final run.
        saveCardReceipt(secondDay, QStringLiteral("LIM, ARTURO"), QStringLiteral("VISA"), 1500.40);
        saveCardReceipt(secondDay, secondDayPayor, QStringLiteral("MASTERCARD"), 99.99);
        const QString cancelled = saveCardReceipt(secondDay, QStringLiteral("GO, TERESA"), QStringLiteral("VISA"), 310);
        const Database::Connection cancelledBy = supervisor();
        CardReversal(cancelledBy, cancelled, CardReversal::Mode::Cancel).run();
        const QString later = firstDay.last().section(u'|', 0, 0);
        CardReversal(cancelledBy, later, CardReversal::Mode::Cancel).run();
        const QStringList nextDay = transactionsOnFile(tables->owner(), secondDay);
        QCOMPARE(nextDay.size(), 3);
        QVERIFY(nextDay.contains(cancelled + QStringLiteral("|GO, TERESA|VISA|Cancelled|0.00")));
        QVERIFY(printedParts(nextDay).contains(QString(secondDayPayor).replace(u'\'', u'`')));

        // The second final run takes only the new transactions.
        const QString second = batchNumber(2);
        text = runReport(QStringLiteral("optFinal"), QStringLiteral("final2"));
        QCOMPARE(newestBatch(), second);
        QCOMPARE(transactionsReported(QStringLiteral("B"), second), nextDay);
        expectReport(text, QStringLiteral("Batch %1, final run of ").arg(second), nextDay);

        // The first batch prints as finalised: the cancellation after it changes nothing.
        text = runReport(QStringLiteral("optBatch"), first);
        QCOMPARE(field(QStringLiteral("txtBatch"))->text(), first);
        QCOMPARE(givenKey(), QStringList(3, QStringLiteral("12/15/2026|B|") + first));
        QCOMPARE(transactionsReported(QStringLiteral("B"), first), firstDay);
        expectReport(text, QStringLiteral("Batch %1, final run of %2").arg(first, stored.text(QStringLiteral("printed"))),
                     firstDay);

        // The daily report shows the day as it stands, the later cancellation at 0.00.
        const QStringList firstDayNow = transactionsOnFile(tables->owner(), m_day.day);
        QVERIFY(firstDayNow.last().endsWith(QStringLiteral("|Cancelled|0.00")));
        QVERIFY(totalOf(firstDayNow) < totalOf(firstDay));
        text = runReport(QStringLiteral("optDaily"), QStringLiteral("daily"), m_day.day);
        QCOMPARE(givenKey(), QStringList(3, QStringLiteral("12/14/2026|D|")));
        QCOMPARE(transactionsReported(QStringLiteral("D"), QString(), m_day.day), firstDayNow);
        expectReport(text, QStringLiteral("Card transactions of 12/14/2026"), firstDayNow);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).prompt));
    }

    // Two final runs at the same moment, each on a session of its own, take turns: both succeed
    // under numbers of their own, and each transaction goes into one batch only.
    void twoFinalRunsAtOnceTakeTurns()
    {
        const QStringList onFile = transactionsOnFile(tables->owner());
        const auto finalRun = [](const Database::Connection &session) {
            session.callProcedure(QStringLiteral("BILLING..spCash_ReportCreditCard_Final"));
        };
        for (const std::optional<QString> &failure : FailuresAtOnce({finalRun, finalRun}))
            QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        const Database::Recordset batches = tables->owner().execute(
            QStringLiteral("SELECT string_agg(s.Items::text, ',' ORDER BY s.Items) AS items FROM ("
                           "  SELECT (SELECT count(*) FROM billing.tbCashCardBatchItem i WHERE i.Batch = b.Batch) AS Items"
                           "  FROM billing.tbCashCardBatch b WHERE b.Batch IN (?, ?)) s"),
            {batchNumber(1), batchNumber(2)});
        QCOMPARE(batches.text(QStringLiteral("items")), QStringLiteral("0,%1").arg(onFile.size()));
    }

    // The collector summary against the card payments on file, collector by collector.
    void theCollectorSummaryAddsUp()
    {
        const Database::Recordset onFile = tables->owner().execute(QStringLiteral(
            "SELECT string_agg(concat_ws('|', c.UserID, n.count, to_char(n.amount, 'FM999,990.00')), ';' ORDER BY c.UserID) AS s "
            "FROM (SELECT DISTINCT UserID FROM billing.tbCashCardMaster) c CROSS JOIN LATERAL ("
            "  SELECT count(*) AS count, sum((SELECT sum(x.Amount) FROM billing.tbCashCardMaster x"
            "                                 WHERE x.CardID = p.CardID OR x.ReversalOf = p.CardID)) AS amount"
            "  FROM billing.tbCashCardMaster p LEFT JOIN billing.tbCashORMaster m ON m.RefNum = p.RefNum"
            "  WHERE p.UserID = c.UserID AND p.ReversalOf IS NULL AND p.CutOffDate = ?"
            "    AND m.Status IS DISTINCT FROM 'C') n WHERE n.count > 0"),
            {m_day.day});
        QStringList reported;
        for (Database::Recordset row = Module1::gConnection.callProcedure(
                 QStringLiteral("BILLING..fnCash_CreditCardTransByCollector"), {QStringLiteral("D"), QString(), m_day.day});
             !row.eof(); row.moveNext()) {
            reported << QStringList{row.text(QStringLiteral("Collector")), row.text(QStringLiteral("Transactions")),
                                    money(Currency::fromText(row.text(QStringLiteral("Amount"))))}
                            .join(u'|');
        }
        QCOMPARE(reported.join(u';'), onFile.text(QStringLiteral("s")));
        QVERIFY(!reported.isEmpty());
    }

    // A day without card payments prints an empty report with zero totals.
    void anEmptyDayPrintsZeroTotals()
    {
        const QString text = runReport(QStringLiteral("optDaily"), QStringLiteral("empty"), QDate(2026, 6, 1));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).prompt));
        expectReport(text, QStringLiteral("Card transactions of 06/01/2026"), {});
        expectPrinted(text, {QStringLiteral("No card transactions.")});
    }

    // A number not on file never prints as an empty batch: the server refuses it.
    void anUnknownBatchIsRefused()
    {
        const RuntimeError error = raisedBy([] {
            Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_ReportCreditCard_Batch"),
                                               {QStringLiteral("2026-999")});
        });
        QCOMPARE(error.description(), QStringLiteral("No credit-card batch has this number."));
    }

    // Leaving the batch box checks the number, also an empty one: a batch on file is taken with its
    // report date (none for a batch never run); any other number opens the list of every batch,
    // whose choice is taken and whose cancelling keeps the focus in the box.
    void theBatchIsCheckedWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("reportDate");
        QTest::newRow("on file") << "2026-048" << QString() << "2026-048" << "12/07/2026";
        QTest::newRow("never run") << "2026-050" << QString() << "2026-050" << "";
        QTest::newRow("not on file, picked") << "2026-999" << "2026-047" << "2026-047" << "11/30/2026";
        QTest::newRow("markup, picked") << "x' & {{y}}" << "2026-049" << "2026-049" << "12/14/2026";
        QTest::newRow("empty, cancelled") << "" << "" << QString() << QString();
        QTest::newRow("not on file, cancelled") << "2026-48" << "" << QString() << QString();
    }

    void theBatchIsCheckedWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QString, batch);
        QFETCH(QString, reportDate);
        openWindow();
        ModalDriver list;
        if (!picked.isNull())
            list.then(picked.isEmpty() ? ModalDriver::Step(cancelList) : choose(picked));
        typeBatch(typed, list);
        QCOMPARE(list.stepsRun(), picked.isNull() ? 0 : 1);
        QVERIFY(messages->shown.isEmpty());
        QLineEdit *box = field(QStringLiteral("txtBatch"));
        if (batch.isNull()) {
            QCOMPARE(QApplication::focusWidget(), box);
            QCOMPARE(box->text(), typed);
            QVERIFY(option(QStringLiteral("optDaily"))->isChecked());
            return;
        }
        QTRY_COMPARE(QApplication::focusWidget(), field(QStringLiteral("txtReportDate")));
        QCOMPARE(box->text(), batch);
        QCOMPARE(field(QStringLiteral("txtReportDate"))->text(), reportDate);
        QVERIFY(option(QStringLiteral("optBatch"))->isChecked());
    }

    // "..." opens the list of every batch without checking the box it leaves; the batch picked is
    // put in the box and checked as if typed and entered. Cancelling the list changes nothing.
    void theEllipsisPicksABatch()
    {
        openWindow();
        field(QStringLiteral("txtBatch"))->setFocus();
        ModalDriver cancelled;
        cancelled.then(cancelList);
        QTest::mouseClick(command(QStringLiteral("cmdBatch")), Qt::LeftButton);
        QTRY_VERIFY(cancelled.finished());
        QCOMPARE(cancelled.stepsRun(), 1);
        regainKeyboard();
        QCOMPARE(field(QStringLiteral("txtBatch"))->text(), QString());

        ModalDriver list;
        list.then(choose(QStringLiteral("2026-049")));
        QTest::mouseClick(command(QStringLiteral("cmdBatch")), Qt::LeftButton);
        QTRY_VERIFY(list.finished());
        QCOMPARE(list.stepsRun(), 1);
        regainKeyboard();
        QTRY_COMPARE(QApplication::focusWidget(), field(QStringLiteral("txtReportDate")));
        QCOMPARE(field(QStringLiteral("txtBatch"))->text(), "2026-049");
        QCOMPARE(field(QStringLiteral("txtReportDate"))->text(), "12/14/2026");
        QVERIFY(option(QStringLiteral("optBatch"))->isChecked());
        QVERIFY(messages->shown.isEmpty());
    }

    // With no batch at all, leaving the box and "..." both say so, and the focus stays in the box.
    void noBatchAtAllIsSaid()
    {
        tables->owner().execute(QStringLiteral("DELETE FROM billing.tbCashCardBatch"));
        openWindow();
        QLineEdit *box = field(QStringLiteral("txtBatch"));
        ModalDriver noList;
        typeBatch(QStringLiteral("2026-048"), noList);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::mouseClick(command(QStringLiteral("cmdBatch")), Qt::LeftButton);
        QTRY_COMPARE(messages->shown.size(), 2);
        for (const MessageBoxRequest &shown : std::as_const(messages->shown)) {
            QCOMPARE(shown.prompt, QStringLiteral("Item does not exists."));
            QCOMPARE(shown.buttons, int(vbExclamation));
        }
        QCOMPARE(noList.stepsRun(), 0);
        QVERIFY(option(QStringLiteral("optDaily"))->isChecked());
    }

    // Enter moves on from the batch box (through its check) and from the report date.
    void enterMovesOn()
    {
        openWindow();
        QLineEdit *box = field(QStringLiteral("txtBatch"));
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        box->setText(QStringLiteral("2026-047"));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), field(QStringLiteral("txtReportDate")));
        QCOMPARE(field(QStringLiteral("txtReportDate"))->text(), "11/30/2026");
        QTest::keyClick(field(QStringLiteral("txtReportDate")), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), command(QStringLiteral("cmdBatch")));
        QVERIFY(messages->shown.isEmpty());
    }

    // A date picker taking the focus chooses the daily report again, whichever option was chosen.
    void aDatePickerChoosesDaily_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("first picker") << 0;
        QTest::newRow("second picker") << 1;
    }

    void aDatePickerChoosesDaily()
    {
        QFETCH(int, index);
        openWindow();
        ModalDriver noList;
        typeBatch(QStringLiteral("2026-048"), noList);
        QVERIFY(option(QStringLiteral("optBatch"))->isChecked());
        QTest::mouseClick(picker(index), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(QApplication::focusWidget(), picker(index));
        QVERIFY(option(QStringLiteral("optDaily"))->isChecked());

        // On its circle: the button is wider than its caption.
        QTest::mouseClick(option(QStringLiteral("optFinal")), Qt::LeftButton, {},
                          QPoint(6, option(QStringLiteral("optFinal"))->height() / 2));
        QTRY_VERIFY(option(QStringLiteral("optFinal"))->isChecked());
        QCOMPARE(QApplication::focusWidget(), option(QStringLiteral("optFinal")));
        QTest::mouseClick(picker(index), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(QApplication::focusWidget(), picker(index));
        QVERIFY(option(QStringLiteral("optDaily"))->isChecked());
        QVERIFY(messages->shown.isEmpty());
    }

    // "&Cancel" and Esc close the window from the empty batch box without checking it: no list,
    // no message, no report, nothing stored.
    void cancelCloses_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }

    void cancelCloses()
    {
        QFETCH(bool, escape);
        const QMap<QString, QString> before = tables->fingerprints();
        openWindow();
        option(QStringLiteral("optFinal"))->setChecked(true);
        QLineEdit *box = field(QStringLiteral("txtBatch"));
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        ModalDriver noList;
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(command(QStringLiteral("cmdCancel")), Qt::LeftButton);
        QTRY_VERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        QCOMPARE(noList.stepsRun(), 0);
        QVERIFY(!Module1::gReport);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(tables->changedSince(before), QStringList());
    }
};

CASHIER_TEST_MAIN(CCReportTest)
#include "tst_ccreport.moc"
