/*
 * Lists the generators of two databases side by side and writes the source's names or values into
 * the destination. Both datasets run the same query, and a calculated field reads each row's value
 * with a query of its own. Moves in the source reach xOrigemDataChange, which puts the destination
 * on the same name while the source has the focus. The buttons send their statements through
 * executa, one commit each, and then reopen the destination so that it shows the result.
 */
#include "tools/CadGenerator.h"

#include "db/DirectStatement.h"
#include "db/Error.h"
#include "designer/FirebirdAsp.h"
#include "repository/Dados.h"
#include "repository/SourceMetadata.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/UserInterface.h"
#include "tools/CommittedStatement.h"

#include <QSet>

namespace pelmora::tools {

using namespace Qt::StringLiterals;

namespace {

// Leaves out each name with a $ in it, a user's own generator included.
const QStringList ConsultaGenerators = {u"select * from rdb$generators"_s,
                                        u"where RDB$GENERATOR_NAME NOT like '%$%'"_s,
                                        u"ORDER BY RDB$GENERATOR_NAME ASC"_s};

// The generator's value as the server holds it; the read does not advance it.
void calculaValor(db::Dataset &query, const QString &campo)
{
    // Runs on the connection and transaction of the list being filled, once for each row
    // calculated. The name is trimmed because the system column pads it with blanks.
    db::Dataset valor(query.connection(), &query.transaction());
    const QString nome = query.fieldByName(CadGenerator::NomeColuna).asString().trimmed();
    valor.selectSql().setText(u"SELECT GEN_ID( "_s + repository::identificadorSql(query.connection(), nome)
                              + u", 0 ) FROM RDB$DATABASE"_s);
    valor.open();
    query.fieldByName(campo).setValue(valor.fieldByName(u"GEN_ID"_s).value());
}

} // namespace

CadGenerator::CadGenerator(designer::FirebirdAsp &window)
    : QObject(&window)
    , Origem(window.dados().BancoOrigem, &window.dados().IBTransaction2, u"Origem"_s)
    , Destino(window.dados().BancoFirebird, &window.dados().IBTransaction1, u"Destino"_s)
    , m_window(window)
{
    const std::pair<db::Dataset *, QString> consultas[] = {{&Origem, Valor}, {&Destino, ValorDestino}};
    for (const auto &[query, campo] : consultas) {
        query->selectSql().setLines(ConsultaGenerators);
        query->addCalculatedField(campo, db::FieldType::Largeint);
        // The field's name is captured by value, because the array it comes from is gone by the
        // time the handler runs.
        query->onCalcFields = [campo](db::Dataset &q) { calculaValor(q, campo); };
    }
    xOrigem.onDataChange = [this](db::DataSource &, db::Field *) { xOrigemDataChange(); };
}

void CadGenerator::FormActivate()
{
    for (db::Dataset *query : {&Origem, &Destino}) {
        query->close();
        query->open();
    }
}

void CadGenerator::xOrigemDataChange()
{
    if (!m_origemComFoco || !Destino.isActive() || !Origem.isActive() || Origem.isEmpty())
        return;
    Destino.locate(NomeColuna, Origem.fieldByName(NomeColuna).value());
}

void CadGenerator::executa(const QString &sql)
{
    try {
        runCommitted(m_window.dados().IBSQL1, sql);
    } catch (const db::Error &) {
        m_window.ui().showMessage(shell::MessageKind::Error, u"Erro ao executar:"_s + sql);
    }
}

void CadGenerator::atualizaAtual()
{
    const QString nome = Origem.fieldByName(NomeColuna).asString().trimmed();
    // The name is written for the destination, where the statement runs: a source row CLIENTES_ID
    // at 42 gives SET GENERATOR CLIENTES_ID TO 42.
    executa(u"SET GENERATOR "_s + repository::identificadorSql(m_window.dados().BancoFirebird, nome) + u" TO "_s
            + QString::number(Origem.fieldByName(Valor).value().toLongLong()));
}

void CadGenerator::reabreDestino()
{
    Destino.close();
    Destino.open();
}

void CadGenerator::SpeedButton1Click()
{
    if (Origem.isActive() && !Origem.isEmpty())
        atualizaAtual();
    reabreDestino();
}

void CadGenerator::SpeedButton2Click()
{
    // The walk is not the user's: the destination does not follow it.
    const bool foco = std::exchange(m_origemComFoco, false);
    if (Origem.isActive())
        for (Origem.first(); !Origem.eof(); Origem.next())
            atualizaAtual();
    m_origemComFoco = foco;
    reabreDestino();
}

void CadGenerator::SpeedButton3Click()
{
    // The names must come from an open destination; with the set left empty, each source generator
    // would be taken as lacking.
    if (!Destino.isActive())
        Destino.open();
    QSet<QString> existentes;
    for (Destino.first(); !Destino.eof(); Destino.next())
        existentes.insert(Destino.fieldByName(NomeColuna).asString().trimmed());
    const bool foco = std::exchange(m_origemComFoco, false);
    if (Origem.isActive())
        for (Origem.first(); !Origem.eof(); Origem.next()) {
            // With A, B and C in the source and B in the destination, A and C are created. Their
            // values are not copied here; that takes one of the other two buttons afterwards.
            const QString nome = Origem.fieldByName(NomeColuna).asString().trimmed();
            if (!existentes.contains(nome))
                executa(u"CREATE GENERATOR "_s + repository::identificadorSql(m_window.dados().BancoFirebird, nome));
        }
    m_origemComFoco = foco;
    reabreDestino();
}

CadGenerator &installCadGenerator(designer::FirebirdAsp &window)
{
    // The constructor makes the window the parent, and this search relies on it: a second call
    // finds the first object and sets no new click handler.
    if (auto *installed = window.findChild<CadGenerator *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    auto *cadastro = new CadGenerator(window);
    window.controls()
        .button(u"SincronizarGenerator1"_s)
        .setOnClick([&window](shell::Control &) { window.ui().showModal(CadGenerator::FormName); });
    return *cadastro;
}

} // namespace pelmora::tools
