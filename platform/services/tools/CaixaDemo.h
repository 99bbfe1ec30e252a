// The demo's national distribution of the NF-e addressed to the installation's companies: while the
// document manager's stand-in runs, every NF-e file put into the inbox folder is handed to the companies
// it is addressed to (their inbox rows) and the NF-e component gets the authority's answers for its key
// (its recipient manifest, the distribution's query by key), as for the keys of the installation's inbox.
// The folder is looked at again every two seconds, so a supplier's file put there later shows up at the
// inbox's next search.
#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/hostdb/Connection.h"
#include "platform/services/EdocManagerCaixa.h"

namespace ferramenta {

class CaixaEntradaDemo {
  public:
    CaixaEntradaDemo(QString banco, QString pasta) : banco_(std::move(banco)), pasta_(std::move(pasta)) {}
    ~CaixaEntradaDemo() {
        {
            std::lock_guard lock(mutex_);
            fim_ = true;
        }
        acorda_.notify_all();
        if (leitor_.joinable()) leitor_.join();
    }
    CaixaEntradaDemo(const CaixaEntradaDemo&) = delete;
    CaixaEntradaDemo& operator=(const CaixaEntradaDemo&) = delete;

    // The first round at once (its failure reaches the caller), then one every two seconds.
    void Inicia(const QString& nfeConfigIni) {
        nfeConfigIni_ = nfeConfigIni;
        Rodada(true);
        leitor_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            while (!acorda_.wait_for(lock, std::chrono::seconds(2), [this] { return fim_; })) {
                lock.unlock();
                try {
                    Rodada(false);
                } catch (const std::exception& e) {
                    // Another session holding the installation's write lock: the next round tries again.
                    std::cerr << "Caixa de entrada: " << e.what() << "\n";
                }
                lock.lock();
            }
        });
    }

  private:
    // What the folder held at the last round: the files' names and times.
    QString Assinatura(const QList<services::DocumentoCaixa>& documentos) const {
        QString assinatura;
        for (const services::DocumentoCaixa& d : documentos)
            assinatura += d.arquivo + QLatin1Char('@') +
                          QFileInfo(d.arquivo).lastModified().toString(Qt::ISODateWithMs) + QLatin1Char(';');
        return assinatura;
    }
    void Rodada(bool primeira) {
        const QList<services::DocumentoCaixa> documentos = services::LeCaixaEntradaNFe(pasta_);
        const QString assinatura = Assinatura(documentos);
        if (!primeira && assinatura == assinatura_) return;
        auto conexao = hostdb::Connection::open(banco_, false);
        const int novas = services::DistribuiCaixaEntradaNFe(*conexao, documentos);
        services::PublicaRespostasCaixaNFe(nfeConfigIni_, documentos, services::ChavesCaixaEntrada(*conexao));
        assinatura_ = assinatura;
        if (primeira || novas > 0)
            std::cerr << "Caixa de entrada (" << pasta_.toStdString() << "): " << documentos.size() << " NF-e, " << novas
                      << " entregue(s) agora\n";
    }

    QString banco_, pasta_, nfeConfigIni_, assinatura_;
    std::mutex mutex_;
    std::condition_variable acorda_;
    bool fim_ = false;
    std::thread leitor_;
};

}  // namespace ferramenta
