#pragma once
// A session on another program's database: an outside data source the system reads and writes through
// its own SQL (the document manager's NFS-e table, which the NFS-e key dialog updates). It is not an
// installation: the file must exist (ORA-12154 otherwise), it is neither checked as an installation nor
// ever made, and its journal is left as its own program keeps it. Storage failures are told as for an
// installation (Storage.h).

#include <QString>
#include <memory>

namespace hostdb {

class Connection;

std::shared_ptr<Connection> openOutsideDatabase(const QString& path);

}  // namespace hostdb
