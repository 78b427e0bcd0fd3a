/*
 * Holds a runtime error's number, description and source, with a std::string copy of the
 * description made at construction. standardMessage looks up the fixed text for a number, and
 * standardText prefers that text over the stored description. current() turns whatever exception
 * is being handled into a RuntimeError, so a catch-all handler can report any failure through this
 * one type.
 */
#include "RuntimeError.h"

#include "App.h"

#include <QHash>
#include <new>

RuntimeError::RuntimeError(long number, QString description, QString source)
    : m_number(number),
      m_description(std::move(description)),
      m_source(source.isEmpty() ? App::Title() : std::move(source)),
      m_what(m_description.toStdString())
{
}

QString RuntimeError::standardMessage(long number)
{
    // Built once on the first call. A number not listed gives an empty QString from value(), which
    // standardText reads as "use the description".
    static const QHash<long, QString> texts = {
        {3, QStringLiteral("Return without GoSub")},
        {5, QStringLiteral("Invalid procedure call or argument")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Out of memory")},
        {9, QStringLiteral("Subscript out of range")},
        {10, QStringLiteral("This array is fixed or temporarily locked")},
        {11, QStringLiteral("Division by zero")},
        {13, QStringLiteral("Type mismatch")},
        {14, QStringLiteral("Out of string space")},
        {28, QStringLiteral("Out of stack space")},
        {35, QStringLiteral("Sub or Function not defined")},
        {48, QStringLiteral("Error in loading DLL")},
        {51, QStringLiteral("Internal error")},
        {52, QStringLiteral("Bad file name or number")},
        {53, QStringLiteral("File not found")},
        {55, QStringLiteral("File already open")},
        {57, QStringLiteral("Device I/O error")},
        {58, QStringLiteral("File already exists")},
        {61, QStringLiteral("Disk full")},
        {62, QStringLiteral("Input past end of file")},
        {67, QStringLiteral("Too many files")},
        {68, QStringLiteral("Device unavailable")},
        {70, QStringLiteral("Permission denied")},
        {71, QStringLiteral("Disk not ready")},
        {75, QStringLiteral("Path/File access error")},
        {76, QStringLiteral("Path not found")},
        {91, QStringLiteral("Object variable or With block variable not set")},
        {92, QStringLiteral("For loop not initialized")},
        {93, QStringLiteral("Invalid pattern string")},
        {94, QStringLiteral("Invalid use of Null")},
        {380, QStringLiteral("Invalid property value")},
        {381, QStringLiteral("Invalid property array index")},
        {424, QStringLiteral("Object required")},
        {429, QStringLiteral("ActiveX component can't create object")},
        {438, QStringLiteral("Object doesn't support this property or method")},
        {440, QStringLiteral("Automation error")},
        {445, QStringLiteral("Object doesn't support this action")},
        {446, QStringLiteral("Object doesn't support named arguments")},
        {449, QStringLiteral("Argument not optional")},
        {450, QStringLiteral("Wrong number of arguments or invalid property assignment")},
        {481, QStringLiteral("Invalid picture")},
        {482, QStringLiteral("Printer error")},
        {1004, QStringLiteral("Application-defined or object-defined error")},
    };
    return texts.value(number);
}

QString RuntimeError::standardText() const
{
    const QString text = standardMessage(m_number);
    // Example: number 11 gives "Division by zero" whatever its description, while 3021, which has
    // no entry, keeps its own description.
    return text.isEmpty() ? m_description : text;
}

RuntimeError RuntimeError::current()
{
    try {
        // Must run inside a catch block: the bare throw rethrows the exception being handled, and
        // with none in flight std::terminate is called.
        throw;
    } catch (const RuntimeError &e) {
        return e;
    } catch (const std::bad_alloc &) {
        // bad_alloc is caught before std::exception, from which it derives; otherwise the general
        // handler would take it.
        return RuntimeError(OutOfMemory, standardMessage(OutOfMemory));
    } catch (const std::exception &e) {
        // The what() text is read as local 8-bit text.
        return RuntimeError(ApplicationDefined, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // An exception of any other type carries no text, so the standard text of
        // ApplicationDefined stands in.
        return RuntimeError(ApplicationDefined, standardMessage(ApplicationDefined));
    }
}
