#pragma once

#include "db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The files the classic ASP tests read, write and check, and the statements their pages ran.

// A file written in the ANSI code page, as text.
QString ansiText(const QString &path);

// Writes the text in the ANSI code page, making the folders above it.
void writeFile(const QString &path, const QString &text);

// What a checker says of a file: empty when it passed.
QString checked(const QString &program, const QStringList &arguments);

// The path as the pages see it under Wine.
QString windowsPath(const QString &path);

// Copies the site framework's stub files (tests/fixtures/asp-site) into the folder.
void copySiteFramework(const QString &site);

// A statement a page ran under the shim, with the values bound to it (null for "NULL:").
struct RecordedStatement
{
    QString sql;
    QList<QVariant> values;
};

// The statements of a shim's log, in the order the page ran them.
QList<RecordedStatement> recordedStatements(const QStringList &log);

// Prepares and runs each statement on the connection with its values bound as text the server
// converts, as the pages bind them, fetching a query's first row, then commits: empty when every
// one ran, else what Firebird said of each that did not (and "no statement" when there is none).
QString runRecordedStatements(const QList<RecordedStatement> &statements, pelmora::db::Connection &connection);

// What Firebird says when preparing the statement on the connection: empty when it takes it.
QString preparingSays(pelmora::db::Connection &connection, const QString &sql);
