#pragma once
// A full disk under an installation, for tests (beside Connection::failStatement and the rest): from the
// n-th write of its sessions on (1 = the next), counted from the call, every write meets a full disk
// until it is taken away (0). A write is a statement that writes (at any depth: a block's or a stored
// routine's own statements count), a number drawn from a sequence, or a commit. A statement that meets
// it fails as SQLite does on a full disk, the whole transaction undone under it; a commit that meets it
// fails with the transaction undone. The message is the storage's own (ORA-01114, naming the file).

namespace hostdb {

class Connection;

void setDiskFullAt(Connection& c, int n);
// The writes the installation's sessions made since setDiskFullAt was last called.
int writesSince(Connection& c);

}  // namespace hostdb
