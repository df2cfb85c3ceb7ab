#pragma once

#include "db/DataSource.h"
#include "db/Dataset.h"

#include <QObject>
#include <QString>

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::tools {

// "Sincronização de Generators": the generators of the source database (Origem, on BancoOrigem) and
// of the destination database (Destino, on BancoFirebird), system generators left out, each with
// its current value read whole (64 bits) without advancing it; copies the values, or the generators
// the destination lacks, from the source to the destination through the data module's IBSQL1.
class CadGenerator : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("Cad_Generator");
    inline static const QString Caption = QStringLiteral("Sincronização de Generators");
    inline static const QString NomeColuna = QStringLiteral("RDB$GENERATOR_NAME");
    inline static const QString Valor = QStringLiteral("Valor");
    inline static const QString ValorDestino = QStringLiteral("VALOR");

    explicit CadGenerator(designer::FirebirdAsp &window);

    db::Dataset Origem;
    db::DataSource xOrigem {&Origem};
    db::Dataset Destino;
    db::DataSource xDestino {&Destino};

    // Whether the user moves through the source grid: only then does the destination follow it.
    void setOrigemComFoco(bool foco) { m_origemComFoco = foco; }

    void FormActivate();
    void SpeedButton1Click(); // "Atualizar Generator"
    void SpeedButton2Click(); // "Atualizar Todos os Generator"
    void SpeedButton3Click(); // "Sincronizar Estrutura do Destino"

private:
    void xOrigemDataChange();
    // SET GENERATOR for the source's current row; a refusal is shown and the walk goes on.
    void atualizaAtual();
    void executa(const QString &sql);
    void reabreDestino();

    designer::FirebirdAsp &m_window;
    bool m_origemComFoco = false;
};

// Makes the window's item "Sincronizar Generator" show the synchronisation, made on first use.
CadGenerator &installCadGenerator(designer::FirebirdAsp &window);

} // namespace pelmora::tools
