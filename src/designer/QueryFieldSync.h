#pragma once

#include <QObject>

namespace pelmora::designer {

class FirebirdAsp;

// The command of "Gravar String da Consulta" (BotaoGravarTabela) on the page editor's tab "Conexão":
// saves the page and the table row, then brings the table's field rows in line with the columns of
// the saved query (TABELAS.STRINGSQL). A column without a field row gets one; a field row whose
// column the query no longer returns is deleted, unless it is a virtual field (TIPO "VIRTUAL", or a
// row added by hand that still carries the CAMPO "VIRTUAL" it was created with).
class QueryFieldSync : public QObject
{
    Q_OBJECT

public:
    // Attaches the command to the window's button.
    explicit QueryFieldSync(FirebirdAsp &window);

    void BotaoGravarTabelaClick();

private:
    FirebirdAsp &m_window;
};

} // namespace pelmora::designer
