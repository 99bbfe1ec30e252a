// The protocols the demo's authority and manager hand out: one series shared by both, going on past every
// protocol the installation keeps, so that a stand-in restarted on the same installation never gives a
// note's event the number another already holds.
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <mutex>

#include "platform/hostdb/Connection.h"

namespace ferramenta {

// The last number of the series on this installation: "135" and the highest last twelve digits of the
// fifteen-digit protocols it keeps (NF-e, NFC-e, CT-e and MDF-e authorisations, their cancellations,
// closings and letters, the events fetched, the voidings); 135260000000000 when it keeps none.
inline long long UltimoProtocolo(hostdb::Connection& conexao) {
    static const char* const kColunas[][2] = {
        {"VELDA_NFE.NOTA_FISCAL", "NUMERO_PROTOCOLO"},
        {"VELDA_NFE.NOTA_FISCAL", "NUMERO_PROTOCOLO_CANCELAMENTO"},
        {"VELDA_NFE.NOTA_FISCAL_CCE", "NUMERO_PROTOCOLO"},
        {"VELDA_NFE.NOTA_FISCAL_EVENTOS", "PROTOCOLO"},
        {"VELDA_FIS.CTE", "NUMERO_PROTOCOLO"},
        {"VELDA_FIS.CTE", "NUMERO_PROTOCOLO_CANCELAMENTO"},
        {"VELDA_FIS.CTE_INUTILIZACAO", "NUMERO_PROTOCOLO"},
        {"VELDA_FIS.MDFE", "NUMERO_PROTOCOLO"},
        {"VELDA_FIS.MDFE", "NUMERO_PROTOCOLO_ENCERRAMENTO"},
        {"VELDA_FIS.MDFE", "NUMERO_PROTOCOLO_CANCELAMENTO"},
        {"VELDA_PDV.CUPOM", "NUMERO_PROTOCOLO"},
        {"VELDA_PDV.CUPOM", "CANCELAMENTO_PROTOCOLO"},
    };
    QString sql;
    for (const auto& coluna : kColunas) {
        if (!sql.isEmpty()) sql += QStringLiteral(" UNION ALL ");
        sql += QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL")
                   .arg(QString::fromLatin1(coluna[0]), QString::fromLatin1(coluna[1]));
    }
    static const QRegularExpression kQuinzeDigitos(QStringLiteral("^\\d{15}$"));
    long long ultimo = 260000000000LL;
    auto protocolos = conexao.prepare(sql);
    protocolos->execute();
    while (protocolos->next()) {
        const QString p = protocolos->value(0).toString().trimmed();
        if (kQuinzeDigitos.match(p).hasMatch()) ultimo = std::max(ultimo, p.right(12).toLongLong());
    }
    return 135000000000000LL + ultimo;
}

// The series the tool's stand-ins draw from, going on past the installation's protocols and past every
// number it handed out before (kept in `arquivo` beside the tool): a protocol answered in an earlier run that
// the installation never stored (its answer refused, or never written back) is not handed out again.
class SerieProtocolos {
  public:
    SerieProtocolos(const QString& arquivo, long long ultimoDaInstalacao) : arquivo_(arquivo), ultimo_(ultimoDaInstalacao) {
        QFile f(arquivo_);
        if (f.open(QIODevice::ReadOnly)) ultimo_ = std::max(ultimo_, QString::fromLatin1(f.readAll()).trimmed().toLongLong());
    }
    // The next number, kept before it is handed out. Called from the servers' threads.
    long long Proximo() {
        std::lock_guard lock(mutex_);
        ++ultimo_;
        QSaveFile f(arquivo_);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(QByteArray::number(ultimo_));
            f.commit();
        }
        return ultimo_;
    }

  private:
    QString arquivo_;
    long long ultimo_;
    std::mutex mutex_;
};

}  // namespace ferramenta
