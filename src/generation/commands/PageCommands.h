#pragma once

#include "generation/commands/DispatchTables.h"
#include "generation/commands/WriterRegistry.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace pelmora::designer {
class FieldBuilder;
class FirebirdAsp;
}
namespace pelmora::shell {
class Control;
}

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::commands {

// The main window's per-page generation commands: the list page (BitBtn16), the edit page
// (BitBtn17), the data script (BotaoDados), the whole page ("Tudo": BotaoTudo and BotaoGeraPagina),
// the page popup's "Gerar Páginas" (GerarPagina1) and the classic support files (BitBtn12,
// BotaoGerarPaginas). Each hands the current page to the writers
// its dispatch table names.
//
// A page locked for generation (TRAVADO "T") is refused by every command with a message and a
// silent stop; the commands that press others let that stop end the whole run.
class PageCommands : public QObject
{
    Q_OBJECT

public:
    // Attaches the commands to the window's buttons; `builder` builds the field rows for "Tudo".
    PageCommands(designer::FirebirdAsp &window, designer::FieldBuilder &builder);

    // The writers the commands call; tests put their own in.
    WriterRegistry &writers() { return m_writers; }
    // While set, the writers' messages are noted in the list as well as shown.
    void setMessageLog(QStringList *log) { m_messageLog = log; }

    void BotaoConsultaSQLClick(shell::Control &sender);
    void BitBtn13Click(shell::Control &sender);
    void BotaoDadosClick(shell::Control &sender);
    void BotaoTudoClick(shell::Control &sender);
    void GerarPagina1Click(shell::Control &sender);
    // "Gerar Pagina Web": the support files of the tab of PaginaControleWeb that is shown.
    void GerarPaginaWeb1Click();

private:
    PageKey pageKey() const;
    GenerationContext context() const;
    // Shows the lock message and stops when the page is locked for generation.
    void checkLock() const;
    void run(const QList<Step> &steps, GenerationContext &context) const;

    // The list page's background picture, copied into the project's figuras.
    void copyBackground(GenerationContext &context) const;
    // Presses the commands that write the classic site's missing support files.
    void ensureClassicSupportFiles() const;
    // The edit page's field set: the edited rows of the page's first table, in edit-page order.
    void openEditFieldSet() const;

    designer::FirebirdAsp &m_window;
    designer::FieldBuilder &m_builder;
    WriterRegistry m_writers;
    QStringList *m_messageLog = nullptr;
};

// Attaches the commands to the window's members and returns them. The field design must be
// installed first. The window owns the commands; a second call returns those already installed.
PageCommands &installPageCommands(designer::FirebirdAsp &window);

} // namespace pelmora::generation::commands
