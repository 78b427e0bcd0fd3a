/*
 * Builds the customer-facing tender display from its designer form, gives the captions and value
 * labels their large fonts, puts the program folder's logo picture behind them and restores the
 * saved window geometry, all during construction. One window is shared through instance(), which
 * creates it on first call and deletes it when the application is about to quit. Other code fills
 * the value labels through the three accessors. A resize of the window or of the central frame
 * recentres the frame horizontally and stretches both pictures over the client area.
 */
#include "entry/frmTenderScreen.h"
#include "ui_frmTenderScreen.h"

#include "platform/App.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPointer>

namespace {

// The widest amount the value labels keep room for without the frame changing size.
const QString widestUsualAmount = QStringLiteral("9,999,999.99");

QFont captionFont()
{
    QFont font;
    // The families are tried in order, so the first one installed on the machine is used and the
    // style hint covers the case where none is.
    font.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(27.75);
    font.setBold(true);
    return font;
}

QFont amountFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(48);
    font.setBold(true);
    return font;
}

} // namespace

frmTenderScreen::frmTenderScreen(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::frmTenderScreen>())
{
    ui->setupUi(this);
    applyFonts();
    loadPictures();
    ui->Frame1->installEventFilter(this);
    Form_Load();
}

frmTenderScreen::~frmTenderScreen() = default;

frmTenderScreen *frmTenderScreen::instance()
{
    // QPointer becomes null once the window is deleted, so a call after deletion builds a new
    // window instead of returning a dangling pointer.
    static QPointer<frmTenderScreen> window;
    if (!window) {
        window = new frmTenderScreen;
        // The window has no parent, so nothing else deletes it; it is released when the event loop
        // ends.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    return window;
}

QLabel *frmTenderScreen::lblAmount() const
{
    return ui->lblAmount;
}

QLabel *frmTenderScreen::lblPaid() const
{
    return ui->lblPaid;
}

QLabel *frmTenderScreen::lblChange() const
{
    return ui->lblChange;
}

void frmTenderScreen::Form_Load()
{
    Module1::RestoreWindowSize(this);
    // Image2 is sized with Image1 on every resize but stays hidden; only Image1 shows the picture.
    ui->Image2->hide();
}

void frmTenderScreen::Form_Resize()
{
    const QRect client = rect();
    ui->Image2->setGeometry(client);
    // Only x changes and y keeps its designed value: an 800-wide client with a 500-wide frame puts
    // the frame at x = 150.
    ui->Frame1->move((client.width() - ui->Frame1->width()) / 2, ui->Frame1->y());
    ui->Image1->setGeometry(client);
}

void frmTenderScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The frame follows its contents, so an amount wider than usual widens it; it must then be
// centred again.
bool frmTenderScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Frame1 && event->type() == QEvent::Resize)
        Form_Resize();
    // The base result is returned, so the resize still reaches the frame itself.
    return QWidget::eventFilter(watched, event);
}

void frmTenderScreen::applyFonts()
{
    for (QLabel *caption : {ui->Label3, ui->Label1, ui->Label2})
        caption->setFont(captionFont());
    for (QLabel *amount : {ui->lblAmount, ui->lblPaid, ui->lblChange}) {
        amount->setFont(amountFont());
        // A typical amount then fits within the label's minimum width and leaves the frame's size
        // alone.
        amount->setMinimumWidth(amount->fontMetrics().horizontalAdvance(widestUsualAmount));
    }
}

// Without its picture the window keeps its plain background; the amounts matter, not the picture.
void frmTenderScreen::loadPictures()
{
    const QPixmap background(QDir(App::Path()).filePath(QStringLiteral("CorvaneLogo.jpg")));
    ui->Image1->setPixmap(background);
    ui->Image2->setPixmap(background);
}
