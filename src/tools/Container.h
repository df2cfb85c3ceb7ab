#pragma once

#include "db/Connection.h"
#include "db/Dataset.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::tools {

// Where the template database of ready-made tables lives, as the installation sets it.
struct BancoModelo
{
    QString servidor; // empty: a file of this machine
    QString porta;
    QString caminho;
    QString usuario;
    QString senha;

    // "server/port:path", "server:path" or the path alone.
    QString nomeDoBanco() const;
};

// "Modelos para Downloads": lists the tables of the template database and recreates the chosen
// one in the source database (BancoOrigem) with its generator GEN_<table> and the insert trigger
// INS_<table> that fills the first column from it; with CheckBox1 the template's rows come too.
class Container : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("Container");
    inline static const QString Caption = QStringLiteral("Modelos para Downloads");

    Container(designer::FirebirdAsp &window, BancoModelo modelo);

    db::Connection BancoContainer;
    db::Transaction IBTransaction1 {BancoContainer};
    db::Dataset Tabela {BancoContainer, &IBTransaction1, QStringLiteral("Tabela")};

    QString ArquivoContainer;
    QStringList w_Tabelas;
    QList<QStringList> w_Campos;   // rows of name, "S" and two blank columns
    QStringList MemoConsultaOrigem;
    bool CheckBox1 = false;        // "Trazer alem da estrutura das Tabelas, baixar os dados da mesma"
    bool BitBtn2Enabled = true;

    void BitBtn1Click();
    void w_TabelasSelectCell(int linha);
    void w_TabelasDblClick();
    void BitBtn2Click();

signals:
    void tabelasChanged();
    void camposChanged();
    void botaoChanged();

private:
    void AbrirArquivoContainer(const QString &tabela, const QString &consulta);
    // Runs one statement committed at once; a refusal shows the message and is not thrown.
    bool executa(const QString &sql, const QString &mensagem);
    // The template's rows into the new table in one transaction, the generator after the highest key.
    void copiaDados(const QString &tabela, const QStringList &colunas, const QString &generator);
    void habilitaBotao(bool habilitado);

    designer::FirebirdAsp &m_window;
    BancoModelo m_modelo;
};

// Makes the menu item "Baixar Unidade" show the template copy (the manipulator's "Incluir um Nova
// Tabela do modelo da Internet" shows it too); made once and kept.
Container &installContainer(designer::FirebirdAsp &window, const BancoModelo &modelo);

} // namespace pelmora::tools
