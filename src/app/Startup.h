#pragma once

#include "designer/FirebirdAsp.h"

#include <QString>

#include <memory>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::app {

// What the start-up asks of the desktop; the Qt program gives the real thing.
class Desktop
{
public:
    virtual ~Desktop() = default;

    virtual void setApplicationTitle(const QString &title) = 0;
    // Builds the main window over its members; the message loop shows it.
    virtual void createMainWindow(designer::FirebirdAsp &firebirdAsp) = 0;
    // Shows the splash, paints it at once, hides it and frees it.
    virtual void showSplash() = 0;
    // Shows the main window and runs until the program ends; returns the exit code.
    virtual int runMessageLoop() = 0;
};

// The program: the repository data module and the main window live as long as this object.
class Program
{
public:
    explicit Program(shell::UserInterface &ui,
                     designer::FirebirdAsp::Folders folders = designer::FirebirdAsp::Folders::ofProcess());
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // The start-up sequence, then the message loop: titles the application, creates the data
    // module (which applies config.ini) and the main window (its creation step runs), builds the
    // window on the desktop, shows the splash and runs the loop.
    int run(Desktop &desktop);

    // Null before run() has made them.
    repository::Dados *dados() const { return m_dados.get(); }
    designer::FirebirdAsp *firebirdAsp() const { return m_firebirdAsp.get(); }

private:
    shell::UserInterface &m_ui;
    designer::FirebirdAsp::Folders m_folders;
    // The window is destroyed first: it is the data module's host.
    std::unique_ptr<repository::Dados> m_dados;
    std::unique_ptr<designer::FirebirdAsp> m_firebirdAsp;
};

} // namespace pelmora::app
