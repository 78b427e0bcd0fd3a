#pragma once

#include <QWidget>
#include <memory>

namespace Ui { class frmTenderScreen; }
class QLabel;

// The customer-facing display beside the counter: the amount to pay, the cash tendered and the
// change in large type. It has no input; the receipt entry window writes the three value labels
// and the main frame shows it. Closing it only hides it, so the labels keep their last values.
class frmTenderScreen : public QWidget
{
    Q_OBJECT
public:
    // Loads the window (its saved size, place and state) without showing it.
    explicit frmTenderScreen(QWidget *parent = nullptr);
    ~frmTenderScreen() override;

    // The one tender screen of the run, loaded on first use and never shown by this call.
    static frmTenderScreen *instance();

    // The value labels; their texts are written by the caller in display form.
    QLabel *lblAmount() const;
    QLabel *lblPaid() const;
    QLabel *lblChange() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Resize();
    void applyFonts();
    void loadPictures();

    std::unique_ptr<Ui::frmTenderScreen> ui;
};
