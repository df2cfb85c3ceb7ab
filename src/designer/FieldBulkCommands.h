#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace pelmora::db {
class Dataset;
}

namespace pelmora::designer {

class FirebirdAsp;

// Edits the current field row, changes it and posts it (the repository commits at once); a refused
// change leaves no edit pending.
void gravaCampo(db::Dataset &campos, const std::function<void(db::Dataset &)> &altera);

// What the optimised query reads of a field row.
struct CampoDaConsulta
{
    QString campo;
    QString tipo;
    QString marcado1;
    QString obrigatorio;
    QString chavePrimaria;
    QString visivel;
    QString tabelaOrigem;
    QString campoChave;
    QString mostrarCampo;
};

// Writes a name from the repository into the statement as an identifier, or throws.
using Identificador = std::function<QString(const QString &nome)>;

// The SELECT of the table's edited fields with one join per lookup field ("LISTA", "LISTAPROC"):
// the table is aliased A, the lookup tables T1, T2 … in the order of the fields; lines end with a
// carriage return.
QString consultaOtimizada(const QString &tabela, const QList<CampoDaConsulta> &campos, const Identificador &identificador);

// The commands of "Gerar Tela" that act on all field rows of the current table at once, or on the
// current one after a question: each walks Campos as the field grid shows it and posts row by row,
// so a command that stops part way leaves the rows it changed so far.
class FieldBulkCommands : public QObject
{
    Q_OBJECT

public:
    explicit FieldBulkCommands(FirebirdAsp &window);

    // "Ajustes": the domain catalog's definitions onto the fields that have one.
    void SpeedButton40Click();
    // "Replicar no registros abaixo (Grupo)": the current field's group onto every row after it.
    void SpeedButton41Click();
    // "Replicar no registros abaixo (Tab)": the current field's tab page onto every row after it.
    void ReplicaTabulacaoClick();
    // "Duplica  a partir da Origem": the layout and settings of the same fields of another table.
    void SpeedButton42Click();
    void ApagarCampo1Click();
    void ApagarTodososCamposdaTabela1Click();
    // Listagem = S and N, Manipulação = S and N.
    void Marcaro1Click();
    void SelecionarTodosCamposcomoListagemN1Click();
    void SelecionarTodosCamposcomoListagemS1Click();
    void SelecionarTodosCamposcomoManipulaoN1Click();
    // "Exibir String SQL de Consulta Otimizado": the optimised query in the output memo.
    void ExibirStringSQLdeConsulta1Click();

private:
    // The current field's value of the column onto every row after it in the grid's order.
    void replicaAbaixo(const QString &coluna);
    void marcaTodos(const QString &coluna, const QString &valor);

    FirebirdAsp &m_window;
};

// Attaches the commands' click handlers, puts the popup items into the field grid's popup
// PopupMenu3 and the table grid's PopupMenu1, and returns the commands; the window owns them. A
// second call returns the commands already installed.
FieldBulkCommands &installFieldBulkCommands(FirebirdAsp &window);

} // namespace pelmora::designer
