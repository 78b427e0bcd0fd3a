// Times the print of an official receipt as the cashier's reprint prints it: the collector's row
// of the print buffer written, then OR.rpt opened from the program folder, its tables logged on
// with the signed-in session, rendered and printed without any dialog; the printer is a PDF file
// (Report::setDirectPrintFile), as in the tests. It prints the median of the prints and their
// quartiles, in milliseconds, and last a line "print median X.XX ms" that scripts/print-against
// reads. It works on a scratch copy of the database that CASHIER_TEMPLATE_DB names on the server of
// the libpq settings (scripts/with-test-db provides both), signed in as the demo cashier.
//
// print_benchmark [PRINTS]: PRINTS timed prints (default 40) after five untimed ones.

#include "core/SessionValues.h"
#include "platform/Currency.h"
#include "platform/report/Report.h"
#include "records/clsReceiptPrinting.h"
#include "shell/Module1.h"

#include "ReceiptBenchmark.h"
#include "ScratchDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace ReceiptBenchmark;

namespace {

constexpr int WarmUps = 5;

// The demo's receipt paid by cash, cheque and card, printed as its reprint prints it.
void printReceipt()
{
    const QString number = QStringLiteral("OR0001002A");
    clsReceiptPrinting printer;
    printer.setConnect(Module1::gConnection);
    printer.setUserID(Module1::gCashierID);
    printer.setReprint(true);
    printer.AddDetail(QString(), QStringLiteral("IP-26-0001"), QStringLiteral("PAYMENT FOR DISCHARGE"),
                      Currency::fromText(QStringLiteral("3475.25")), number, QStringLiteral("I"));
    printer.setCashMode(QStringLiteral("*"));
    printer.setCheckMode(QStringLiteral("*"));
    printer.setCreditCardMode(QStringLiteral("*"));
    printer.SaveBuffer();
    printer.setReceiptNum(number);
    printer.setPayor(QStringLiteral("ROSA M. VILLANUEVA"));
    printer.setCheckNo(QStringLiteral("CHK-0045521"));
    printer.setCheckDate(QStringLiteral("12/13/2026"));
    printer.setCard(QStringLiteral("VISA"));
    printer.setApprovalNum(QStringLiteral("AP-778812"));
    printer.setCashier(QStringLiteral("JSD"));
    printer.setDirectPrint(true);
    printer.PrintReceipt(nullptr);
}

void run(const Database::Connection &owner, int prints)
{
    const QTemporaryDir folder;
    Module1::gConnection = programSession(owner);
    Module1::gCashierID = SignInCode;
    Module1::gHospitalName = QStringLiteral("Benchmark Hospital");
    Module1::gViewReceipt = false;
    ReportEngine::Report::setDirectPrintFile(folder.filePath(QStringLiteral("receipt.pdf")));

    for (int i = 0; i < WarmUps; ++i)
        printReceipt();
    QList<double> times;
    for (int i = 0; i < prints; ++i) {
        QElapsedTimer timer;
        timer.start();
        printReceipt();
        times << milliseconds(timer.nsecsElapsed());
    }
    std::printf("receipt print (OR.rpt to PDF), %d prints: quartiles %.2f / %.2f / %.2f ms\n", prints,
                quantile(times, 0.25), median(times), quantile(times, 0.75));
    std::printf("print median %.2f ms\n", median(times));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int prints = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 40;
    return ScratchDatabase::run("print_benchmark", [prints](const Database::Connection &owner) { run(owner, prints); });
}
