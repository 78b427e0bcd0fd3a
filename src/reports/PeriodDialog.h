#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QString>

class QDate;
class QDateEdit;
class QLineEdit;
class QPushButton;

// The protocol of the dialogs that ask for a report's period: the caller calls Show, which sets
// the window's defaults and returns when the window has closed, and then reads the window's
// properties. Every date property is "MM/dd/yyyy" text after "&View Report" and "" after
// "&Cancel", Esc or the close box, so an empty first date tells the caller that the user
// cancelled; the other properties keep the last value that "&View Report" gave them.
//
// Each window exists once for the program's run (its Instance()), so its properties stay readable
// after it has closed and start empty; it has no parent and is modal over the whole program.
class PeriodDialog : public QDialog
{
    Q_OBJECT
public:
    void Show();
    // "&Cancel", Esc and the close box.
    void reject() override;

protected:
    // Whether an emptied ID box lets the focus go without a look-up.
    enum class EmptyID { Passes, IsChecked };

    struct Controls
    {
        QWidget *firstField;
        QPushButton *cmdView;
        QPushButton *cmdCancel;
    };

    struct Collector
    {
        QLineEdit *txtCollectorID;
        QLineEdit *txtCollectorName;
        EmptyID empty;
    };

    PeriodDialog();

    void setUp(const QString &formName, const Controls &controls);
    // The collector variants: the ID box opens on the current collector, is checked when the focus
    // leaves it for "&View Report" or a field, and gives SelectedCollector.
    void setUpCollector(const Collector &collector);

    // The collector's ID as typed at the last "&View Report", without blanks around it.
    QString SelectedCollector() const;

    // The defaults of each showing.
    virtual void Form_Load() = 0;
    // "&View Report": the pickers' choices into the properties.
    virtual void storeDates() = 0;
    virtual void clearDates() = 0;

    // The server's date read at start-up, as the day and month pickers open on it.
    static QDate ServerDate();
    static QString DateOf(const QDateEdit *picker);
    // The first day of the picker's month.
    static QString FirstOfMonth(const QDateEdit *picker);

    // Enter in a date picker moves on by one field. A Tab walks the picker's parts before it
    // leaves, so the picker is put on its last part first; the key is taken here, so that a
    // window's own Enter handling does not queue a second Tab.
    static void TabOnEnter(QDateEdit *picker, int &keyCode);

    template<typename Window>
    static Window &instanceOf();

private:
    void cmdView_Click();
    void txtCollectorID_KeyPress(int &keyAscii);
    void txtCollectorID_Validate(bool &cancel);

    QString m_formName;
    QWidget *m_firstField = nullptr;
    Collector m_collector{};
    QString m_selectedCollector;
};

template<typename Window>
Window &PeriodDialog::instanceOf()
{
    static QPointer<Window> window;
    if (!window) {
        window = new Window;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    return *window;
}

// The dialog of the program's run shown; it returns when the window has closed, its choices ready
// to be read.
template<typename Window>
const Window &ShownPeriodDialog()
{
    Window &window = Window::Instance();
    window.Show();
    return window;
}
