#pragma once

#include "asp_files.h"
#include "commands_fixture.h"

#include "support/AspShim.h"

#include <QString>
#include <QStringList>

// The commands fixture as an "ASP" project whose writers see the window's members, with the
// classic site made on request: the common files as the support commands write them, the texts the
// user copies from their memos, the site header and the framework's stub files.
class ClassicSiteTest : public CommandsTest
{
protected:
    void SetUp() override;

    QString written(const QString &file) const;
    void writeSite();
    // Runs the page of the site under the shim, after `setup` (the Shim* calls of the request).
    aspshim::Run render(const QString &page, const QString &setup = QString());
};
