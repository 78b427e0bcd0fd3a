#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "ModalDriver.h"

#include "entry/frmReceiptsInfo.h"
#include "platform/App.h"
#include "platform/Hourglass.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString RefusedMessage = "Please enter Senior Disc. ID.";

QLineEdit *idField(QWidget *window)
{
    return control<QLineEdit>(window, "txtPWDID");
}

QPushButton *button(QWidget *window, const char *name)
{
    return control<QPushButton>(window, QLatin1String(name));
}

// Accept as the cashier presses it: a click, or Enter in the ID, which moves on to the button,
// and Enter on the button.
void pressAccept(QWidget *window, bool byKeys)
{
    QPushButton *accept = button(window, "cmdAccept");
    if (!byKeys) {
        QTest::mouseClick(accept, Qt::LeftButton);
        return;
    }
    QTest::keyClick(idField(window), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), accept);
    QTest::keyClick(accept, Qt::Key_Return);
}

// Shows the window modally with `step` acting in it. True when the step ran and closed it.
bool showWith(frmReceiptsInfo &dialog, ModalDriver::Step step)
{
    ModalDriver driver;
    driver.then(std::move(step));
    dialog.exec();
    return driver.stepsRun() == 1 && driver.windowsLeftOpen() == 0;
}

} // namespace

class ReceiptsInfoTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;

private slots:
    void init()
    {
        messages.clear();
    }

    // Only the senior discount refuses an empty ID, and keeps the window open for one to be
    // typed. Anything typed, blanks included, is taken as it stands.
    void theIdIsAcceptedOrRefused_data()
    {
        QTest::addColumn<QString>("discountType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<bool>("refused");
        QTest::newRow("senior, an ID, click") << "CF" << "SC-0012345" << false << false;
        QTest::newRow("senior, an ID, Enter") << "CF" << "SC-0012345" << true << false;
        QTest::newRow("senior, blanks only") << "CF" << "   " << false << false;
        QTest::newRow("senior, empty, click") << "CF" << "" << false << true;
        QTest::newRow("senior, empty, Enter") << "CF" << "" << true << true;
        QTest::newRow("other discount, empty") << "PW" << "" << false << false;
        QTest::newRow("other discount, an ID") << "PW" << "PWD-77" << true << false;
        QTest::newRow("no discount code, empty") << "" << "" << true << false;
    }

    void theIdIsAcceptedOrRefused()
    {
        QFETCH(QString, discountType);
        QFETCH(QString, typed);
        QFETCH(bool, byKeys);
        QFETCH(bool, refused);
        const QString typedLater = "SC-0099";
        frmReceiptsInfo dialog;
        dialog.setDiscountType(discountType);
        const auto cashier = [&](QWidget *window) {
            QCOMPARE(QApplication::focusWidget(), idField(window));
            QTest::keyClicks(idField(window), typed);
            pressAccept(window, byKeys);
            if (!refused)
                return;
            QCOMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.shown[0].prompt, RefusedMessage);
            QCOMPARE(messages.shown[0].icon(), int(vbExclamation));
            QCOMPARE(messages.shown[0].buttonSet(), int(vbOKOnly));
            QCOMPARE(messages.shown[0].title, App::Title());
            QVERIFY(window->isVisible());
            QVERIFY(!dialog.Accept());
            QTest::mouseClick(idField(window), Qt::LeftButton);
            QTest::keyClicks(idField(window), typedLater);
            pressAccept(window, byKeys);
        };
        QVERIFY(showWith(dialog, cashier));
        QCOMPARE(messages.shown.size(), refused ? 1 : 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.Accept());
        QCOMPARE(dialog.PWDID(), refused ? typedLater : typed);
    }

    // Every way out but Accept leaves Accept false, also after an earlier showing was accepted,
    // and checks nothing: an empty ID under the senior discount closes without a message. The ID
    // accepted before stays readable, but the next showing does not offer it for another receipt.
    void everyOtherWayOutLeavesAcceptFalse_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close box";
    }

    void everyOtherWayOutLeavesAcceptFalse()
    {
        QFETCH(QString, way);
        frmReceiptsInfo dialog;
        dialog.setDiscountType("CF");
        const auto acceptAnId = [](QWidget *window) {
            QTest::keyClicks(idField(window), "SC-0012345");
            pressAccept(window, false);
        };
        QVERIFY(showWith(dialog, acceptAnId));
        QVERIFY(dialog.Accept());

        const auto leave = [&](QWidget *window) {
            QVERIFY(idField(window)->text().isEmpty());
            if (way == "Cancel")
                QTest::mouseClick(button(window, "cmdCancel"), Qt::LeftButton);
            else if (way == "Esc")
                QTest::keyClick(idField(window), Qt::Key_Escape);
            else
                window->close();
            QVERIFY(!window->isVisible());
        };
        QVERIFY(showWith(dialog, leave));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.Accept());
        QCOMPARE(dialog.PWDID(), "SC-0012345");
    }

    // The save shows the window under its hourglass: the cashier types with the ordinary pointer,
    // and the hourglass is back once the window has closed.
    void theCashierTypesWithTheOrdinaryPointer()
    {
        const Hourglass saving;
        frmReceiptsInfo dialog;
        dialog.setDiscountType("CF");
        const auto lookAtThePointer = [](QWidget *window) {
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            QTest::mouseClick(button(window, "cmdCancel"), Qt::LeftButton);
        };
        QVERIFY(showWith(dialog, lookAtThePointer));
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
};

CASHIER_TEST_MAIN(ReceiptsInfoTest)
#include "tst_receiptsinfo.moc"
