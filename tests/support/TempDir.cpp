/*
 * Places each test's folder under the system temporary path, unique characters replacing XXXXXX.
 */
#include "TempDir.h"

TempDir::TempDir()
    : m_dir(QDir::tempPath() + QStringLiteral("/pelmora-test-XXXXXX"))
{
}
