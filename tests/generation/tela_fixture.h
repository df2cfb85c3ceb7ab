#pragma once

#include "generation_fixture.h"

#include <QString>

// The customer page of GenerationTest with an application database for the edit page's Destino
// connection (which it asks for stored procedures): CIDADE (1 Recife, 2 Olinda), CLIENTE with a
// customer code CODIGO and the audit columns, ITEM, ENDERECO (linked by CODIGO) and the stored procedure SALDOS
// (CLIENTE) returning DESCRICAO and TOTAL. Rows are added by the test.
class TelaTest : public GenerationTest
{
protected:
    void SetUp() override;

    // The customer fields, with the second detail's lookup complete (CIDADE.NOME).
    void addCustomerPage();
    // Writes the edit page, lets go of the application database and checks every PHP file of the
    // page folder with php -l; the page's text.
    QString writePage();
    // Runs statements on the application database while nothing else has it open.
    void execute(const QString &script);

    QString applicationPath() const { return dir.file(QStringLiteral("APLICACAO.FDB")); }
    QString pageFolder() const { return siteFile(QStringLiteral("cadastros/cliente")); }
    QString pageText(const QString &file) const { return phpText(pageFolder() + u'/' + file); }
};
