/*
 * Keeps password hashes in SYS.USUARIO_BANCO and checks logons against them. Creating a user or
 * changing a password draws a new salt, derives a hash and writes both as hex together with the
 * iteration count. A logon reads the row back, derives again with that row's salt and count, and
 * compares the two hashes. Names pass through the same trimming and upper-casing on each path, so
 * writer and reader agree on the key. Failures raised here are EDBEngineError with an ORA code.
 */
#include "platform/hostdb/Users.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

namespace hostdb {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

[[noreturn]] void raise(int code, const QString& text) {
    // The code is padded to five digits: 988 reads "ORA-00988".
    throw rtl::EDBEngineError(code,
                              QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text));
}

[[noreturn]] void logonDenied() {
    raise(1017, QStringLiteral("invalid username/password; logon denied"));
}

// The password's UTF-8 bytes, wiped when they go.
class Secret {
  public:
    explicit Secret(const QString& text) : bytes_(text.toUtf8()) {}
    ~Secret() {
        // OPENSSL_cleanse is used because a plain memset just before the memory is freed may be
        // optimised away. data() detaches a shared QByteArray, so a copy of bytes() kept elsewhere
        // would leave the original buffer unwiped.
        if (!bytes_.isEmpty()) OPENSSL_cleanse(bytes_.data(), size_t(bytes_.size()));
    }
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    const QByteArray& bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
};

// Deterministic: the same password, salt and count give the same 32 bytes, which is what lets
// verifyLogon compare without a stored password. A failed derivation raises, so its buffer is
// never stored or compared.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    const Secret secret(password);
    QByteArray out(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.bytes().constData(), int(secret.bytes().size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        raise(600, QStringLiteral("internal error code, arguments: [password hash]"));
    return out;
}

QByteArray randomSalt() {
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        raise(600, QStringLiteral("internal error code, arguments: [random salt]"));
    return salt;
}

// " supervisor " and "SUPERVISOR" give the same key. Applying it to a key again changes nothing,
// so callers may pass either form to readUser.
QString userKey(const QString& user) {
    return user.trimmed().toUpper();
}

struct StoredUser {
    bool found = false;
    int uid = 0;
    QByteArray salt, hash;
    int iterations = 0;
    bool locked = false;
};

// Read straight from the handle: no statement text or translation keeps what the logon looked at. An
// installation made before the table existed has no users.
StoredUser readUser(Connection& conn, const QString& user) {
    StoredUser u;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(
            conn.handle(),
            "SELECT USER_ID, PASSWORD_SALT, PASSWORD_ITERATIONS, PASSWORD_HASH, ACCOUNT_LOCKED "
            "FROM \"SYS.USUARIO_BANCO\" WHERE USERNAME = ?1",
            -1, &q, nullptr) != SQLITE_OK) {
        // A failed prepare leaves q null, and finalizing null does nothing.
        sqlite3_finalize(q);
        return u;
    }
    const QByteArray name = userKey(user).toUtf8();
    sqlite3_bind_text(q, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(q) == SQLITE_ROW) {
        u.found = true;
        u.uid = sqlite3_column_int(q, 0);
        // fromHex builds its own bytes, so they outlive the finalize below. A NULL column gives an
        // empty array, which the size checks in verifyLogon turn down.
        u.salt = QByteArray::fromHex(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
        u.iterations = sqlite3_column_int(q, 2);
        u.hash = QByteArray::fromHex(reinterpret_cast<const char*>(sqlite3_column_text(q, 3)));
        u.locked = sqlite3_column_int(q, 4) != 0;
    }
    sqlite3_finalize(q);
    return u;
}

void checkPassword(const QString& password) {
    if (password.isEmpty()) raise(988, QStringLiteral("missing or invalid password(s)"));
}

}  // namespace

void createUser(Connection& conn, const QString& user, const QString& password, int uid, int iterations) {
    const QString name = userKey(user);
    if (name.isEmpty()) raise(1935, QStringLiteral("missing user or role name"));
    checkPassword(password);
    // The name and password checks come first, so a call they reject leaves the caller's
    // transaction open. From here on the caller's pending work is committed, even when the name
    // turns out to be taken.
    conn.commit();
    if (readUser(conn, name).found)
        raise(1920, QStringLiteral("user name '%1' conflicts with another user or role name").arg(name));
    const QByteArray salt = randomSalt();
    Binds binds{{QStringLiteral("USERNAME"), name},
                {QStringLiteral("USER_ID"), uid},
                {QStringLiteral("SALT"), QString::fromLatin1(salt.toHex())},
                {QStringLiteral("ITERATIONS"), iterations},
                {QStringLiteral("HASH"), QString::fromLatin1(derive(password, salt, iterations).toHex())}};
    // The final 0 is ACCOUNT_LOCKED: a new account starts open. The uid is not looked up
    // beforehand, so a clash can only come from this INSERT.
    conn.execute(QStringLiteral("INSERT INTO SYS.USUARIO_BANCO (USERNAME, USER_ID, PASSWORD_SALT, "
                                "PASSWORD_ITERATIONS, PASSWORD_HASH, ACCOUNT_LOCKED) "
                                "VALUES (:USERNAME, :USER_ID, :SALT, :ITERATIONS, :HASH, 0)"),
                 binds);
    conn.commit();
}

// Salt, count and hash change together, since a hash only matches with the salt and count it was
// made from. ACCOUNT_LOCKED is left alone: a locked user stays locked after a new password.
void setUserPassword(Connection& conn, const QString& user, const QString& password, int iterations) {
    const QString name = userKey(user);
    checkPassword(password);
    conn.commit();
    if (!readUser(conn, name).found) raise(1918, QStringLiteral("user '%1' does not exist").arg(name));
    const QByteArray salt = randomSalt();
    Binds binds{{QStringLiteral("USERNAME"), name},
                {QStringLiteral("SALT"), QString::fromLatin1(salt.toHex())},
                {QStringLiteral("ITERATIONS"), iterations},
                {QStringLiteral("HASH"), QString::fromLatin1(derive(password, salt, iterations).toHex())}};
    conn.execute(QStringLiteral("UPDATE SYS.USUARIO_BANCO SET PASSWORD_SALT = :SALT, PASSWORD_ITERATIONS = "
                                ":ITERATIONS, PASSWORD_HASH = :HASH WHERE USERNAME = :USERNAME"),
                 binds);
    conn.commit();
}

int verifyLogon(Connection& conn, const QString& user, const QString& password) {
    const StoredUser u = readUser(conn, user);
    // The size checks also protect the comparison below, which reads 32 bytes from the stored hash
    // whatever its length.
    const bool usable =
        u.found && u.iterations > 0 && u.salt.size() == kSaltBytes && u.hash.size() == kHashBytes;
    // Without a usable row the hash is still worked out, so that the time taken does not tell which
    // user names exist.
    static const QByteArray dummySalt(kSaltBytes, '\x5a');
    const QByteArray got =
        derive(password, usable ? u.salt : dummySalt, usable ? u.iterations : kPasswordIterations);
    // CRYPTO_memcmp takes the same time wherever the first difference lies. The && keeps it from
    // running on a row that is not usable.
    const bool same = usable && CRYPTO_memcmp(got.constData(), u.hash.constData(), kHashBytes) == 0;
    // An empty password is refused only after the derivation, so it costs the same work as a wrong
    // one.
    if (!same || password.isEmpty()) logonDenied();
    if (u.locked) raise(28000, QStringLiteral("the account is locked"));
    return u.uid;
}

}  // namespace hostdb
