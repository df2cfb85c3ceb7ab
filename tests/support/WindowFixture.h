#pragma once

#include "designer/FirebirdAsp.h"
#include "repository/Dados.h"

#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The main window's core over a new repository in a temporary folder: config.ini in the executable
// folder points the data module at it, and the seeds and reads go through connections of their own,
// which see only what the module made durable.
class WindowFixture : public testing::Test
{
protected:
    // The executable and working folders are these subfolders of the temporary folder; empty names
    // stand for the temporary folder itself.
    explicit WindowFixture(const QString &executableFolder = {}, const QString &workingFolder = {});

    void SetUp() override;
    void TearDown() override;

    QString repositoryPath() const { return dir.file(QStringLiteral("PROJETOS.FDB")); }

    // Writes config.ini with the extra lines, on the repository given or on the fixture's own.
    void writeConfig(const QString &extraLines, const QString &repository = {});
    // Builds the data module and the window over the folders, as config.ini stands now.
    pelmora::designer::FirebirdAsp &create();
    // Writes config.ini with the extra lines, builds the module and the window and sets the
    // station's address and version.
    void start(const QString &configLines = {});

    // Runs statements (";" at line ends) through a connection of their own and commits them.
    void seed(const QString &script);
    // The first value of the first committed row (null when there is none).
    QVariant committed(const QString &sql);
    // Committed rows: column name to text (empty for null).
    QList<QMap<QString, QString>> committedRows(const QString &sql);

    pelmora::shell::ControlRegistry &c() { return asp->controls(); }
    pelmora::repository::Dados &d() { return *dados; }

    TempDir dir;
    pelmora::designer::FirebirdAsp::Folders folders;
    ScriptedUserInterface ui;
    std::unique_ptr<pelmora::repository::Dados> dados;
    std::unique_ptr<pelmora::designer::FirebirdAsp> asp;
};
