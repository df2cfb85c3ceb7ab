#pragma once

#include <QByteArray>
#include <QString>

namespace pelmora::db {
class Dataset;
}

namespace pelmora::tools {

// The picture column of a dataset's current row. Pictures are kept as JPEG: a stored bitmap is
// converted in memory the first time it is shown and written back, committed, in its new form.
class PictureColumn
{
public:
    PictureColumn(db::Dataset &rows, const QString &coluna) : m_rows(rows), m_coluna(coluna) {}

    // The JPEG bytes to show for the current row; empty when the column is null. A stored value that
    // is neither JPEG nor an uncompressed bitmap is left as it is, and an error says so.
    QByteArray ObtemImagem();
    // Stores the whole content of the file in the column of the current row and commits.
    void CarregaFoto(const QString &fileName);

private:
    void gravar(const QByteArray &bytes);

    db::Dataset &m_rows;
    QString m_coluna;
};

} // namespace pelmora::tools
