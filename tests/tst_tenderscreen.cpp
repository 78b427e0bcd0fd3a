/*
 * Tests the tender screen window. One check confirms that the shared instance is created once and
 * stays hidden. Others check that label texts and the three text properties keep their values
 * across hiding and showing, and that a new window takes its size and position from saved
 * settings. The last group resizes the window and confirms the frame stays centred. After every
 * show, and after every resize, verifyLaidOut applies the same layout rules.
 */
#include "TestMain.h"
#include "PendingEvents.h"

#include "entry/frmTenderScreen.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"

#include <QLabel>

class TenderScreenTest : public QObject
{
    Q_OBJECT

    static QWidget *frameOf(const frmTenderScreen &window) { return window.findChild<QWidget *>("Frame1"); }

    // Allows one pixel of slack because halving an odd width difference rounds. For example, a
    // 1400-wide window with a 601-wide frame gives an expected x of 399. Both images must cover
    // the whole client rect, and each label must be at least as wide as its size hint, so that no
    // digits are clipped.
    static void verifyLaidOut(const frmTenderScreen &window)
    {
        const QWidget *frame = frameOf(window);
        QVERIFY(qAbs(frame->x() - (window.width() - frame->width()) / 2) <= 1);
        for (const char *name : {"Image1", "Image2"})
            QCOMPARE(window.findChild<QWidget *>(QLatin1String(name))->geometry(), window.rect());
        for (const QLabel *label : {window.lblAmount(), window.lblPaid(), window.lblChange()}) {
            QVERIFY(label->isVisibleTo(frame));
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text() + " is cut off"));
        }
    }

private slots:
    void firstUseLoadsOneHiddenInstance()
    {
        frmTenderScreen *window = frmTenderScreen::instance();
        // A second call must return the same pointer rather than create another window.
        QCOMPARE(frmTenderScreen::instance(), window);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Tender Screen"));
        QVERIFY(window->isWindow());
    }

    void writtenAmountsStayShownAcrossHideAndShow()
    {
        frmTenderScreen *window = frmTenderScreen::instance();
        // The texts are written while the window is hidden, so showing it must not reset or reload
        // them.
        window->lblAmount()->setText("875.50");
        window->lblPaid()->setText("1,000.00");
        window->lblChange()->setText("124.50");
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->hide();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->lblAmount()->text(), QString("875.50"));
        QCOMPARE(window->lblPaid()->text(), QString("1,000.00"));
        QCOMPARE(window->lblChange()->text(), QString("124.50"));
        verifyLaidOut(*window);
        window->hide();
    }

    // Each text property keeps what was written to it, apart from the other two, across hiding
    // and showing; none reaches the labels.
    void textPropertiesKeepWhatWasWritten_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("AmountType") << QByteArray("AmountType");
        QTest::newRow("ChangeType") << QByteArray("ChangeType");
        QTest::newRow("PaidType") << QByteArray("PaidType");
    }

    void textPropertiesKeepWhatWasWritten()
    {
        QFETCH(QByteArray, name);
        // Uses a local window rather than the shared instance, so that values written by other
        // tests cannot leak in.
        frmTenderScreen window;
        const QList<QByteArray> names{"AmountType", "ChangeType", "PaidType"};
        for (const QByteArray &each : names)
            QCOMPARE(window.property(each).toString(), QString());
        // QObject::setProperty returns true only for a property the class declares, so a misspelt
        // name fails here instead of creating a dynamic property.
        QVERIFY(window.setProperty(name, QString("CASH")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.hide();
        for (const QByteArray &each : names)
            QCOMPARE(window.property(each).toString(), each == name ? QString("CASH") : QString());
        for (const QLabel *label : {window.lblAmount(), window.lblPaid(), window.lblChange()})
            QVERIFY(label->text().isEmpty());
    }

    void loadRestoresTheSavedSizeAndPlace()
    {
        // The settings must be saved before construction, because the window reads them when it is
        // built, without being shown.
        SettingsStore::SaveSetting("WindowSize", "Tender Screen Width", "15000");
        SettingsStore::SaveSetting("WindowSize", "Tender Screen Height", "9000");
        SettingsStore::SaveSetting("WindowSize", "Tender Screen Left", "1440");
        SettingsStore::SaveSetting("WindowSize", "Tender Screen Top", "720");

        frmTenderScreen restored;
        // Settings are stored in twips and converted through logical DPI, so the expected pixels
        // are each saved value times pixelsPerTwip, rounded.
        const double pixelsPerTwip = restored.logicalDpiX() / double(Twips::PerInch);
        QCOMPARE(restored.size(), QSize(qRound(15000 * pixelsPerTwip), qRound(9000 * pixelsPerTwip)));
        QCOMPARE(restored.pos(), QPoint(qRound(1440 * pixelsPerTwip), qRound(720 * pixelsPerTwip)));
        QVERIFY(!restored.isVisible());
    }

    void resizeKeepsTheFrameCentred_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("amount");
        QTest::newRow("wide") << QSize(1400, 800) << "875.50";
        // Here the window is smaller than the frame, so the centred x may be negative; the
        // one-pixel rule still applies.
        QTest::newRow("narrower than the frame") << QSize(400, 300) << "875.50";
        QTest::newRow("amount wider than usual") << QSize(1000, 700) << "123,456,789,012.34";
    }

    void resizeKeepsTheFrameCentred()
    {
        QFETCH(QSize, size);
        QFETCH(QString, amount);
        frmTenderScreen window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(size);
        window.lblAmount()->setText(amount);
        // Lets the resize and text change finish laying out before the geometry is read.
        runPendingEvents();
        QCOMPARE(window.size(), size);
        verifyLaidOut(window);
    }
};

CASHIER_TEST_MAIN(TenderScreenTest)
#include "tst_tenderscreen.moc"
