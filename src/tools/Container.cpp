/*
 * Copies a table of a model database into BancoOrigem: its structure, generator and trigger, and
 * its rows when CheckBox1 is set. BitBtn1Click connects and lists the tables, w_TabelasSelectCell
 * keeps the chosen name in ArquivoContainer, and w_TabelasDblClick opens that table, without which
 * BitBtn2Click does nothing. The structure is committed statement by statement through executa,
 * while copiaDados puts the rows in one transaction. Database errors caught along the way are
 * shown as messages.
 */
#include "tools/Container.h"

#include "db/Error.h"
#include "db/ExactStatement.h"
#include "designer/FirebirdAsp.h"
#include "repository/Dados.h"
#include "repository/SourceMetadata.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/UserInterface.h"
#include "tools/ColumnType.h"
#include "tools/CommittedStatement.h"
#include "tools/TableScripts.h"

#include <optional>

namespace pelmora::tools {

using namespace Qt::StringLiterals;

QString BancoModelo::nomeDoBanco() const
{
    // Server srv, port 3051 and path m.fdb give srv/3051:m.fdb, or srv:m.fdb without the port.
    // With no server the path stands alone and the port is not used.
    if (servidor.isEmpty())
        return caminho;
    return servidor + (porta.isEmpty() ? QString() : u"/"_s + porta) + u':' + caminho;
}

Container::Container(designer::FirebirdAsp &window, BancoModelo modelo)
    : QObject(&window)
    , m_window(window)
    , m_modelo(std::move(modelo))
{
}

void Container::BitBtn1Click()
{
    try {
        BancoContainer.close();
        BancoContainer.setDatabaseName(m_modelo.nomeDoBanco());
        BancoContainer.setParams({u"user_name="_s + m_modelo.usuario, u"password="_s + m_modelo.senha});
        BancoContainer.open();
        // Replaced only once the connection is open, so a failed one keeps the earlier list and
        // emits nothing.
        w_Tabelas = BancoContainer.tableNames();
    } catch (const db::Error &error) {
        m_window.ui().showMessage(shell::MessageKind::Error, u"Não foi possível conectar ao banco de modelos %1\n%2"_s.arg(
                                                                 m_modelo.nomeDoBanco(), error.message()));
        return;
    }
    emit tabelasChanged();
}

void Container::w_TabelasSelectCell(int linha)
{
    // A line outside the list leaves the earlier choice standing.
    if (linha >= 0 && linha < w_Tabelas.size())
        ArquivoContainer = w_Tabelas.at(linha);
}

void Container::AbrirArquivoContainer(const QString &tabela, const QString &consulta)
{
    Tabela.close();
    if (!consulta.isEmpty()) {
        Tabela.selectSql().setText(consulta);
    } else {
        const QString nome = repository::identificadorSql(BancoContainer, tabela);
        // A name that needs quotes keeps them instead of a lower-case alias.
        const QString apelido = nome == tabela ? tabela.toLower() : QString();
        // For CLIENTES the lines are SELECT, * and FROM CLIENTES clientes. w_TabelasDblClick
        // counts on the star having the second line to itself.
        Tabela.selectSql().setLines({u"SELECT"_s, u"*"_s, u"FROM "_s + nome + (apelido.isEmpty() ? QString() : u" "_s + apelido)});
    }
    MemoConsultaOrigem = Tabela.selectSql().lines();
    Tabela.open();
}

void Container::w_TabelasDblClick()
{
    if (ArquivoContainer.isEmpty())
        return;
    try {
        AbrirArquivoContainer(ArquivoContainer, QString());
    } catch (const db::Error &error) {
        m_window.ui().showMessage(shell::MessageKind::Error, error.message());
        return;
    }
    const QString nome = repository::identificadorSql(BancoContainer, ArquivoContainer);
    // Has to name the table as the FROM line does: by the lower-case alias, or by the quoted name
    // where there is no alias.
    const QString prefixo = (nome == ArquivoContainer ? ArquivoContainer.toLower() : nome) + u'.';
    QStringList colunas;
    w_Campos.clear();
    for (const QString &campo : Tabela.fieldNames()) {
        colunas << prefixo + repository::identificadorSql(BancoContainer, campo);
        w_Campos.append({campo, u"S"_s, QString(), QString()});
    }
    // Puts the column list in place of the star, as in clientes.ID,clientes.NOME. The table is
    // already open, so this changes the text kept and not the rows read.
    if (MemoConsultaOrigem.size() > 1)
        MemoConsultaOrigem[1] = colunas.join(u',');
    emit camposChanged();
}

void Container::habilitaBotao(bool habilitado)
{
    BitBtn2Enabled = habilitado;
    emit botaoChanged();
}

bool Container::executa(const QString &sql, const QString &mensagem)
{
    try {
        runCommitted(m_window.dados().IBSQL2, sql);
        return true;
    } catch (const db::Error &) {
        habilitaBotao(true);
        m_window.ui().showMessage(shell::MessageKind::Error, mensagem);
        return false;
    }
}

void Container::copiaDados(const QString &tabela, const QStringList &colunas, const QString &generator)
{
    repository::Dados &d = m_window.dados();
    db::Transaction &transacao = d.IBTransaction2;
    QStringList origem, marcadores;
    for (const QString &coluna : colunas) {
        origem << repository::identificadorSql(BancoContainer, coluna);
        marcadores << u"?"_s;
    }
    QStringList destino;
    for (const QString &coluna : colunas)
        destino << repository::identificadorSql(d.BancoOrigem, coluna);
    // BitBtn2Click takes the key's name in upper case for the new table, so the insert does the
    // same, while the select keeps the model's spelling. The list must not be empty.
    destino[0] = repository::identificadorSql(d.BancoOrigem, colunas.first().toUpper());
    try {
        if (!IBTransaction1.inTransaction())
            IBTransaction1.start();
        db::ExactStatement leitura(BancoContainer, IBTransaction1,
                                   u"SELECT "_s + origem.join(u", "_s) + u" FROM "_s
                                       + repository::identificadorSql(BancoContainer, ArquivoContainer));
        if (!transacao.inTransaction())
            transacao.start();
        db::ExactStatement insercao(d.BancoOrigem, transacao,
                                    u"INSERT INTO "_s + tabela + u" ("_s + destino.join(u", "_s) + u") VALUES ("_s
                                        + marcadores.join(u", "_s) + u')');
        std::optional<qint64> maior;
        leitura.open();
        db::RowValues linha;
        while (leitura.next(linha)) {
            // The row goes over as it was read, so both column lists and the markers must keep the
            // same order and count.
            insercao.execute(linha);
            bool inteiro = false;
            // The first column is the key, and it counts only where it converts to an integer:
            // keys 3, 11 and 7 leave 11, to which the generator is set below. With no rows or no
            // such key the generator is left alone.
            const qint64 chave = linha.value(0).toLongLong(&inteiro);
            if (inteiro && (!maior || chave > *maior))
                maior = chave;
        }
        leitura.close();
        if (maior) {
            db::ExactStatement ajuste(d.BancoOrigem, transacao, u"SET GENERATOR "_s + generator + u" TO "_s + QString::number(*maior));
            ajuste.execute({});
        }
        transacao.commitRetaining();
    } catch (const db::Error &error) {
        // Takes back the rows of this copy together; the table was committed before and stays.
        if (transacao.inTransaction())
            transacao.rollbackRetaining();
        m_window.ui().showMessage(shell::MessageKind::Error,
                                  u"Erro ao copiar os dados da Tabela "_s + ArquivoContainer + u"\n"_s + error.message());
    }
}

void Container::BitBtn2Click()
{
    if (!Tabela.isActive() || Tabela.fieldCount() == 0 || ArquivoContainer.isEmpty())
        return;
    habilitaBotao(false);
    repository::Dados &d = m_window.dados();
    QList<ColumnDescription> colunas;
    try {
        colunas = descreverColunas(BancoContainer, Tabela.selectSql().text());
    } catch (const db::Error &error) {
        habilitaBotao(true);
        m_window.ui().showMessage(shell::MessageKind::Error, error.message());
        return;
    }
    const QString t = repository::identificadorSql(d.BancoOrigem, ArquivoContainer);
    const QString u = colunas.first().name.toUpper();
    // A first column named INDICE uses the default ChaveDaTabela. Another passes its own name and
    // type, so codigo of type INTEGER gives CODIGO and INTEGER. The key is then left out of the
    // columns handed to gerarScripts.
    const ChaveDaTabela chave = u == u"INDICE"_s ? ChaveDaTabela {}
                                                 : ChaveDaTabela {repository::identificadorSql(d.BancoOrigem, u),
                                                                  tipoDaDescricao(colunas.first())};
    const TableScripts scripts = gerarScripts(t, colunas.mid(1), d.BancoOrigem, chave);
    const bool tabelaCriada = executa(scripts.tabela, u"Erro ao Criar a Tabela "_s + t + u"\n"_s + scripts.tabela);
    executa(scripts.generator, u"Erro ao criar Generator"_s);
    // Rows go only into a table made by this run: if the creation was refused, for instance
    // because the table exists, nothing is added to it.
    if (tabelaCriada && CheckBox1) {
        QStringList nomes;
        for (const ColumnDescription &coluna : colunas)
            nomes << coluna.name;
        copiaDados(t, nomes, u"GEN_"_s + t);
    }
    // Created after the copy, so it does not fire for the copied rows. The generator comes before
    // the copy, which sets its value.
    executa(scripts.trigger, u"Erro ao criar o Trigger"_s);
    habilitaBotao(true);
    m_window.ui().showMessage(shell::MessageKind::Information, u"Final de Copia de Tabela"_s);
}

Container &installContainer(designer::FirebirdAsp &window, const BancoModelo &modelo)
{
    // A later call gives back the first object, and the modelo passed with it is ignored.
    if (auto *installed = window.findChild<Container *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    auto *container = new Container(window, modelo);
    const auto mostra = [&window](shell::Control &) { window.ui().showModal(Container::FormName); };
    window.controls().button(u"BaixarUnidade1"_s).setOnClick(mostra);
    return *container;
}

} // namespace pelmora::tools
