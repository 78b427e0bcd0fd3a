#pragma once

#include "PrintConnection.h"
#include "ReportDefinition.h"

#include "platform/Connection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace ReportEngine {

// Raises when the location is not "DATABASE.dbo.object" (or "DATABASE..object"): without "." it
// names no database, and anything but a plain object name could change what a statement does.
void CheckLocation(const QString &location, const QString &table);

// The rows a table gave: lower-case column names, each row's values as the database layer reads
// them, and each row's values as the layout shows them (ColumnValue.h).
struct TableRows
{
    QStringList columns;
    QList<QVariantList> values;
    QList<QStringList> texts;
};

// One database table of an opened report: where its rows come from and the connection it reads
// them through.
class ReportTable
{
public:
    // Raises when the template's location is not a valid location (see setLocation). The tables of
    // one report and of its subreports share the print's connection.
    ReportTable(TableDefinition definition, QString reportName, std::shared_ptr<PrintConnection> printConnection);

    QString name() const { return m_definition.name; }
    const TableDefinition &definition() const { return m_definition; }

    // "DATABASE.dbo.object": the hospital database (a schema of the session's database), its owner
    // and the table, view or procedure. A location without "." or that is no plain object name
    // raises, and the table keeps its location.
    QString location() const { return m_definition.location; }
    void setLocation(const QString &location);

    // Connects the table through the print's connection (PrintConnection.h), a clone of the session
    // opened from its settings in memory (no password passes through the program). databaseName is the database the caller
    // pointed the table at: it must be the database part of the location, so that a table is never
    // read from another database than it was logged on to. A refused connection raises the
    // database's error.
    void logOn(const Database::Connection &session, const QString &databaseName);
    bool isLoggedOn() const;

    // The rows for the parameter values (lower-case parameter name to value), every value bound.
    // Raises when the table is not logged on, when a column the template names is missing from
    // the rows, and the database's error when the statement fails.
    TableRows fetch(const QHash<QString, QVariant> &parameterValues) const;

private:
    QString statement() const;
    QVariantList boundValues(const QHash<QString, QVariant> &parameterValues) const;
    void checkColumns(const QStringList &columns) const;

    TableDefinition m_definition;
    QString m_reportName;
    std::shared_ptr<PrintConnection> m_printConnection;
    Database::Connection m_connection;
};

} // namespace ReportEngine
