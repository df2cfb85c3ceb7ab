#pragma once

#include "db/CurrentRow.h"

#include <QString>
#include <QStringList>

namespace pelmora::repository {
class Dados;
}
namespace pelmora::shell {
class ControlRegistry;
class Memo;
class UserInterface;
}

namespace pelmora::generation {

// What a writer works with: the repository's current rows, the main window's output memo
// (Memoasp), the user interface for its messages, and the program's folder, where the pictures
// (figuras) lie. Writers need nothing else, so they run without a window.
struct GenerationContext
{
    // The author named in the generated pages' head is config.ini's [main] autor.
    GenerationContext(repository::Dados &dados, shell::Memo &memoasp, shell::UserInterface &ui,
                      const QString &executableDir);

    repository::Dados &dados;
    shell::Memo &Memoasp;
    shell::UserInterface &ui;
    QString executableDir;
    QString autor;
    // The copyright line and the author credit of the classic pages: config.ini's [main] copyright
    // and creditos, by default built from the author.
    QString copyright;
    QString creditos;
    // Where the classic save scripts take their picture save.gif from: config.ini's [main]
    // enderecofiguras, by default the site's own /figuras/.
    QString enderecoFiguras;
    // The main window's members, for the writers that show their texts in its other memos or read
    // its edits; a writer that needs one registers it when the window has none.
    shell::ControlRegistry *janela = nullptr;
    // The source database's path as the main window's edit w_Path holds it.
    QString w_Path;
    // The three credit lines of the WAP menu, config.ini's [main] creditowap1 to creditowap3.
    QStringList creditosWap;
    // The folder of the field libraries of the classic pages, config.ini's [main] pastalib; empty
    // when not set.
    QString pastaLib;
    // When set, every message of the writers is noted here too.
    QStringList *shownMessages = nullptr;

    // A plain message box.
    void mensagem(const QString &text) const;
};

// The current row's value of a column as text (empty for null), and as an integer (0 for null).
inline QString (&texto)(const db::Dataset &dataset, const QString &coluna) = db::columnText;
int inteiro(const db::Dataset &dataset, const QString &coluna);

} // namespace pelmora::generation
