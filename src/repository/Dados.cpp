/*
 * Prepares the repository data module for use: connection parameters, the SQL of the datasets,
 * their rules, and the overrides read from config.ini. The constructor runs these steps in a fixed
 * order, since the rules hook into the opening of datasets and the file's values must replace the
 * defaults. Data sources feed a master row's key to its details, so Paginas and Linguagem drive
 * the datasets linked to them. GravarTudo writes out cached edits and commits what was held back
 * while caching was on. A flag read by the page rules lets one piece of work edit a locked page.
 */
#include "repository/Dados.h"

#include "platform/InstallationSettings.h"
#include "shell/UserInterface.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <exception>

namespace pelmora::repository {

using namespace Qt::StringLiterals;

namespace {

// Joins the two names without looking at the disk; applyConfigFile tests whether the file exists.
// It touches no member, so the constructor's initializer list can call it while the module is
// still being built.
QString configPath(const QString &folder)
{
    return QDir(folder).filePath(u"config.ini"_s);
}

// Splits at a comma followed by exactly one space: "INDICE, NOME" gives two names, while
// "INDICE,NOME" would stay one. Where a list runs over several literals they are joined before the
// split, so a piece that is not the last has to end in a comma and a space, or two names would
// merge.
QStringList columns(const char *list)
{
    return QString::fromLatin1(list).split(u", "_s);
}

// A repository dataset: its select lines, the key the server assigns or the user types, and the
// write-back statements over the stored columns.
void declare(db::Dataset &dataset, const QStringList &select, const QString &table, const QString &key,
             bool serverKey, const QStringList &stored, const QStringList &refresh = {})
{
    dataset.selectSql().setLines(select);
    dataset.setKeyField(key, serverKey);
    // A column named in refresh but not in stored is read back without being written. Projeto gets
    // USER1, USER2, DATA1 and DATA2 that way.
    dataset.setWriteBack(db::buildWriteBack(table, key, stored, refresh));
}

} // namespace

Dados::Dados(shell::UserInterface &ui, const QString &configFolder)
    : Configx(configPath(configFolder))
    , m_ui(ui)
{
    // The defaults go in first because applyConfigFile overwrites some of them on BancoProjeto; in
    // the opposite order the file's settings would be lost.
    setupConnections();
    declareDatasets();
    // The rules must be in place before a dataset first opens. Captions, required flags and
    // validators are installed by afterOpen handlers, so a dataset opened earlier would lack them
    // until its next opening.
    attachRules();
    applyConfigFile();
}

void Dados::setupConnections()
{
    // The positions in this list matter: applyConfigFile replaces entry 0 to change the user and
    // entry 1 to change the password. A parameter inserted ahead of them would be overwritten in
    // their place.
    const QStringList params = {u"user_name=SYSDBA"_s, u"password="_s + platform::administratorPassword()};
    BancoProjeto.setParams(params);
    BancoProjeto.setDatabaseName(platform::designRepositoryDatabase());
    BancoFirebird.setParams(params);
    BancoFirebird.setDatabaseName(platform::designApplicationDatabase());
    // BancoOrigem starts on the same database as BancoFirebird, but it is a connection of its own
    // with its own transaction and SQL dialect 2. A commit through IBTransaction2 therefore leaves
    // the work in IBTransaction1 open.
    BancoOrigem.setParams(params);
    BancoOrigem.setDatabaseName(platform::designApplicationDatabase());
    BancoOrigem.setSqlDialect(2);
}

void Dados::declareDatasets()
{
    const QStringList projeto = columns("PROJETO, NOME, CAMINHO, BANCO, BANCOEXT, SENHA, DIALETO, LARGURA, TITULO, "
                                        "IMAGEM, TIPOMENU, PANODEFUNDO, SITE, TIPO, CODIGOMENU, FTP, USUARIOFTP, "
                                        "SENHAFTP, PORTAFTP, PASTADESTINO, USUARIO");
    // The join limits the rows to projects linked to the user given in :ID, so a project without a
    // PROJETO_USUARIO row for that user does not appear. The highest project key comes first.
    declare(Projeto,
            {u"SELECT P.*"_s, u"FROM PROJETO P"_s, u"INNER JOIN PROJETO_USUARIO PU ON (P.PROJETO=PU.PROJETO)"_s,
             u"WHERE PU.USUARIO = :ID"_s, u"ORDER BY P.PROJETO"_s, u"DESC"_s},
            u"PROJETO"_s, u"PROJETO"_s, true, projeto, projeto + columns("USER1, USER2, DATA1, DATA2"));

    // The key is not left to the server here: a rule in attachInsertDefaults proposes the next
    // number and the user may change it. No data source is attached, so :PROJETO has to be set
    // before the dataset opens.
    declare(Sistema, {u"select * from SISTEMA"_s, u"WHERE PROJETO = :PROJETO"_s, u"ORDER BY INDICE"_s},
            u"SISTEMA"_s, u"INDICE"_s, false, columns("INDICE, PROJETO, DESCRICAO"));

    const QStringList paginas = columns(
        "INDICE, PROJETO, PAGINACAO, TITULO, TIPO, NOMEARQUIVO, TABELAPADRAO, LARGURATAB, COLUNAS, ZEBRA, HTML, "
        "PANODEFUNDO, LINGUAGEM, SEGURANCA, LINHASUPERIOR, CONTROLEACESSO, STRINGSQL, CONEXAOASP, FIMDEPAGINA, "
        "CABECALHO, CAMINHO, SISTEMA, USER1, USER2, DATAUSER1, DATAUSER2, IP1, IP2, VERSAO1, VERSAO2, TIPOGRAFICO, "
        "TRAVADO, ONLOAD");
    declare(Paginas, {u"SELECT * from PAGINAS"_s, u"WHERE PROJETO = :PROJETO"_s, u"ORDER BY TITULO"_s, u"ASC"_s},
            u"PAGINAS"_s, u"INDICE"_s, true, paginas, paginas);

    // TOTAL is calculated; the refresh reads the whole row.
    declare(Tabelas,
            {u"SELECT INDICE, PROJETO, PAGINA, NOME, STRINGSQL, TIPO, MENUACESSO, MDTI, EDITAVEL, BEFOREINSERT, "
             "BOTAOEDICAO, USER1, USER2, BOTAOINSERT, VINCULOEMPRESA, GRUPO, CAMPOLIGACAO, DATAUSER1,  DATAUSER2, "
             "IP1, IP2, VERSAO1, VERSAO2, GRAPH_LABEL, GRAPH_VALOR, ORDEM, COALESCE( DESCRICAO, NOME) AS DESCRICAO,  "
             "NAOADICIONARWHERE, NAOMUDARSTRINGSQL, COALESCE(TIPOTABELA, 'display') AS TIPOTABELA, BOTAOEXCLUSAO, "
             "BOTAOGRAVAR, COALESCE(BOTAOIMPRIME,'N') AS BOTAOIMPRIME, COALESCE(BOTAOWHATSAPP,'N') AS BOTAOWHATSAPP, "
             "LINHAPAGINA"_s,
             u"FROM TABELAS"_s, u"WHERE PROJETO = :PROJETO AND PAGINA = :PAGINA"_s, u"ORDER BY TIPO DESC, ORDEM, NOME"_s,
             u"ASC"_s},
            u"TABELAS"_s, u"INDICE"_s, true,
            columns("INDICE, PROJETO, PAGINA, NOME, STRINGSQL, TIPO, MENUACESSO, MDTI, EDITAVEL, BEFOREINSERT, "
                    "BOTAOEDICAO, BOTAOINSERT, BOTAOEXCLUSAO, VINCULOEMPRESA, GRUPO, CAMPOLIGACAO, USER1, USER2, "
                    "DATAUSER1, DATAUSER2, IP1, IP2, VERSAO1, VERSAO2, GRAPH_LABEL, GRAPH_VALOR, ORDEM, DESCRICAO, "
                    "NAOADICIONARWHERE, NAOMUDARSTRINGSQL, TIPOTABELA, BOTAOGRAVAR, BOTAOIMPRIME, BOTAOWHATSAPP, "
                    "LINHAPAGINA"));

    // TemEvento is calculated.
    const QStringList campos = columns(
        "INDICE, PROJETO, PAGINA, TABELA, TABULACAO, CAMPO, TITULO, MARCADO, MARCADO1, TAMANHO, NUMERO, OBRIGATORIO, "
        "MASCARAS, COMPRIMENTO, TABELAORIGEM, MOSTRARCAMPO, CAMPOCHAVE, CHECKBOX, VALORCHECADO, VALORNAOCHECADO, "
        "VALORPOPUP, DROPDOWNCOUNT, TIPOCAMPO, LEITURASOMENTE, ONFOCUS, ONBLUR, ONSELECT, ONCHANGE, ONLOAD, ONUNLOAD, "
        "ONCLICK, ONMOUSEOVER, ONMOUSEOUT, PESQUISA, FONT, FONTSIZE, FONTNEGRITO, FONTITALICO, FONTCOLOR, COLOR, "
        "NIVELGRUPO, ALINHAMENTO, TOTALIZA, QUANTDECIMAL, LINHA, CHAVEPRIMARIA, ORIGEM, FUNCAO, TOPO, ESQUERDA, HTML, "
        "COMPRIMENTOEDIT, WRAP, LIGACAO, VALORPADRAO, ALINHAMENTO1, ONKEYUP, ONKEYDOWN, ONKEYPRESS, ONDBLCLICK, "
        "ONMOUSEDOWN, ONMOUSEUP, ONMOUSEMOVE, DISPLAYFORMAT, VISIVEL, VISIVEL1, INPUT, MOSTRALABEL, ONINPUT, "
        "COMPRIMENTOFILTRO, AJAX, TIPO, GRUPO, USER1, USER2, DATAUSER1, DATAUSER2, IP1, IP2, VERSAO1, VERSAO2, "
        "POSICAOLEFT, POSICAOWIDTH");
    // Within one TABULACAO the fields of a group come out together and those without a group
    // follow them, because NULLS LAST applies to GRUPO. LINHA, NUMERO and POSICAOLEFT then order
    // the fields inside the group. Code that walks the rows in sequence gets them in this order.
    declare(Campos,
            {u"SELECT * FROM CAMPOS"_s, u"WHERE TABELA = :TABELA"_s,
             u"ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO, POSICAOLEFT"_s},
            u"CAMPOS"_s, u"INDICE"_s, true, campos, campos);
    // The page commands of a build reopen the same field rows several times over.
    Campos.setReusesReads(true);

    // Rows whose ATIVO is not 'S' are filtered out, so a menu item switched off here disappears
    // from the dataset once it is read again. New rows get ATIVO = 'S' from the insert defaults
    // and therefore stay visible.
    declare(Menu,
            {u"SELECT INDICE, PROJETO, ITEM, HORIZONTAL, VERTICAL, ATIVO, HTTP, DESCRICAO, USER1, USER2, PAGINA, "
             "SISTEMA, SUBMENU, ITEMSUBMENU, PROGRAMACAOPHP, DATAUSER1, DATAUSER2, IP1, IP2, VERSAO1, VERSAO2"_s,
             u"FROM MENU"_s, u"WHERE PROJETO = :PROJETO AND SISTEMA = :SISTEMA AND ATIVO = 'S'"_s,
             u"ORDER BY HORIZONTAL ASC, VERTICAL ASC, SUBMENU DESC, ITEMSUBMENU"_s, QString()},
            u"MENU"_s, u"INDICE"_s, true,
            columns("INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, HTTP, DESCRICAO, PAGINA, SUBMENU, "
                    "ITEMSUBMENU, PROGRAMACAOPHP, USER1, USER2, DATAUSER1, DATAUSER2, IP1, IP2, VERSAO1, VERSAO2"));
    Menu.setDataSource(&xProjeto);

    // The key is left to the server; PROGRAMACAOPHP is read back but never written.
    const QStringList menuVertical = columns("INDICE, PROJETO, ITEM, VERTICAL, ATIVO, HTTP, DESCRICAO, PAGINA");
    declare(MenuVert,
            {u"SELECT * "_s, u"FROM MENUVERTICAL"_s, u"WHERE PAGINA = :INDICE AND ATIVO = 'S'"_s, u"ORDER BY VERTICAL"_s},
            u"MENUVERTICAL"_s, u"INDICE"_s, true, menuVertical, menuVertical + QStringList {u"PROGRAMACAOPHP"_s});
    // The parameter is called :INDICE, not :PAGINA, because a data source supplies values under
    // the master's column names, and the key of Paginas is INDICE. Botao, Funcoes and JavaScript
    // are linked to the page in the same way.
    MenuVert.setDataSource(&xPaginas);

    const QStringList botao = columns("ID, PAGINA, ORDEM, TITULO, LEGENDA, LINK, LOGO, USER1, USER2, DATAUSER1, "
                                      "DATAUSER2, IP1, VERSAO1, IP2, VERSAO2");
    declare(Botao, {u"SELECT *"_s, u"FROM BOTAO"_s, u"WHERE PAGINA = :INDICE"_s, u"ORDER BY ORDEM"_s, u"ASC"_s},
            u"BOTAO"_s, u"ID"_s, true, botao, botao);
    Botao.setDataSource(&xPaginas);

    const QStringList funcoes = columns("INDICE, PROJETO, PAGINA, FUNCAO, DESCRICAO, ARQUIVO, LIB");
    declare(Funcoes,
            {u"SELECT INDICE, PROJETO, PAGINA, FUNCAO, DESCRICAO, ARQUIVO, LIB"_s, u"FROM FUNCOES"_s,
             u"WHERE PAGINA = :INDICE"_s, u"ORDER BY INDICE"_s, u"ASC"_s},
            u"FUNCOES"_s, u"INDICE"_s, true, funcoes, funcoes);
    Funcoes.setDataSource(&xPaginas);

    // NOME, ARQUIVO and EXIBEFUNCAO come from the catalog and are never written; the refresh joins it.
    declare(JavaScript,
            {u"SELECT j.ID, j.PAGINA, j.FUNCAO, F.NOME, F.ARQUIVO, F.FUNCAO AS EXIBEFUNCAO"_s, u"FROM JAVASCRIPT j"_s,
             u"INNER JOIN FUNCOESPADROES F ON (F.INDICE= j.FUNCAO )"_s, u"WHERE j.PAGINA = :INDICE"_s},
            u"JAVASCRIPT"_s, u"ID"_s, true, columns("ID, PAGINA, FUNCAO"));
    // The write-back statements built by declare cover the JAVASCRIPT table alone. They are
    // fetched, the refresh is replaced by a join restricted to one ID, and the set is stored
    // again, so the generated statements that write ID, PAGINA and FUNCAO stay as they were.
    db::WriteBackSql javaScript = JavaScript.writeBack();
    javaScript.refresh = u"select j.ID, j.PAGINA, j.FUNCAO, F.NOME, F.ARQUIVO from JAVASCRIPT j "
                         "inner join FUNCOESPADROES F on (F.INDICE = j.FUNCAO) where j.ID = :ID"_s;
    JavaScript.setWriteBack(javaScript);
    JavaScript.setDataSource(&xPaginas);

    const QStringList funcoesPadroes = columns("INDICE, NOME, FUNCAO, ARQUIVO, LIB, CHAMADA, DESCRICAO, USER1, USER2, TRAVADO");
    // The catalog has no parameter and belongs to no project: the rows are shared by whatever
    // pages refer to them through JAVASCRIPT.FUNCAO. DATA1 and DATA2 are read back but not
    // written.
    declare(FuncoesPadroes, {u"SELECT *"_s, u"FROM FUNCOESPADROES"_s, u"ORDER BY NOME"_s, QString()},
            u"FUNCOESPADROES"_s, u"INDICE"_s, true, funcoesPadroes, funcoesPadroes + columns("DATA1, DATA2"));

    const QStringList dominio = columns("INDICE, CAMPO, TITULO, COMPRIMENTO, COMPRIMENTOEDIT, QUANTDECIMAL, MASCARA, "
                                        "USER1, USER2, DATA1, DATA2, DISPLAYFORMAT, TAMANHO, TIPO, TABELAORIGEM, "
                                        "MOSTRARCAMPO, CAMPOCHAVE, LISTAGEM");
    declare(Dominio, {u"select * from DOMINIOCAMPO"_s, u"ORDER BY TITULO"_s, u"ASC"_s},
            u"DOMINIOCAMPO"_s, u"INDICE"_s, true, dominio, dominio);

    const QStringList linguagem = columns("INDICE, DESCRICAO");
    declare(Linguagem, {u"SELECT * "_s, u"FROM LINGUAGEM"_s, u"ORDER BY INDICE"_s, u"ASC"_s},
            u"LINGUAGEM"_s, u"INDICE"_s, true, linguagem, linguagem);

    // DESCRICAO is the destination language's name from the join and is never written.
    const QStringList defLinguagem = columns("INDICE, LINGUAGEMD, LINGUAGEMO, PALAVRAO, PALAVRAD");
    // The left join keeps a translation whose destination language has no row in LINGUAGEM; its
    // DESCRICAO is then null. An inner join would hide such a word pair from the user.
    declare(DefLinguagem,
            {u"select Def.INDICE, Def.LINGUAGEMD, Def.LINGUAGEMO, Def.PALAVRAO, Def.PALAVRAD, Linguagem.DESCRICAO"_s,
             u"from DEFLINGUAGEM Def"_s, u"LEFT JOIN LINGUAGEM ON (Linguagem.INDICE = Def.LINGUAGEMD )"_s,
             u"WHERE Def.LINGUAGEMO = :INDICE"_s, u"ORDER BY Def.INDICE"_s, u"ASC"_s},
            u"DEFLINGUAGEM"_s, u"INDICE"_s, true, defLinguagem, defLinguagem);
    // The current language supplies :INDICE, which is compared with LINGUAGEMO. The rows are thus
    // the translations out of that language, and a new row gets the same value by default, so it
    // stays in the list.
    DefLinguagem.setDataSource(&xLinguagem);

    const QStringList fontes = columns("ID, PROJETO, DESCRICAO, CONTEUDO, ARQUIVO, ORIGEM");
    declare(Fontes, {u"SELECT *"_s, u"FROM FONTES"_s, u"WHERE PROJETO = :PROJETO"_s, u"ORDER BY ID DESC"_s},
            u"FONTES"_s, u"ID"_s, true, fontes, fontes);
    Fontes.setDataSource(&xProjeto);

    const QStringList usuarios = columns(
        "ID, NOME, APELIDO, SENHA, TIPOLOGRADOURO, ENDERECO, NUMERO, COMPLEMENTO, CEP, CIDADE, BAIRRO, UF, CPF, "
        "NASCIMENTO, EMAIL, TELEFONE, TELEFONE2, CELULAR, FOTO, EXPIRA, HORAINICIO, HORAFIM, SEXO, OBSERVACAO, ATIVO, "
        "FUNCAO, DATAADMISSAO, SOLICITASENHA, SEGUNDA, TERCA, QUARTA, QUINTA, SEXTA, SABADO, DOMINGO, "
        "PERMITELOCALIZAR, LINGUAGENS, CONFIGURACAO, USUARIOS, CRIARPAGINA, MENUJAVASCRIPT, DOMINIO, ULTIMOPROJETO, "
        "ULTIMOSISTEMA, ULTIMAPAGINA, USER1, USER2, DATAUSER1, DATAUSER2, IP1, IP2, VERSAO1, VERSAO2");
    // Users with another ATIVO value are left out, so a lookup through this dataset does not find
    // them. GravarTudo reads ULTIMOPROJETO from its current row.
    declare(Usuarios, {u"SELECT *"_s, u"FROM USUARIOS"_s, u"WHERE ATIVO='S'"_s, u"ORDER BY NOME"_s, u"ASC"_s},
            u"USUARIOS"_s, u"ID"_s, true, usuarios, usuarios);

    const QStringList configuracao = columns("INDICE, EXPLORER, FIREFOX, OPERA, CHROME, NETSCAPE, SAFARI, PROJETO");
    // The key is neither assigned by the server nor proposed by an insert default, so whoever adds
    // a row has to fill INDICE, which declareColumns marks as required.
    declare(Configuracao, {u"SELECT * FROM CONFIGURACAO"_s}, u"CONFIGURACAO"_s, u"INDICE"_s, false, configuracao,
            configuracao);

    const QStringList menuOrigem = columns("ID, SISTEMA, ITEM, DESCRICAO, ATIVO, HTTP, USER1, USER2, DATAUSER1, "
                                           "DATAUSER2, IP1, IP2, VERSAO1, VERSAO2");
    // This is the MENU table of the application database, reached through BancoFirebird, and not
    // the repository table behind Menu. The two differ in their columns and in their key: ID here,
    // INDICE there.
    declare(MenuOrigem, {u"SELECT * FROM MENU"_s}, u"MENU"_s, u"ID"_s, true, menuOrigem, menuOrigem);
}

void Dados::applyConfigFile()
{
    // Without the file the user is told so and the module goes on with the parameters and database
    // name from setupConnections.
    if (!QFileInfo::exists(Configx.path())) {
        m_ui.showMessage(shell::MessageKind::Plain, u"Arquivo de Configuração config.ini não encontrado"_s);
        return;
    }
    try {
        // Closing comes first so that the user, password and database name are exchanged while
        // nothing is connected under the old ones.
        BancoProjeto.close();
        const QString usuario = Configx.readString(u"main"_s, u"usuario"_s, QString());
        if (!usuario.isEmpty())
            BancoProjeto.setParam(0, u"user_name="_s + usuario);
        // A missing senha entry falls back to the administrator password, whereas an entry that is
        // present but empty leaves parameter 1 as setupConnections set it.
        const QString senha = Configx.readString(u"main"_s, u"senha"_s, platform::administratorPassword());
        if (!senha.isEmpty())
            BancoProjeto.setParam(1, u"password="_s + senha);
        // Unlike the user and the password, the name is assigned without a test for emptiness, so
        // the file alone decides which repository is opened once it exists.
        BancoProjeto.setDatabaseName(Configx.readString(u"main"_s, u"projeto"_s, QString()));
    } catch (const std::exception &) {
        // A failure does not leave the constructor: the module is still built, and values assigned
        // before the exception stay in force.
        m_ui.showMessage(shell::MessageKind::Plain, u"Erro na Abertura de Banco de Dados"_s);
    }
}

QString Dados::externo() const
{
    return Configx.readString(u"main"_s, u"externo"_s, u"nao"_s);
}

bool Dados::modoExterno() const
{
    // The comparison is exact and case-sensitive: "SIM" switches external mode on, while "sim" or
    // the default "nao" leaves it off.
    return externo() == u"SIM"_s;
}

void Dados::GravarTudo()
{
    // Projects are written before the pages, tables and fields that hold their keys. A dataset
    // opened without cached updates is skipped, because its posts have already reached the
    // transaction and the commit after the loop covers them.
    for (db::Dataset *dataset : {&Projeto, &Paginas, &Tabelas, &Menu, &Campos}) {
        if (!dataset->cachedUpdates())
            continue;
        dataset->applyUpdates();
        dataset->commitReopenAndReturn();
        // Once Projeto has been reopened, the user's last project is made current again, since the
        // insert defaults and the linked datasets take their project from that row.
        if (dataset == &Projeto && Usuarios.isActive())
            Projeto.locate(u"PROJETO"_s, Usuarios.fieldByName(u"ULTIMOPROJETO"_s).value());
    }
    // What the datasets without cached updates posted while the box was ticked becomes durable too.
    TransBancoProjeto.commitRetaining();
}

void Dados::withPageEditGuardSuspended(const std::function<void()> &work)
{
    // The former value is kept instead of assuming false, so calls can nest: an inner call saves
    // true and restores true, and the guard comes back when the outer call restores false.
    const bool suspended = m_pageEditGuardSuspended;
    m_pageEditGuardSuspended = true;
    // The scope guard also runs when work throws, so a refused or failed edit cannot leave the
    // page lock switched off.
    const auto restore = qScopeGuard([&] { m_pageEditGuardSuspended = suspended; });
    work();
}

} // namespace pelmora::repository
