#pragma once
// The installation's database users: who may open a session of their own (Connection::logon) and with
// which password. They live in the dictionary table SYS.USUARIO_BANCO (schema/SYS.sql): user name, the
// user id UID returns, a random salt, the PBKDF2-HMAC-SHA256 hash of the password with its iteration
// count, and the locked flag. A password is never stored, logged or put in a message.
//
//     hostdb::createUser(*conn, "SUPERVISOR", password, 102);      // or: CREATE USER x IDENTIFIED BY y
//     auto session = hostdb::Connection::logon(path, "SUPERVISOR", password);
//     hostdb::setUserPassword(*conn, "SUPERVISOR", other);         // or: ALTER USER x IDENTIFIED BY y
//
// Both commit, as Oracle's CREATE USER and ALTER USER do.

#include <QString>

namespace hostdb {

class Connection;

// Iterations of a new hash. Each row keeps its own count, so a later increase leaves old rows valid.
inline constexpr int kPasswordIterations = 600000;

// Raises ORA-01920 when the name is taken, ORA-00001 when the uid is, ORA-00988 for an empty password.
// A smaller iteration count is for tests that log on many times.
void createUser(Connection& conn, const QString& user, const QString& password, int uid,
                int iterations = kPasswordIterations);
// A new salt and hash for an existing user; ORA-01918 when there is none.
void setUserPassword(Connection& conn, const QString& user, const QString& password,
                     int iterations = kPasswordIterations);
// The user id of a user whose password matches and whose account is open. Unknown user and wrong
// password give the same ORA-01017 after the same work; ORA-28000 only to someone who knows the password.
int verifyLogon(Connection& conn, const QString& user, const QString& password);

}  // namespace hostdb
