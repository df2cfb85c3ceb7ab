#pragma once

#include "db/ReusedReads.h"
#include "repository/SourceMetadata.h"

namespace pelmora::generation::commands {

// What a build keeps while it runs: the source database's answers about its tables, and the
// repository's reads that nothing has written over since.
struct BuildScope
{
    repository::CatalogueScope catalogue;
    db::ReusedReads reads;
};

} // namespace pelmora::generation::commands
