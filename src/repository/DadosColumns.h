#pragma once

namespace pelmora::db {
class Dataset;
}

namespace pelmora::repository {

// Gives the fields of a repository dataset (known by its name) the required flags and captions the
// module declares for them; every other field is not required. Runs each time the dataset opens,
// since its fields are known from then on.
void declareColumns(db::Dataset &dataset);

} // namespace pelmora::repository
