#pragma once

#include <QString>
#include <QDir>
#include <QTemporaryDir>

// A folder that lives as long as the test that made it.
class TempDir
{
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
