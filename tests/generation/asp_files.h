#pragma once

#include <QString>
#include <QStringList>

// The files the classic ASP tests read, write and check.

// A file written in the ANSI code page, as text.
QString ansiText(const QString &path);

// Writes the text in the ANSI code page, making the folders above it.
void writeFile(const QString &path, const QString &text);

// What a checker says of a file: empty when it passed.
QString checked(const QString &program, const QStringList &arguments);
