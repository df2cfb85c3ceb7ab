#pragma once

#include "db/Connection.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "db/DirectStatement.h"
#include "platform/ExecutableDir.h"
#include "platform/IniFile.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::repository {

// The workstation's address and the version stamp that the audit columns record. The main window
// sets them when it is created; rows stamped before that get empty values.
inline QString IPLocal;
inline QString VersaoSistema;

// What the repository rules read from and show on the main window.
class DadosHost
{
public:
    virtual ~DadosHost() = default;
    // The logged user's id (the decimal text of USUARIOS.ID), empty before the login.
    virtual QString codusuario() const = 0;
    // The "Cache" box: field rows are edited in the client until "Gravar Tudo".
    virtual bool cacheTicked() const = 0;
    // The label w_TotalLinha: the width sum of the current field's line, in red when over budget.
    virtual void showLineTotal(const QString &text, bool overBudget) = 0;
    // The window's caption.
    virtual void setCaption(const QString &caption) = 0;
};

// The repository data module: the repository connection and the two connections to the application
// database, their transactions and direct statements, every repository dataset, and the rules that
// every change to a repository row obeys.
class Dados
{
public:
    // Builds the module and applies config.ini of configFolder to the repository connection.
    explicit Dados(shell::UserInterface &ui, const QString &configFolder = platform::executableDir());
    Dados(const Dados &) = delete;
    Dados &operator=(const Dados &) = delete;

    // The main window, once it exists; until then there is no user, no cache and nothing to show.
    void setHost(DadosHost *host) { m_host = host; }
    DadosHost *host() const { return m_host; }

    // The logged user's id for the audit stamps; null while there is no main window.
    QVariant codusuario() const;

    // config.ini's "externo" ("nao" when absent) and whether it switches to external mode.
    QString externo() const;
    bool modoExterno() const;

    // Writes the cached field edits and makes them durable, with whatever else was posted while the
    // "Cache" box was ticked.
    void GravarTudo();

    // Runs work with the edit guard of Paginas suspended: the page editor's unlock command.
    void withPageEditGuardSuspended(const std::function<void()> &work);

    db::Connection BancoProjeto;
    db::Connection BancoFirebird;
    db::Connection BancoOrigem;
    db::Transaction TransBancoProjeto {BancoProjeto};
    db::Transaction IBTransaction1 {BancoFirebird};
    db::Transaction IBTransaction2 {BancoOrigem};

    db::DirectStatement IBSQL1 {BancoFirebird, &IBTransaction1};
    db::DirectStatement IBSQL2 {BancoOrigem, &IBTransaction2};
    db::DirectStatement IBSQL3 {BancoProjeto, &TransBancoProjeto};

    db::Dataset Projeto {BancoProjeto, &TransBancoProjeto, QStringLiteral("Projeto")};
    db::Dataset Sistema {BancoProjeto, &TransBancoProjeto, QStringLiteral("Sistema")};
    db::Dataset Paginas {BancoProjeto, &TransBancoProjeto, QStringLiteral("Paginas")};
    db::Dataset Tabelas {BancoProjeto, &TransBancoProjeto, QStringLiteral("Tabelas")};
    db::Dataset Campos {BancoProjeto, &TransBancoProjeto, QStringLiteral("Campos")};
    db::Dataset Menu {BancoProjeto, &TransBancoProjeto, QStringLiteral("Menu")};
    db::Dataset MenuVert {BancoProjeto, &TransBancoProjeto, QStringLiteral("MenuVert")};
    db::Dataset Botao {BancoProjeto, &TransBancoProjeto, QStringLiteral("Botao")};
    db::Dataset Funcoes {BancoProjeto, &TransBancoProjeto, QStringLiteral("Funcoes")};
    db::Dataset JavaScript {BancoProjeto, &TransBancoProjeto, QStringLiteral("JavaScript")};
    db::Dataset FuncoesPadroes {BancoProjeto, &TransBancoProjeto, QStringLiteral("FuncoesPadroes")};
    db::Dataset Dominio {BancoProjeto, &TransBancoProjeto, QStringLiteral("Dominio")};
    db::Dataset Linguagem {BancoProjeto, &TransBancoProjeto, QStringLiteral("Linguagem")};
    db::Dataset DefLinguagem {BancoProjeto, &TransBancoProjeto, QStringLiteral("DefLinguagem")};
    db::Dataset Fontes {BancoProjeto, &TransBancoProjeto, QStringLiteral("Fontes")};
    db::Dataset Usuarios {BancoProjeto, &TransBancoProjeto, QStringLiteral("Usuarios")};
    db::Dataset Configuracao {BancoProjeto, &TransBancoProjeto, QStringLiteral("Configuracao")};
    db::Dataset MenuOrigem {BancoFirebird, &IBTransaction1, QStringLiteral("MenuOrigem")};

    db::DataSource xCampos {&Campos};
    db::DataSource xProjeto {&Projeto};
    db::DataSource xPaginas {&Paginas};
    db::DataSource xTabelas {&Tabelas};
    db::DataSource xLinguagem {&Linguagem};
    db::DataSource xSistema {&Sistema};
    db::DataSource xUsuarios {&Usuarios};
    db::DataSource xBotao {&Botao};
    db::DataSource xFuncoesPadroes {&FuncoesPadroes};

    // config.ini beside the executable, kept for the run.
    platform::IniFile Configx;

private:
    enum class CommitGroup { UnlessCached, Always };

    void setupConnections();
    void declareDatasets();
    void applyConfigFile();

    void attachRules();
    void attachInsertDefaults();
    void attachAuditStamps();
    void attachPageLocks();
    void attachColumnChecks();
    void attachCalculatedColumns();
    void attachOpening();
    void attachDisplay();
    void attachCommits();
    void settleCachedFieldEdits(db::Dataset &campos);
    void commitAfterChange(db::Dataset &dataset, CommitGroup group);

    bool cacheTicked() const;
    [[noreturn]] void refuse(const QString &message);
    void refuseWhenPageLocked(const QString &message);
    QVariant repositoryValue(const QStringList &select, const QList<std::pair<QString, QVariant>> &params = {});
    void showLineBudget();
    void showCaption();

    shell::UserInterface &m_ui;
    DadosHost *m_host = nullptr;
    bool m_pageEditGuardSuspended = false;
};

} // namespace pelmora::repository
