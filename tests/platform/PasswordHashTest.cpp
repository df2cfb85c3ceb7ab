/*
 * Exercises password hashing and verification with Argon2 strings: what hashPassword makes must be
 * recognised by isPasswordHash and accepted by verifyPassword for the same text alone. Hashes made
 * by calling libsodium directly pin down the byte encoding and both accepted variants without
 * relying on hashPassword. The last table separates the two checks, since a string can begin like
 * a hash and still verify nothing.
 */
#include "platform/PasswordHash.h"

#include <sodium.h>

#include <gtest/gtest.h>

using namespace pelmora::platform;

namespace {

TEST(PasswordHash, HashVerifiesOnlyTheExactPassword)
{
    const QString hash = hashPassword(QStringLiteral("Segredo-çã€1"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("Segredo-çã€1")));
    // The wrong values differ by the case of one letter, the case of all letters, the accents, a
    // trailing space, or by being empty. A verifier that folded case, stripped accents or trimmed
    // would fail here.
    for (const QString &wrong : {QStringLiteral("segredo-çã€1"), QStringLiteral("SEGREDO-ÇÃ€1"),
                                 QStringLiteral("Segredo-ca€1"), QStringLiteral("Segredo-çã€1 "), QString()}) {
        SCOPED_TRACE(wrong.toStdString());
        EXPECT_FALSE(verifyPassword(hash, wrong));
    }
}

TEST(PasswordHash, EmptyPasswordHashesAndVerifies)
{
    const QString hash = hashPassword(QString());
    // An empty password is a valid input: it is hashed like another one and matches only itself,
    // not a single space.
    EXPECT_TRUE(verifyPassword(hash, QString()));
    EXPECT_FALSE(verifyPassword(hash, QStringLiteral(" ")));
}

TEST(PasswordHash, EachHashHasItsOwnSalt)
{
    // The salt is part of the string, so a password can't be checked by hashing it again and
    // comparing texts; that takes verifyPassword.
    EXPECT_NE(hashPassword(QStringLiteral("abc")), hashPassword(QStringLiteral("abc")));
}

// Hashes made directly with libsodium from UTF-8 bytes, in both forms it verifies.
TEST(PasswordHash, VerifiesArgon2iAndArgon2idHashesOfTheUtf8Bytes)
{
    // sodium_init returns 1 if the library is already initialised, for example by an earlier test
    // in the same process, so 0 and 1 both pass.
    ASSERT_GE(sodium_init(), 0);
    // Three characters become five bytes in UTF-8, so a verifier that used Latin-1 bytes would not
    // match these hashes.
    const QByteArray password = QStringLiteral("ção").toUtf8();
    const struct {
        int algorithm;
        unsigned long long opsLimit;
        std::size_t memLimit;
    } algorithms[] = {
        {crypto_pwhash_ALG_ARGON2I13, crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
         crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE},
        {crypto_pwhash_ALG_ARGON2ID13, crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
         crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE},
    };
    for (const auto &a : algorithms) {
        SCOPED_TRACE(a.algorithm);
        char hash[crypto_pwhash_STRBYTES];
        ASSERT_EQ(crypto_pwhash_str_alg(hash, password.constData(), password.size(), a.opsLimit, a.memLimit, a.algorithm),
                  0);
        const QString stored = QString::fromLatin1(hash);
        EXPECT_TRUE(isPasswordHash(stored));
        EXPECT_TRUE(verifyPassword(stored, QStringLiteral("ção")));
        EXPECT_FALSE(verifyPassword(stored, QStringLiteral("cao")));
    }
}

TEST(PasswordHash, ValueThatIsNotAHashNeverVerifies)
{
    // looksLikeHash depends on the exact lower-case prefix, $argon2id$ or $argon2i$, and not on
    // what follows it. So "$argon2id$" alone is recognised, while the upper-case form and
    // $argon2d$ are not.
    const struct {
        QString stored;
        bool looksLikeHash;
    } cases[] = {
        {QStringLiteral("masterkey"), false},
        {QString(), false},
        {QStringLiteral("argon2id$v=19$m=65536,t=2,p=1$"), false},
        {QStringLiteral("$ARGON2ID$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"), false},
        {QStringLiteral("$argon2d$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"), false},
        {QStringLiteral("$2y$10$abcdefghijklmnopqrstuu"), false},
        {QStringLiteral("$argon2id$"), true},
        {QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$garbage"), true},
        {QStringLiteral("$argon2i$v=19$m=32768,t=4,p=1$"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(isPasswordHash(c.stored), c.looksLikeHash);
        // Giving the stored text as its own password must fail, which rules out a fallback to
        // plain comparison for values such as "masterkey".
        EXPECT_FALSE(verifyPassword(c.stored, c.stored));
        EXPECT_FALSE(verifyPassword(c.stored, QStringLiteral("masterkey")));
    }
}

} // namespace
