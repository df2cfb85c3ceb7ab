/*
 * Holds the shared Firebird interfaces and the whole-blob transfers. The provider and utility
 * interfaces both come from the master, and each is looked up once, on first use. Both blob
 * functions run inside guarded, so Firebird's exceptions leave them as Error.
 */
#include "FirebirdApi.h"

namespace pelmora::db::fb {

using namespace Firebird;

IMaster *master()
{
    static IMaster *instance = fb_get_master_interface();
    return instance;
}

IUtil *util()
{
    static IUtil *instance = master()->getUtilInterface();
    return instance;
}

IProvider *provider()
{
    static IProvider *instance = master()->getDispatcher();
    return instance;
}

Status::Status()
    : m_status(master()->getStatus())
    , m_wrapper(m_status)
{
}

Status::~Status()
{
    m_status->dispose();
}

QByteArray readBlob(IAttachment *attachment, ITransaction *transaction, const ISC_QUAD &id)
{
    return guarded([&] {
        Status status;
        // openBlob takes a pointer to a non-const id, so the caller's id is copied first.
        ISC_QUAD blobId = id;
        IBlob *blob = attachment->openBlob(&status, transaction, &blobId, 0, nullptr);
        QByteArray data;
        char segment[32768];
        for (;;) {
            unsigned length = 0;
            const int result = blob->getSegment(&status, sizeof segment, segment, &length);
            // RESULT_SEGMENT means the buffer held only part of a segment; its bytes count and
            // reading goes on.
            if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
                break;
            data.append(segment, static_cast<qsizetype>(length));
        }
        blob->close(&status);
        return data;
    });
}

ISC_QUAD writeBlob(IAttachment *attachment, ITransaction *transaction, const QByteArray &data)
{
    return guarded([&] {
        Status status;
        ISC_QUAD blobId {};
        IBlob *blob = attachment->createBlob(&status, transaction, &blobId, 0, nullptr);
        constexpr qsizetype chunk = 32768;
        // 70000 bytes go out as 32768, 32768 and 4464; empty data writes no segment.
        for (qsizetype offset = 0; offset < data.size(); offset += chunk) {
            const qsizetype length = std::min(chunk, data.size() - offset);
            blob->putSegment(&status, static_cast<unsigned>(length), data.constData() + offset);
        }
        blob->close(&status);
        return blobId;
    });
}

} // namespace pelmora::db::fb
