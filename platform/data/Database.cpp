#include "platform/data/Database.h"

#include <algorithm>

#include "platform/data/Dataset.h"
#include "platform/data/Query.h"
#include "platform/data/SessionRelease.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/OpenTransactions.h"
#include "platform/rtl/Exceptions.h"

namespace data {

Database::Database(const QString& name) : name_(name) {}

Database::~Database() {
    hold(nullptr);
    for (Dataset* ds : std::vector<Dataset*>(datasets_))
        if (auto* q = dynamic_cast<Query*>(ds)) q->SetDatabase(nullptr);
    datasets_.clear();
}

void Database::SetHandle(std::shared_ptr<hostdb::Connection> connection) {
    if (connection_ != connection) dropStatements();
    hold(std::move(connection));
    inTransaction_ = false;
}

namespace {
std::function<void(const QString&, const QString&, const QString&)> releasedInTransaction;
}

void SetReleasedInTransactionHook(
    std::function<void(const QString& database, const QString& path, const QString& startedBy)> hook) {
    releasedInTransaction = std::move(hook);
}

void Database::hold(std::shared_ptr<hostdb::Connection> connection) {
    // The listener leaves the old connection before it may go away.
    if (connection_ == connection) return;
    if (connection_ && releasedInTransaction && connection_->inTransaction())
        releasedInTransaction(databaseName_.isEmpty() ? name_ : databaseName_, connection_->path(),
                              hostdb::transactionStartedBy(*connection_));
    if (connection_ && listener_) connection_->removeTransactionListener(listener_);
    listener_ = 0;
    connection_ = std::move(connection);
    if (connection_)
        listener_ =
            connection_->addTransactionListener([this](bool committed) { transactionEnded(committed); });
}

void Database::transactionEnded(bool committed) {
    // However it ended (also by a block's own COMMIT or ROLLBACK), the explicit transaction is over.
    inTransaction_ = false;
    // A copy: a dataset may detach itself meanwhile.
    for (Dataset* ds : std::vector<Dataset*>(datasets_)) {
        if (committed)
            ds->DatabaseCommitted();
        else
            ds->DatabaseRolledBack();
    }
}

void Database::dropStatements() {
    // Statements prepared on the old connection must not run on the new one.
    CloseDataSets();
    for (Dataset* ds : std::vector<Dataset*>(datasets_))
        if (auto* q = dynamic_cast<Query*>(ds)) q->UnPrepare();
}

void Database::SetConnected(bool connected) {
    if (connected)
        Open();
    else
        Close();
}

void Database::Open() {
    if (connection_) return;
    if (BeforeConnect) BeforeConnect(*this);
    const QString server = params_.Values(QStringLiteral("SERVER NAME"));
    if (server.trimmed().isEmpty())
        throw rtl::EDatabaseError(QStringLiteral("%1: não é possível conectar: nome do servidor não informado").arg(databaseName_));
    // A session of our own is a database user's: the database proves the password (hostdb::Users.h).
    auto connection = hostdb::Connection::logon(server, params_.Values(QStringLiteral("USER NAME")),
                                                params_.Values(QStringLiteral("PASSWORD")));
    hold(connection);
    inTransaction_ = false;
    try {
        if (AfterConnect) AfterConnect(*this);
    } catch (...) {
        hold(nullptr);
        throw;
    }
}

void Database::Close() {
    if (!connection_) return;
    if (BeforeDisconnect) BeforeDisconnect(*this);
    dropStatements();
    hold(nullptr);
    inTransaction_ = false;
    if (AfterDisconnect) AfterDisconnect(*this);
}

hostdb::Connection& Database::Connection() const {
    if (!connection_)
        throw rtl::EDatabaseError(QStringLiteral("Não é possível realizar esta operação com o banco de dados fechado"));
    return *connection_;
}

void Database::StartTransaction() {
    Connection();
    if (inTransaction_)
        throw rtl::EDatabaseError(QStringLiteral("Já existe uma transação em andamento"));
    inTransaction_ = true;
}

void Database::Commit() {
    hostdb::Connection& session = Connection();
    // A commit the storage refused leaves the session outside its transaction (undone whole, the datasets
    // told): the screen's transaction is over too, and its next try starts a new one.
    try {
        session.commit();
    } catch (const rtl::EDBEngineError&) {
        if (!session.inTransaction()) inTransaction_ = false;
        throw;
    }
    inTransaction_ = false;
}

void Database::Savepoint(const QString& name) {
    Connection().savepoint(name);
}

void Database::RollbackToSavepoint(const QString& name) {
    Connection().rollbackToSavepoint(name);
}

void Database::Rollback() {
    hostdb::Connection& session = Connection();
    // The session may report, after the undo, a write another session made meanwhile that it could not
    // make again: the transaction is over all the same (the datasets heard of it from the session).
    try {
        session.rollback();
    } catch (const rtl::EDBEngineError&) {
        if (!session.inTransaction()) inTransaction_ = false;
        throw;
    }
    inTransaction_ = false;
}

bool Database::CommitAtOnce(std::initializer_list<Dataset*> applied) {
    if (inTransaction_) return false;
    Commit();
    for (Dataset* ds : applied)
        if (ds && ds->Active()) ds->CommitUpdates();
    return true;
}

void Database::CloseDataSets() {
    for (Dataset* ds : std::vector<Dataset*>(datasets_)) ds->Close();
}

void Database::AttachDataSet(Dataset* dataset) {
    if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end())
        datasets_.push_back(dataset);
}

void Database::DetachDataSet(Dataset* dataset) {
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}

}  // namespace data
