/*
 * Every reported error ends here. The Trapped wrappers run a window's handler inside HandleEvent,
 * which catches any exception, shows it in a box and appends a record to the log beside the
 * executable. Each record holds the title line, the server date, the message and the form and
 * procedure names, with CRLF line ends in the local 8-bit encoding. LogError and LogAndRaiseError
 * write records without a box, and the latter rethrows. A failed write is reported once per run
 * and is never thrown.
 */
#include "ErrorTrap.h"

#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace ErrorTrap {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString titleLine()
{
    return App::Title() + QLatin1Char(' ') + App::VersionText();
}

// The server's date and time as read at start-up, the same in every record of a run.
QString dateLine()
{
    const auto serverDate = VB::ParseDateTime(Module1::gServerDate);
    if (!serverDate)
        return QString();
    // The C locale keeps AM/PM in English on any workstation; when gServerDate does not parse, the
    // line is empty instead of failing.
    return QLocale::c().toString(*serverDate, QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

// "ERROR: " with a sign position: a blank before zero or a positive number, "-" before a negative.
QString signedNumber(long number)
{
    return number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
}

QString withCrLf(QString text)
{
    // Bare CR, bare LF and CRLF all become CRLF, so multi-line messages match the record's other
    // lines; CRLF is matched first so that it is not doubled.
    return text.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), crlf);
}

// Told once per run: a log that cannot be written now usually cannot be written for the rest of
// the run either, and a box after every error's own box would bury the errors.
void reportUnwritableLog(const QFile &log)
{
    // The flag is function-static, so it holds for the whole process.
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    MsgBox(QStringLiteral("The error log %1 cannot be written (%2). Errors are still shown, but they may be "
                          "missing from the log; please tell the system administrator.")
               .arg(QDir::toNativeSeparators(log.fileName()), log.errorString()),
           vbExclamation | vbOKOnly);
}

void appendRecord(const QString &message, const QString &formName, const QString &procedureName)
{
    QFile log(LogFilePath());
    const QByteArray record = (titleLine() + crlf + dateLine() + crlf + withCrLf(message) + crlf
                               + QStringLiteral("Form: ") + formName + crlf + QStringLiteral("Procedure: ")
                               + procedureName + crlf + QString(80, QLatin1Char('=')) + crlf)
                                  .toLocal8Bit();
    // A failed open, a short write and a failed flush all count as unwritable; the file closes
    // when log goes out of scope.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append) || log.write(record) != record.size() || !log.flush())
        reportUnwritableLog(log);
}

} // namespace

QString LogFilePath()
{
    // For an executable named app, the log is APP.ERR in App::Path().
    return QDir(App::Path()).filePath(App::EXEName().toUpper() + QStringLiteral(".ERR"));
}

// The user reads what went wrong; the number is for whoever reads the log.
void ShowAndLogError(const QString &formName, const QString &procedureName, const RuntimeError &error)
{
    // The box comes before the log write, so the user sees the error even when the write then
    // fails with its own box.
    MsgBox(error.standardText(), vbCritical | vbOKOnly, QStringLiteral("Error"));
    appendRecord(QStringLiteral("ERROR: ") + signedNumber(error.number()) + crlf + error.standardText(), formName,
                 procedureName);
}

void HandleEvent(const QString &formName, const QString &procedureName, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        // catch (...) takes every exception type, so none escapes the handler; the error shown is
        // the one RuntimeError::current() gives.
        ShowAndLogError(formName, procedureName, RuntimeError::current());
    }
}

FormEvents::Handler Trapped(const QString &formName, const QString &procedureName, FormEvents::Handler handler)
{
    // The names are captured by value, so the wrapper does not depend on the caller's strings
    // after it returns.
    return [formName, procedureName, handler = std::move(handler)] { HandleEvent(formName, procedureName, handler); };
}

FormEvents::CheckHandler TrappedCheck(const QString &formName, const QString &procedureName,
                                      FormEvents::CheckHandler check)
{
    return [formName, procedureName, check = std::move(check)](bool &cancel) {
        // checked turns true only when check returns normally; after a caught error, cancel is
        // forced true even if the check had set it false.
        bool checked = false;
        HandleEvent(formName, procedureName, [&] {
            check(cancel);
            checked = true;
        });
        if (!checked)
            cancel = true;
    };
}

FormEvents::KeyDownHandler TrappedKeyDown(const QString &formName, const QString &procedureName,
                                          FormEvents::KeyDownHandler handler)
{
    return [formName, procedureName, handler = std::move(handler)](int &keyCode, Qt::KeyboardModifiers shift) {
        // The key arguments are captured by reference, so any change the handler made before
        // throwing stays with the caller's key.
        HandleEvent(formName, procedureName, [&] { handler(keyCode, shift); });
    };
}

FormEvents::KeyPressHandler TrappedKeyPress(const QString &formName, const QString &procedureName,
                                            FormEvents::KeyPressHandler handler)
{
    return [formName, procedureName, handler = std::move(handler)](int &keyAscii) {
        HandleEvent(formName, procedureName, [&] { handler(keyAscii); });
    };
}

void LogError(const QString &formName, const QString &procedureName, const QString &errorNumber,
              const QString &errorDescription)
{
    // The number is written as given, without the sign padding that ShowAndLogError applies.
    appendRecord(QStringLiteral("ERROR: ") + errorNumber + crlf + errorDescription, formName, procedureName);
}

void LogAndRaiseError(const QString &formName, const QString &procedureName, const QString &remarks,
                      const RuntimeError &error)
{
    QString message = titleLine() + crlf + dateLine() + crlf
        + QStringLiteral("Description: ") + QString::number(error.number()) + QLatin1Char(' ') + error.description() + crlf
        + QStringLiteral("Source: ") + error.source() + QStringLiteral("; ") + formName + QStringLiteral("; ")
        + procedureName + crlf;
    if (!remarks.isEmpty())
        message += QStringLiteral("Remarks: ") + remarks;
    appendRecord(message, formName, procedureName);
    // The record is written before the throw, so it exists even when the caller catches the error;
    // throw error throws a copy of type RuntimeError.
    throw error;
}

} // namespace ErrorTrap
