#pragma once

#include "designer/VisualLayout.h"

#include "field_builder_fixture.h"

// The field design with the visual layout installed, over page 1 with its master table CLIENTE
// (current) and a detail PEDIDO. The master's fields, by group, line, order, width and whether
// edited (MARCADO1): group "Dados": A (1, 1, 4), B (1, 2, 4), C (1, 3, 4), D (2, 1, 2, listed but
// not edited), E (5, 1, 6); no group: F (1, 1, 3). The detail's field X has the group "Itens",
// which the master does not use. Every field's TITULO is "Título " + CAMPO.
class VisualLayoutFixture : public FieldDesignTest
{
protected:
    void SetUp() override;

    int indiceOf(const QString &campo);
    // The master's fields as "CAMPO LINHA.NUMERO", in CAMPO order.
    QStringList linhas();

    int master = 0;
    pelmora::designer::VisualLayout *layout = nullptr;
};
