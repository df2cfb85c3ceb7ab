#pragma once

#include "generation_fixture.h"

#include "designer/FirebirdAsp.h"
#include "generation/commands/PageCommands.h"

#include "support/TestDatabase.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace pelmora::designer {
class FieldRows;
}

// The generation project of GenerationTest with the main window's core over it, its commands
// installed as the program installs them, and a source database whose CLIENTE has the columns of the
// customer page's master table and one more, EMAIL.
class CommandsTest : public GenerationTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the project, page 1 and its table rows as the designer does, on the master table.
    void openPage();
    // Sets the project's type and the page's language, type and lock, and opens the page.
    void setPage(const QString &projeto, const QVariant &linguagem, const QString &tipo,
                 const QString &travado = QString());

    // Puts a spy in place of every writer the dispatch tables name, and of the buttons the
    // classic support-file step presses; each notes its id (a press as "press <button>") in calls,
    // a writer followed by what `seen` tells of the state it found.
    void spyOnWriters(const std::function<QString()> &seen = {});

    // Adds the tables of a database made elsewhere (tests/support/ForeignDatabase.h) to the source.
    void addForeignTables();

    pelmora::shell::ControlRegistry &c() { return asp->controls(); }
    pelmora::shell::Button &button(const QString &name) { return c().button(name); }

    std::unique_ptr<TestDatabase> source;
    std::unique_ptr<pelmora::designer::FirebirdAsp> asp;
    pelmora::generation::commands::PageCommands *commands = nullptr;
    pelmora::designer::FieldRows *rows = nullptr;
    QStringList calls;
};
