#pragma once

#include "designer/dialogs/DesignerDialogs.h"

#include "field_builder_fixture.h"

// The field design over page 1 "Clientes" with its table row CLIENTE and the field rows NOME and
// EMAIL (VALORPOPUP "A", ONFOCUS "antes()"), Campos on NOME; the catalog of standard functions with
// "Mascara" (locked, TRAVADO "S") and "Cpf"; the domain CPF; and the designer's dialogs installed.
class DialogsTest : public FieldDesignTest
{
protected:
    void SetUp() override;

    // Moves Campos to a field row.
    void moveToField(const QString &campo);
    // A committed column of the field row (empty for null).
    QString storedField(const QString &campo, const QString &column);
    int committedCount(const QString &sql) { return WindowFixture::committed(sql).toInt(); }

    pelmora::designer::DesignerDialogs *dialogs = nullptr;
};
