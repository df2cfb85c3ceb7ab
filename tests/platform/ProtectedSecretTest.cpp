/*
 * Tests keeping a secret as text encrypted under a key that lives in a file of its own. protect
 * makes the key file when it is absent and returns prefixed text; unprotect reads the same file to
 * get the secret back, and returns nothing for text without the prefix. Wrong keys and altered
 * text must raise errors, and a key file that is unusable or exposed must be refused and left as
 * it was. A second fixture guards the environment variables that decide the default key path.
 */
#include "platform/ProtectedSecret.h"

#include "support/TempDir.h"

#include <QFile>
#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace pelmora::platform;

namespace {

// GoogleTest builds a new fixture for each test, so each has its own m_dir. The key path lies two
// folders below it, and tests that call protect first rely on it to make those folders.
class ProtectedSecretTest : public ::testing::Test
{
protected:
    QString keyFile() const { return m_dir.file(QStringLiteral("config/pelmora/secret.key")); }

    // EXPECT is used because ASSERT can't appear in a function that returns a value. After a
    // failed open the caller goes on with an empty array.
    static QByteArray readBytes(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Makes the parent folders and replaces former content. A failed ASSERT ends only this helper,
    // not the test that called it.
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    TempDir m_dir;
};

TEST_F(ProtectedSecretTest, RoundTrips)
{
    const ProtectedSecret secret(keyFile());
    // The texts include an empty one, outer spaces with accents, line breaks, and the prefix
    // itself, which must be encrypted like other text and not be taken as already protected.
    for (const QString &clear : {QStringLiteral("masterkey"), QString(), QStringLiteral(" Senha çã€ "),
                                 QStringLiteral("pelmora-secret:1:"), QStringLiteral("a\nb\rc")}) {
        SCOPED_TRACE(clear.toStdString());
        const QString text = secret.protect(clear);
        EXPECT_TRUE(ProtectedSecret::isProtected(text));
        // The protected form must stay on one line even for a secret such as "a\nb\rc".
        EXPECT_FALSE(text.contains(u'\n'));
        EXPECT_FALSE(text.contains(u'\r'));
        // Every string contains the empty string, so the check can't be made for an empty secret.
        // The prefix is cut off first because one of the secrets equals it.
        if (!clear.isEmpty()) {
            EXPECT_FALSE(text.sliced(QStringLiteral("pelmora-secret:1:").size()).contains(clear));
        }
        EXPECT_EQ(secret.unprotect(text), clear);
    }
}

TEST_F(ProtectedSecretTest, ProtectedFormIsPrefixedAsciiWithAFreshNonce)
{
    const ProtectedSecret secret(keyFile());
    const QString first = secret.protect(QStringLiteral("masterkey"));
    const QString second = secret.protect(QStringLiteral("masterkey"));
    EXPECT_TRUE(first.startsWith(QStringLiteral("pelmora-secret:1:")));
    // A character outside Latin-1 would not survive the conversion to bytes and back, so equality
    // rules such characters out.
    EXPECT_EQ(QString::fromLatin1(first.toLatin1()), first);
    // Equal secrets give different texts, so two protected texts can't be compared to learn
    // whether their secrets match.
    EXPECT_NE(first, second);
}

TEST_F(ProtectedSecretTest, CreatesTheKeyFileOwnerOnly)
{
    // With a umask of 0 the system takes no permission bits away, so the 0600 expected below must
    // be requested by protect itself. The mask belongs to the whole process and is put back
    // straight after the call.
    const mode_t previous = ::umask(0);
    const ProtectedSecret secret(keyFile());
    secret.protect(QStringLiteral("x"));
    ::umask(previous);

    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile()).constData(), &status), 0);
    // The mask 07777 drops the file type from st_mode and keeps the permission, set-id and sticky
    // bits.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(status.st_size, 32);
    // No other visible file, such as a temporary one, may remain beside the key.
    EXPECT_EQ(QDir(QFileInfo(keyFile()).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("secret.key")});
}

TEST_F(ProtectedSecretTest, ClearTextIsNotProtectedAndNeedsNoKey)
{
    const ProtectedSecret secret(keyFile());
    // The prefix must match from the first character, in lower case and with the digit 1. Other
    // text counts as clear: unprotect returns nullopt for it rather than throwing, and does not
    // create a key file on the way.
    for (const QString &clear : {QStringLiteral("masterkey"), QString(), QStringLiteral("PELMORA-SECRET:1:abcd"),
                                 QStringLiteral(" pelmora-secret:1:abcd"), QStringLiteral("pelmora-secret:2:abcd")}) {
        SCOPED_TRACE(clear.toStdString());
        EXPECT_FALSE(ProtectedSecret::isProtected(clear));
        EXPECT_EQ(secret.unprotect(clear), std::nullopt);
    }
    EXPECT_FALSE(QFile::exists(keyFile()));
}

TEST_F(ProtectedSecretTest, AnotherInstanceUsesTheSameKey)
{
    const QString text = ProtectedSecret(keyFile()).protect(QStringLiteral("masterkey"));
    const QByteArray key = readBytes(keyFile());
    // A new instance must read the existing key. If it wrote a new one, text protected earlier
    // could no longer be opened, hence the comparison of the bytes afterwards.
    EXPECT_EQ(ProtectedSecret(keyFile()).unprotect(text), QStringLiteral("masterkey"));
    EXPECT_EQ(readBytes(keyFile()), key);
}

TEST_F(ProtectedSecretTest, AnotherKeyCannotOpenIt)
{
    const QString text = ProtectedSecret(keyFile()).protect(QStringLiteral("masterkey"));
    // No key has been written at this path. However unprotect deals with that, it must end in
    // SecretError and not in nullopt, which is the answer for clear text.
    const ProtectedSecret other(m_dir.file(QStringLiteral("other/secret.key")));
    EXPECT_THROW(other.unprotect(text), SecretError);
}

TEST_F(ProtectedSecretTest, AlteredTextIsDetected)
{
    const ProtectedSecret secret(keyFile());
    const QString text = secret.protect(QStringLiteral("masterkey"));
    const QString prefix = QStringLiteral("pelmora-secret:1:");
    // The case names below give the layout of the decoded body: nonce, then tag, then ciphertext.
    // A body of 39 bytes counts as too short for nonce and tag, and byte 30 lies in the tag.
    const QByteArray box = QByteArray::fromBase64(text.sliced(prefix.size()).toLatin1());

    // Changes just the lowest bit of one byte and encodes the body again, so length and base64
    // stay valid and only authentication can notice the change.
    const auto withFlippedBit = [&](qsizetype index) {
        QByteArray altered = box;
        altered[index] = static_cast<char>(altered[index] ^ 0x01);
        return prefix + QString::fromLatin1(altered.toBase64());
    };

    // All rows keep the prefix, so they count as protected and must throw rather than give
    // nullopt. The last row adds a euro sign to valid text, which would pass if the decoder
    // skipped characters it doesn't know.
    const struct {
        const char *name;
        QString altered;
    } cases[] = {
        {"nonce byte", withFlippedBit(0)},
        {"tag byte", withFlippedBit(30)},
        {"last ciphertext byte", withFlippedBit(box.size() - 1)},
        {"truncated", prefix + QString::fromLatin1(box.chopped(1).toBase64())},
        {"too short for nonce and tag", prefix + QString::fromLatin1(box.first(39).toBase64())},
        {"empty body", prefix},
        {"not base64", prefix + QStringLiteral("****")},
        {"non-Latin-1 character", text + QStringLiteral("€")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(secret.unprotect(c.altered), SecretError);
    }
}

TEST_F(ProtectedSecretTest, UnusableKeyFileIsAnErrorAndLeftAlone)
{
    // A key is exactly 32 bytes long, so 31 and 33 are the nearest wrong sizes. An existing empty
    // file is an error too and is not treated like an absent one.
    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {{"empty", QByteArray()}, {"short", QByteArray(31, 'k')}, {"long", QByteArray(33, 'k')}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(keyFile(), c.content);
        const ProtectedSecret secret(keyFile());
        // A try block is used in place of EXPECT_THROW because the message is checked as well: it
        // must name the key file.
        try {
            secret.protect(QStringLiteral("x"));
            ADD_FAILURE() << "no error";
        } catch (const SecretError &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(keyFile()));
        }
        EXPECT_EQ(readBytes(keyFile()), c.content);
    }
}

TEST_F(ProtectedSecretTest, AKeyFileOthersCanReadOrOwnIsRefusedAndLeftAlone)
{
    const QString text = ProtectedSecret(keyFile()).protect(QStringLiteral("masterkey"));
    const QByteArray key = readBytes(keyFile());
    const QByteArray path = QFile::encodeName(keyFile());
    struct Case
    {
        const char *name;
        mode_t mode;
        bool otherOwner;
    };
    // Each row breaks one condition. The first three add a single permission bit to 0600, and the
    // last keeps 0600 but changes the owner, so neither check can stand in for the other.
    const Case cases[] = {{"group may read", 0640, false}, {"others may read", 0604, false},
                          {"group may write", 0620, false}, {"another owner", 0600, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherOwner && ::geteuid() != 0)
            continue; // only the superuser can give a file away
        ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
        // A group of -1 leaves the group unchanged. In the last row the caller is the superuser,
        // id 0, so 65534 is a different owner.
        ASSERT_EQ(::chown(path.constData(), c.otherOwner ? 65534 : ::geteuid(), static_cast<gid_t>(-1)), 0);
        try {
            ProtectedSecret(keyFile()).unprotect(text);
            ADD_FAILURE() << "the key file was used";
        } catch (const ExposedKeyFileError &error) {
            EXPECT_EQ(error.keyFile(), keyFile());
        }
        // This read also works for the row with another owner, because that row runs only as the
        // superuser.
        EXPECT_EQ(readBytes(keyFile()), key);
    }
    // With owner and mode put back, the same text opens again, which shows that the refusals did
    // no lasting harm to the key.
    ASSERT_EQ(::chown(path.constData(), ::geteuid(), static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    EXPECT_EQ(ProtectedSecret(keyFile()).unprotect(text), QStringLiteral("masterkey"));
}

TEST_F(ProtectedSecretTest, KeyPathThatIsNotAFileIsAnError)
{
    // Makes a folder at the key path itself, so the path exists but can't be used as a file.
    ASSERT_TRUE(QDir().mkpath(keyFile()));
    EXPECT_THROW(ProtectedSecret(keyFile()).protect(QStringLiteral("x")), SecretError);
    // The opposite case: a plain file stands where the key's parent folder would have to be, so
    // the folder can't be made.
    const QString underAFile = m_dir.file(QStringLiteral("plain"));
    writeBytes(underAFile, "x");
    EXPECT_THROW(ProtectedSecret(underAFile + QStringLiteral("/secret.key")).protect(QStringLiteral("x")), SecretError);
}

// Saves both variables before a test and restores them afterwards, because the environment is
// shared by the whole process and later tests would otherwise see the changed values.
class DefaultKeyFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = {{"XDG_CONFIG_HOME", qgetenv("XDG_CONFIG_HOME")}, {"HOME", qgetenv("HOME")}};
        // qgetenv gives an empty array both for an unset variable and for an empty one; these
        // flags keep the two apart. Their order must match m_saved, since TearDown pairs the lists
        // by index.
        m_wasSet = {qEnvironmentVariableIsSet("XDG_CONFIG_HOME"), qEnvironmentVariableIsSet("HOME")};
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < m_saved.size(); ++i) {
            if (m_wasSet[i])
                qputenv(m_saved[i].first, m_saved[i].second);
            else
                qunsetenv(m_saved[i].first);
        }
    }

    std::vector<std::pair<const char *, QByteArray>> m_saved;
    std::vector<bool> m_wasSet;
};

TEST_F(DefaultKeyFileTest, FollowsXdgConfigHomeElseHome)
{
    // Only an absolute XDG_CONFIG_HOME is used. An empty value, a relative one such as "cfg" and
    // an unset one all lead to .config under HOME; nullptr in the xdg column means unset.
    const struct {
        const char *name;
        const char *xdg;
        QString expected;
    } cases[] = {
        {"XDG_CONFIG_HOME set", "/srv/cfg", QStringLiteral("/srv/cfg/pelmora/secret.key")},
        {"XDG_CONFIG_HOME empty", "", QStringLiteral("/home/maria/.config/pelmora/secret.key")},
        {"XDG_CONFIG_HOME relative", "cfg", QStringLiteral("/home/maria/.config/pelmora/secret.key")},
        {"XDG_CONFIG_HOME unset", nullptr, QStringLiteral("/home/maria/.config/pelmora/secret.key")},
    };
    qputenv("HOME", "/home/maria");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdg)
            qputenv("XDG_CONFIG_HOME", c.xdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(ProtectedSecret::defaultKeyFile(), c.expected);
    }
}

} // namespace
