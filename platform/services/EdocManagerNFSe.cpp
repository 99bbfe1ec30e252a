// The NFS-e calls of the document-manager stand-in: RPS batches (one handle per RPS), the resolve and discard
// by handle, and the manager's own table "TspdNFSe" in its database file, which other programs change
// through the ODBC source and which the stand-in reads back before answering.

#include <sqlite3.h>

#include <QDateTime>
#include <QRegularExpression>

#include "platform/services/EdocManagerServer.h"
#include "platform/rtl/Relogio.h"

namespace services {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The columns of the manager's table, as the documents name their fields.
const char* const kColunas[] = {"handle", "cnpj", "nrps", "serie", "idintegracao", "situacao", "nprotocolo",
                                "dtautorizacao", "nnota", "codverificacao", "motivo", "cstat"};

struct Banco {
    explicit Banco(const QString& arquivo) {
        if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
            return;
        }
        sqlite3_busy_timeout(db, 2000);
    }
    ~Banco() {
        if (db) sqlite3_close(db);
    }
    sqlite3* db = nullptr;
};

}  // namespace

void EdocManagerServer::SetBancoNFSe(const QString& arquivo) {
    std::lock_guard lock(mutex_);
    bancoNFSe_ = arquivo;
    Banco b(arquivo);
    if (!b.db) return;
    QStringList colunas;
    for (const char* c : kColunas) colunas << QStringLiteral("\"%1\" TEXT").arg(QString::fromLatin1(c));
    sqlite3_exec(b.db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"TspdNFSe\" (%1)").arg(colunas.join(", ")).toUtf8().constData(),
                 nullptr, nullptr, nullptr);
}

// Called with the mutex held.
void EdocManagerServer::GravaBancoNFSe(const Documento& d) {
    if (bancoNFSe_.isEmpty()) return;
    Banco b(bancoNFSe_);
    if (!b.db) return;
    sqlite3_stmt* apaga = nullptr;
    sqlite3_prepare_v2(b.db, "DELETE FROM \"TspdNFSe\" WHERE \"handle\" = ?", -1, &apaga, nullptr);
    const QByteArray handle = d.Campo("handle").toUtf8();
    sqlite3_bind_text(apaga, 1, handle.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(apaga);
    sqlite3_finalize(apaga);
    if (d.descartado) return;
    QStringList nomes, marcas;
    for (const char* c : kColunas) {
        nomes << QStringLiteral("\"%1\"").arg(QString::fromLatin1(c));
        marcas << QStringLiteral("?");
    }
    sqlite3_stmt* insere = nullptr;
    sqlite3_prepare_v2(b.db,
                       QStringLiteral("INSERT INTO \"TspdNFSe\" (%1) VALUES (%2)")
                           .arg(nomes.join(", "), marcas.join(", "))
                           .toUtf8()
                           .constData(),
                       -1, &insere, nullptr);
    int i = 1;
    for (const char* c : kColunas) {
        const QByteArray valor = d.Campo(QString::fromLatin1(c)).toUtf8();
        sqlite3_bind_text(insere, i++, valor.constData(), -1, SQLITE_TRANSIENT);
    }
    sqlite3_step(insere);
    sqlite3_finalize(insere);
}

// Called with the mutex held.
void EdocManagerServer::SincronizaBancoNFSe() {
    if (bancoNFSe_.isEmpty()) return;
    Banco b(bancoNFSe_);
    if (!b.db) return;
    for (Documento& d : documentos_[QStringLiteral("nfse")]) {
        if (d.descartado) continue;
        sqlite3_stmt* le = nullptr;
        sqlite3_prepare_v2(b.db,
                           "SELECT \"situacao\", \"nprotocolo\", \"dtautorizacao\", \"nnota\", \"codverificacao\" FROM "
                           "\"TspdNFSe\" WHERE \"handle\" = ?",
                           -1, &le, nullptr);
        const QByteArray handle = d.Campo("handle").toUtf8();
        sqlite3_bind_text(le, 1, handle.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(le) == SQLITE_ROW) {
            const char* campos[] = {"situacao", "nprotocolo", "dtautorizacao", "nnota", "codverificacao"};
            for (int i = 0; i < 5; ++i) {
                const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(le, i));
                d.campos[QString::fromLatin1(campos[i])] = texto ? QString::fromUtf8(texto) : QString();
            }
        }
        sqlite3_finalize(le);
    }
}

// Called with the mutex held.
QString EdocManagerServer::RespostaNFSe(const QString& operacao, const HttpExchange& exchange, const Requisicao& r) {
    auto& notas = documentos_[QStringLiteral("nfse")];
    auto porHandle = [&notas](const QString& handle) -> Documento* {
        for (Documento& d : notas)
            if (!d.descartado && d.Campo("handle") == handle) return &d;
        return nullptr;
    };
    auto naoEncontrada = [this](const QString& handle) {
        return Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManNFSeHandleNotFoundException"),
                      QStringLiteral("NFSe não encontrada: ") + handle});
    };
    if (operacao == QLatin1String("consulta")) {
        SincronizaBancoNFSe();
        return RespostaConsulta(QStringLiteral("nfse"), exchange);
    }
    if (operacao == QLatin1String("resolve")) {
        SincronizaBancoNFSe();
        const QString handle = Q(exchange.FormField("Handle"));
        Documento* d = porHandle(handle);
        if (!d) return naoEncontrada(handle);
        // An RPS marked sent (its key typed at the municipality) is settled as authorised.
        if (d->Campo("situacao") == QLatin1String("ENVIADA")) {
            d->campos["situacao"] = QStringLiteral("AUTORIZADA");
            d->campos["cstat"] = QStringLiteral("100");
            d->campos["motivo"] = QStringLiteral("Autorizado o uso da NFS-e");
        }
        GravaBancoNFSe(*d);
        return Linha({QStringLiteral("OK"), QStringLiteral("NFSe resolvida")});
    }
    if (operacao == QLatin1String("cancela")) {
        // The RPS named by its integration id and number.
        const QString id = Q(exchange.FormField("IDIntegracao"));
        for (Documento& d : notas)
            if (!d.descartado && d.Campo("idintegracao") == id) {
                d.campos["situacao"] = QStringLiteral("CANCELADA");
                d.campos["nprotcanc"] = QStringLiteral("CANC%1").arg(++protocolos_, 6, 10, QLatin1Char('0'));
                d.campos["dtcancelamento"] = rtl::AgoraLocal().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                GravaBancoNFSe(d);
                return Linha({d.Campo("nprotcanc"), QStringLiteral("Cancelamento de NFS-e homologado")});
            }
        return naoEncontrada(id);
    }
    if (operacao == QLatin1String("descarta")) {
        const QString handle = Q(exchange.FormField("handle"));
        Documento* d = porHandle(handle);
        if (!d) return naoEncontrada(handle);
        d->descartado = true;
        GravaBancoNFSe(*d);
        return Linha({QStringLiteral("OK"), QStringLiteral("NFSe descartada com sucesso")});
    }
    // envia: the RPS blocks of the batch; the bills and services of the detailed layout follow their RPS.
    QStringList respostas;
    Documento atual;
    bool dentro = false;
    QString cidade;
    for (const QString& bruta : Q(exchange.FormField("arquivo")).split(QRegularExpression(QStringLiteral("\r\n|\n")))) {
        const QString linha = bruta.trimmed();
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const QString nome = igual > 0 ? linha.left(igual).toLower() : linha.toUpper();
        const QString valor = igual > 0 ? linha.mid(igual + 1) : QString();
        if (nome == QLatin1String("nomecidade")) {
            cidade = valor;
        } else if (nome == QLatin1String("INCLUIRRPS")) {
            atual = Documento{};
            dentro = true;
        } else if (nome == QLatin1String("SALVARRPS") && dentro) {
            dentro = false;
            const QString nrps = atual.Campo("nrps"), serie = atual.Campo("serie");
            bool existe = false;
            for (const Documento& d : notas)
                if (!d.descartado && d.Campo("nrps") == nrps && d.Campo("serie") == serie && d.Campo("cnpj") == r.cookieCnpj)
                    existe = true;
            if (existe) {
                respostas << Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManNFSeJaExiste"),
                                    QStringLiteral("RPS já existente no Manager: rps(") + nrps + QStringLiteral(") série(") +
                                        serie + QStringLiteral(")")});
                continue;
            }
            const QString handle = QString::number(7000 + ++handles_);
            atual.campos["handle"] = handle;
            atual.campos["cnpj"] = r.cookieCnpj;
            atual.campos["cidade"] = cidade;
            atual.campos["situacao"] = QStringLiteral("AUTORIZADA");
            atual.campos["cstat"] = QStringLiteral("100");
            atual.campos["motivo"] = QStringLiteral("Autorizado o uso da NFS-e");
            atual.campos["nprotocolo"] = QStringLiteral("NFSE%1").arg(++protocolos_, 6, 10, QLatin1Char('0'));
            atual.campos["dtautorizacao"] = rtl::AgoraLocal().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            auto roteiro = resultadoEnvio_.find(atual.Campo("idintegracao"));
            if (roteiro != resultadoEnvio_.end() && !roteiro->second.empty()) {
                for (const auto& [campo, v] : roteiro->second.front()) atual.campos[campo.toLower()] = v;
                if (roteiro->second.size() > 1) roteiro->second.erase(roteiro->second.begin());
            }
            notas.push_back(atual);
            GravaBancoNFSe(atual);
            respostas << Linha({handle, QStringLiteral("RPS ") + nrps + QStringLiteral(" recebido")});
        } else if (dentro && (nome == QLatin1String("numerorps") || nome == QLatin1String("numerort"))) {
            atual.campos["nrps"] = valor;
        } else if (dentro && (nome == QLatin1String("serierps") || nome == QLatin1String("codigoseriert"))) {
            atual.campos["serie"] = valor;
        } else if (dentro && nome == QLatin1String("idintegracao")) {
            atual.campos["idintegracao"] = valor;
        }
    }
    if (respostas.isEmpty())
        return Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManTx2Exception"), QStringLiteral("Nenhum RPS no lote")});
    return respostas.join(QStringLiteral("\r\n"));
}

}  // namespace services
