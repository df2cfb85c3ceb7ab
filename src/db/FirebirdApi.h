#pragma once

// The few entry points of Firebird's OO API that the data layer shares. Nothing outside src/db
// includes this header.

#include <firebird/Interface.h>

#include "Error.h"

#include <QByteArray>

namespace pelmora::db::fb {

Firebird::IMaster *master();
Firebird::IUtil *util();
Firebird::IProvider *provider();

// Runs a block of API calls with a throwing status wrapper and turns Firebird's exception into our Error.
class Status
{
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::ThrowStatusWrapper *operator&() { return &m_wrapper; }

private:
    Firebird::IStatus *m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

template<typename F>
auto guarded(F &&call) -> decltype(call())
{
    try {
        return call();
    } catch (const Firebird::FbException &e) {
        throw Error::fromException(e);
    }
}

QByteArray readBlob(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction, const ISC_QUAD &id);
ISC_QUAD writeBlob(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction, const QByteArray &data);

} // namespace pelmora::db::fb
