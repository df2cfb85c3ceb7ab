#pragma once

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "tools/RowCopy.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace pelmora::shell {
class ControlRegistry;
class StringGrid;
class UserInterface;
}

namespace pelmora::repository {
class Dados;
}

namespace pelmora::tools {

// The generator cell of a table list: the new value, after "***" when it is below the value the
// cell showed before (numbers compared, not texts).
QString celulaGenerator(const QString &anterior, qint64 valor);

// The commands of the transfer workbench on the main window's members: the destination connect and
// its table list, the disconnects, the destination table, the table scripts, the mapping buttons,
// the row copy, the generator export and the table clears.
class TransferWorkbench : public QObject
{
    Q_OBJECT

public:
    // Attaches the handlers to the members the window declares. `origem` is the
    // window's source dataset (TabelaFireBird).
    // `abrirOrigem` opens a whole source table on `origem` and shows its query in MemoConsultaOrigem.
    TransferWorkbench(shell::ControlRegistry &controls, repository::Dados &dados, shell::UserInterface &ui,
                      db::Dataset &origem, std::function<void(const QString &)> abrirOrigem, QObject *parent = nullptr);

    db::Dataset &TabelaF() { return m_tabelaF; }

    // The current destination table: the name in column 0 of the row last selected in w_TabelasF.
    QString Arquivof;
    void w_TabelasFSelectCell(int row);

    // The current source table, from w_Tabelas the same way.
    QString Arquivo;
    void w_TabelasSelectCell(int row);
    // Opens the current source table and lists its columns, all ticked, in w_Campos.
    void w_TabelasDblClick();
    // Line 1 of the source query: the ticked columns of w_Campos ("S" in column 1).
    void w_CamposSetEditText();

    void AbrirTabelaDestinoClick();
    void w_TabelasFDblClick();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void BitBtn2Click();
    void SpeedButton29Click();
    // The grids of "Exportar Dados" from the open source and destination tables.
    void montarGrades();

    // The picture column of the source rows, shown while "Ler Imagens" (w_Imagem) is ticked, and the
    // new page on the source query.
    db::DataSource DataSource1;
    // The JPEG bytes shown in the picture box; empty for none.
    QByteArray Foto;
    void ObtemImagem();
    void CarregaFoto(const QString &fileName);
    void DataSource1DataChange();
    void w_ImagemClick();
    void BtLerImagemClick();
    void BitBtn18Click();
    // The destination rows for DBGrid2.
    db::DataSource xTabelaF;
    // The insert proposed for the destination: its columns but the computed ones.
    void PageControl7Change();
    // The work area's tab change: entering "Exportar Dados" builds its grids.
    void tabshet();
    void CheckBox1Click();
    void BitBtn7Click();

signals:
    void FotoChanged();

private:
    QString arquivoOrigem() const;
    std::optional<QString> escolherEsquema(const QString &nome) const;
    void attachHandlers();
    void listDestinationTables();
    void executarScript(const QString &script);
    void limparTabela(db::Connection &connection, db::Transaction &transaction, const QString &tabela);
    QList<SourceColumn> gradeOrigem() const;
    QList<DestinationColumn> gradeDestino() const;
    void mostrarGrades(const QList<SourceColumn> &origem, const QList<DestinationColumn> &destino);

    shell::ControlRegistry &m_controls;
    repository::Dados &m_dados;
    shell::UserInterface &m_ui;
    db::Dataset &m_origem;
    std::function<void(const QString &)> m_abrirOrigem;
    db::Dataset m_tabelaF;
    bool m_lendoImagem = false;
    void mostrarFoto(const QByteArray &foto);
    QStringList colunasGravaveis(const QString &tabela) const;
    QString condicaoDestino(const QString &tabela) const;
    void reconectarDestino();
};

} // namespace pelmora::tools
