/*
 * Reads and replaces the picture in one column of a dataset's current row. Reading can also write:
 * ObtemImagem saves a converted bitmap through gravar, just as CarregaFoto saves a file. Each save
 * closes and reopens the dataset.
 */
#include "PictureColumn.h"

#include "db/Dataset.h"
#include "db/Error.h"
#include "tools/KeyedRowWrite.h"
#include "tools/PictureCodec.h"

#include <QFile>

namespace pelmora::tools {

using namespace Qt::StringLiterals;

QByteArray PictureColumn::ObtemImagem()
{
    const db::Field &campo = m_rows.fieldByName(m_coluna);
    if (campo.isNull())
        return {};
    const QByteArray stored = campo.asBytes();
    if (isJpeg(stored))
        return stored;
    const std::optional<QByteArray> jpeg = bitmapToJpeg(stored);
    if (!jpeg)
        throw db::Error(u"O campo %1 não guarda uma imagem JPEG nem um bitmap sem compressão"_s.arg(m_coluna));
    gravar(*jpeg);
    return *jpeg;
}

void PictureColumn::CarregaFoto(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(u"Não foi possível ler o arquivo %1: %2"_s.arg(fileName, file.errorString()));
    // The file goes in unconverted; a bitmap becomes JPEG at the next ObtemImagem.
    gravar(file.readAll());
}

// The row is written by its key, then read again where it stood, so that it shows what is stored.
void PictureColumn::gravar(const QByteArray &bytes)
{
    if (m_rows.isEditing())
        m_rows.cancel();
    KeyedRowWrite(m_rows, m_coluna).gravar(bytes);
    // The position must be taken before the close, since the reopened rows are placed by number.
    const int linha = m_rows.recNo();
    m_rows.close();
    m_rows.open();
    m_rows.setRecNo(linha);
}

} // namespace pelmora::tools
