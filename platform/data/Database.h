#pragma once
// The database session component (the data module's `Data_Base`): adopts the host's connection or
// opens its own from its parameters, runs the session's explicit transaction and knows the datasets
// attached to it.
//
//     data::Database Data_Base("Database1");
//     Data_Base.SetDatabaseName("Data_Base");
//     Data_Base.SetHandle(hostConnection);          // the host's session, no AfterConnect
//     if (!Data_Base.InTransaction()) Data_Base.StartTransaction();
//     ... Data_Base.Commit();

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/data/Strings.h"

namespace hostdb {
class Connection;
}

namespace data {

class Dataset;

class Database {
  public:
    explicit Database(const QString& name = QString());
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    // The alias the queries name.
    const QString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name) { databaseName_ = name; }
    const QString& AliasName() const { return aliasName_; }
    void SetAliasName(const QString& name) { aliasName_ = name; }
    const QString& DriverName() const { return driverName_; }
    void SetDriverName(const QString& name) { driverName_ = name; }
    bool LoginPrompt() const { return loginPrompt_; }
    void SetLoginPrompt(bool prompt) { loginPrompt_ = prompt; }

    // Connection parameters as name=value lines ("SERVER NAME", "USER NAME", "PASSWORD", ...).
    // Opening by itself logs on to the installation "SERVER NAME" (a database file, which must exist) as
    // the database user "USER NAME" with "PASSWORD" (hostdb::Connection::logon): ORA-12154, ORA-01017 or
    // ORA-28000 when it cannot.
    Strings& Params() { return params_; }
    const Strings& Params() const { return params_; }

    // Adopts a connection opened by someone else (the host); no AfterConnect runs. A null handle
    // disconnects.
    void SetHandle(std::shared_ptr<hostdb::Connection> connection);
    std::shared_ptr<hostdb::Connection> Handle() const { return connection_; }

    bool Connected() const { return connection_ != nullptr; }
    void SetConnected(bool connected);
    // Connects by itself from the parameters, then runs AfterConnect (whose failure undoes the connect).
    void Open();
    // Closes the attached datasets and drops the connection.
    void Close();

    std::function<void(Database&)> BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

    // The explicit transaction of the session. Commit and Rollback end the session's transaction
    // (which may hold writes made before StartTransaction, the session being one Oracle session).
    // However the session's transaction ends (also by a block's COMMIT or ROLLBACK), the attached
    // datasets hear of it: a commit settles their applied cached changes, a rollback makes pending
    // again what they applied since the last commit (Dataset.h).
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }
    // A named mark in the session's transaction and the undo back to it (Oracle's SAVEPOINT and ROLLBACK
    // TO SAVEPOINT): the transaction stays open with what was written before the mark. Datasets that
    // applied changes after the mark cancel or reopen them themselves.
    void Savepoint(const QString& name);
    void RollbackToSavepoint(const QString& name);
    // A write the system commits at once (left to the connection's automatic commit): commits the
    // session's work unless an explicit transaction is open, which then keeps it until its own Commit
    // or Rollback. Returns true when it committed; the datasets given, whose cached changes were just
    // applied, then forget them (CommitUpdates). Inside a transaction they keep them, so that a
    // rollback brings them back as pending.
    //     Q_Lote.ApplyUpdates();
    //     Data_Base.CommitAtOnce({&Q_Lote});
    bool CommitAtOnce(std::initializer_list<Dataset*> applied = {});

    // Datasets attached to this database.
    int DataSetCount() const { return int(datasets_.size()); }
    Dataset* DataSets(int index) const { return datasets_.at(size_t(index)); }
    void CloseDataSets();

    // The connection; raises EDatabaseError when not connected.
    hostdb::Connection& Connection() const;

    // Internal: queries attach and detach themselves.
    void AttachDataSet(Dataset* dataset);
    void DetachDataSet(Dataset* dataset);

  private:
    void dropStatements();
    // Holds a connection and follows its transaction.
    void hold(std::shared_ptr<hostdb::Connection> connection);
    void transactionEnded(bool committed);
    QString name_, databaseName_, aliasName_, driverName_;
    bool loginPrompt_ = false;
    Strings params_;
    std::shared_ptr<hostdb::Connection> connection_;
    int listener_ = 0;  // on connection_
    bool inTransaction_ = false;
    std::vector<Dataset*> datasets_;
};

}  // namespace data
