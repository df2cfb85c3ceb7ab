#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace pelmora::db {
class Connection;
}

// The checks every test that writes Delphi files runs over them: the Pascal parse of the units and
// the project file, the form files' syntax, each form file against its class, and the statements
// of the form files prepared on the application database.

// A class of a unit's interface as the parse checker lists it; names in upper case, as Pascal
// reads them without regard to case.
struct PascalClass
{
    QMap<QString, QString> fields; // name -> class
    QSet<QString> methods;
};

// One object of a form file: its name, class and the handlers its events name, and its properties
// as written (strings decoded).
struct FormObject
{
    QString name;
    QString className;
    QStringList events;
    QMap<QString, QStringList> texts; // quoted and string-list properties, decoded
};

// The parse checker over the files: the problems it reported (empty when every file parsed), and
// the classes it listed, by upper-case name.
QString parsePascal(const QStringList &files, QMap<QString, PascalClass> *classes);

// Reads a form file (Windows-1252): the problems of its syntax (objects and ends balanced, strings
// closed with apostrophes doubled, item and string lists and binary data closed), empty when there
// are none, and its objects from the root down.
QString readFormFile(const QString &path, QList<FormObject> *objects);

// The whole check of a folder of Delphi files: every .pas and .dpr parses, every .dfm reads, each
// form's objects hold every field of its class with that class, and every event names a method of
// the class. The problems, one a line; empty when there are none.
QString checkDelphiFolder(const QString &folder);

// Prepares on the connection every statement the form files of the folder hold (a dataset's five,
// a lookup query's SELECT); the statements the server rejected with its message, one a line.
QString prepareFormStatements(const QString &folder, pelmora::db::Connection &connection);

// The file's text decoded from Windows-1252, its lines split at CR LF.
QStringList ansiLines(const QString &path);
