#pragma once

#include <QString>
#include <exception>
#include <string>

// The program's one run-time error: a number, a description and the source that raised it.
// Everything that fails (a database call, a conversion, a report) reaches its caller as one of these.
class RuntimeError : public std::exception
{
public:
    // Numbers of the errors the program raises itself.
    enum Number : long {
        InvalidProcedureCall = 5,
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        DivisionByZero = 11,
        TypeMismatch = 13,
        FileNotFound = 53,
        PathFileAccessError = 75,
        ObjectNotSet = 91,
        InvalidPropertyValue = 380,
        InvalidPropertyArrayIndex = 381,    // a grid's row or column out of range
        PrinterError = 482,
        ApplicationDefined = 1004,
        NoCurrentRecord = 3021,             // a recordset before its first or after its last row
        ItemNotFound = 3265,                // a recordset without the column asked for
        DatabaseConnectionLost = 3709,      // the connection to the server was lost
        DatabaseUnspecified = -2147467259,  // the server could not be reached or refused the log-on
        DatabaseStatement = -2147217900,    // the server refused a statement
    };

    RuntimeError(long number, QString description, QString source = QString());

    long number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }

    const char *what() const noexcept override { return m_what.c_str(); }

    // The standard text that belongs to an error number, "" for a number without one.
    static QString standardMessage(long number);
    // The standard text of this error's number; errors without one (database errors among them)
    // read as their description, so that the user always learns what went wrong.
    QString standardText() const;

    // Inside a catch block: the exception being handled as a RuntimeError; anything else the
    // program did not expect becomes an application-defined error with its text.
    static RuntimeError current();

private:
    long m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};
